/*
 * Implements the calls that start, steer and query plays. A play starts in a voice claimed for a
 * buffer, or in the slot that a loaded stream already holds; later calls reach it by its id
 * through WithVoice, which runs a function on the voice or answers with a failure. Volume, panning
 * and looping are merely stored for the next mix to pick up, while jumps, pauses and stops go
 * through library->voices, which fades them.
 */
#include <algorithm>
#include <cmath>

#include "native/mixer/library.h"
#include "native/mixer/vorl.h"
#include "native/uri_file.h"

using namespace Mixer;
using namespace Vorl;

namespace {

float AsVolume(float value) { return value > 0 ? std::min(value, 1.0f) : 0; }

// A NaN would pass through std::clamp unchanged, so it is caught first.
float AsPanning(float value) { return std::isnan(value) ? 0 : std::clamp(value, -1.0f, 1.0f); }

double FrameAt(const Source& source, float seconds) {
    // At 44100 Hz, 1.5 s is frame 66150. Negative, infinite and NaN times give the start.
    return std::isfinite(seconds) && seconds > 0 ? std::round(seconds * source.Rate()) : 0;
}

/// As WithVoice, but a stream that was never started fails too.
int32_t WithStarted(int32_t playId, auto use) {
    return WithVoice(playId, [&](Voice& voice) -> int32_t {
        return voice.state == Voice::State::Loaded ? Report(ERR_STREAMING_NOT_PLAYING) : use(voice);
    });
}

int32_t Change(int32_t playId, auto change) {
    return WithVoice(playId, [&](Voice& voice) {
        change(voice);
        return OK;
    });
}

/// Has a stream decode what it will need at that time, while the audio callback can still run.
void PrepareJump(int32_t playId, float seconds) {
    // Only the pointer is taken inside Change. The decoding runs after that has returned, and this
    // share keeps the source alive even if the play ends meanwhile.
    std::shared_ptr<Source> source;
    Change(playId, [&](const Voice& voice) {
        if (library->timeline.IsHeard()) source = voice.source;
    });
    // Wraps as a looping voice would: a jump to 12 s in a stream of 10 s prepares the frames at 2
    // s.
    if (source) source->Prepare(static_cast<int64_t>(std::fmod(FrameAt(*source, seconds), source->Length())));
}

int32_t StopIf(const std::function<bool(const Voice&)>& matches) {
    if (!library) return Report(ERR_PLAY_BAD_CONTEXT);
    library->StopIf(matches);
    return OK;
}

}

int32_t vorl_play(int32_t bufferId, bool loop, float volume) {
    return vorl_play_advanced(bufferId, loop, volume, 0, 0);
}

int32_t vorl_play_advanced(int32_t bufferId, bool loop, float volume, float offsetSeconds, float panning) {
    if (!library) return Report(ERR_PLAY_BAD_CONTEXT);
    const auto buffer = library->buffers.Find(bufferId);
    if (!buffer) return Report(ERR_PLAY_INVALID_BUFFER);

    const auto lock = library->Lock();
    Voice* voice = library->Claim(buffer->source, bufferId);
    if (!voice) return Report(ERR_PLAY_FULL);
    // Start reads loop through MoveTo, to choose between wrapping and ending, so it is set
    // beforehand.
    voice->loop = loop;
    voice->volume = AsVolume(volume);
    voice->panning = AsPanning(panning);
    library->voices.Start(*voice, FrameAt(*voice->source, offsetSeconds));
    // If the offset lies past the end of a sound that does not loop, the voice is already free
    // again, yet the caller still gets its id.
    return voice->id;
}

int32_t vorl_streaming_play(int32_t playId, bool loop, float volume, float offsetSeconds) {
    PrepareJump(playId, offsetSeconds);
    return WithVoice(playId, [=](Voice& voice) {
        if (!voice.IsStream()) return Report(ERR_STREAMING_NOT_STREAMING);
        voice.loop = loop;
        voice.volume = AsVolume(volume);
        library->voices.Start(voice, FrameAt(*voice.source, offsetSeconds));
        return playId;
    });
}

int32_t vorl_stop(int32_t playId) {
    return Change(playId, [](Voice& voice) { library->voices.Stop(voice); });
}

int32_t vorl_pause(int32_t playId) {
    return WithStarted(playId, [](Voice& voice) {
        library->voices.Pause(voice);
        return OK;
    });
}

int32_t vorl_resume(int32_t playId) {
    return WithStarted(playId, [](Voice& voice) {
        // A voice cut by Pause was left at zero gain, so it rises from silence where it stopped.
        // For one already playing nothing changes.
        voice.state = Voice::State::Playing;
        return OK;
    });
}

int32_t vorl_get_state(int32_t playId) {
    return WithStarted(playId, [](const Voice& voice) {
        if (voice.state == Voice::State::Paused) return STATE_PAUSED;
        // An unheard timeline only skips, so missing frames count as starvation only while the mix
        // goes somewhere.
        const bool isStarved =
            library->timeline.IsHeard() && !voice.source->IsAtHand(static_cast<int64_t>(voice.Position()));
        return isStarved ? STATE_STREAMING_BUFFER_EMPTY : STATE_PLAYING;
    });
}

int32_t vorl_get_play_type(int32_t playId) {
    const int32_t type =
        WithVoice(playId, [](const Voice& voice) { return voice.IsStream() ? TYPE_STREAMING : TYPE_PLAY; });
    // A failure code below TYPE_NONE is raised to it, so an ended play has no type rather than an
    // error.
    return std::max<int32_t>(type, TYPE_NONE);
}

// An id that is never used twice is its own key.
int32_t vorl_get_unique_key(int32_t playId) {
    return WithVoice(playId, [](const Voice& voice) { return voice.id; });
}

int32_t vorl_is_valid(int32_t playId, int32_t uniqueKey) {
    return WithVoice(playId,
                     [=](const Voice& voice) { return Report(voice.id == uniqueKey ? OK : ERR_PLAY_INVALID_PLAY); });
}

int32_t vorl_pcm_playid_to_bufferid(int32_t playId) {
    return WithVoice(
        playId, [](const Voice& voice) { return voice.IsStream() ? Report(ERR_PLAY_TYPE_MISSMATCH) : voice.bufferId; });
}

int32_t vorl_set_tag(int32_t playId, const char* tag, int32_t tagSize) {
    return Change(playId, [=](Voice& voice) { voice.tag = Native::TextAt(tag, tagSize); });
}

const char* vorl_get_tag(int32_t playId) {
    return WithVoice<const char*>(playId, [](const Voice& voice) { return voice.tag.c_str(); });
}

int32_t vorl_get_tag_size(int32_t playId) {
    return WithVoice(playId, [](const Voice& voice) { return voice.tag.empty() ? 0 : voice.tag.size() + 1; });
}

int32_t vorl_stop_all() {
    return StopIf([](const Voice&) { return true; });
}

int32_t vorl_stop_pcm_all() {
    return StopIf([](const Voice& voice) { return !voice.IsStream(); });
}

void vorl_pause_all(bool pause) {
    if (!library) return;
    const auto lock = library->Lock();
    library->voices.Hold(pause);
}

int32_t vorl_get_play_count() {
    // Loaded and paused plays count too, since only free slots are idle: 32 slots with 30 idle
    // give 2.
    return library ? vorl_get_play_max() - vorl_query_idle_count() : Report(ERR_PLAY_BAD_CONTEXT);
}

int32_t vorl_get_play_max() {
    return library ? static_cast<int32_t>(library->voices.Voices().size()) : Report(ERR_PLAY_BAD_CONTEXT);
}

int32_t vorl_query_idle_count() {
    if (!library) return Report(ERR_PLAY_BAD_CONTEXT);
    // Mixing frees voices as they reach their end, so the count is taken under the lock.
    const auto lock = library->Lock();
    return static_cast<int32_t>(std::ranges::count(library->voices.Voices(), Voice::State::Free, &Voice::state));
}

int32_t vorl_set_volume(int32_t playId, float volume) {
    // The next mix sees a new target and ramps to it over RampFrames, so a jump in volume does not
    // click.
    return Change(playId, [=](Voice& voice) { voice.volume = AsVolume(volume); });
}

float vorl_get_volume(int32_t playId) {
    return WithVoice<float>(playId, [](const Voice& voice) { return voice.volume; });
}

void vorl_set_volume_master(float masterVolume) {
    if (!library) return;
    const auto lock = library->Lock();
    library->voices.masterVolume = AsVolume(masterVolume);
}

float vorl_get_volume_master() { return library ? library->voices.masterVolume : Fail<float>(ERR_PLAY_BAD_CONTEXT); }

int32_t vorl_set_panning(int32_t playId, float panning) {
    return Change(playId, [=](Voice& voice) { voice.panning = AsPanning(panning); });
}

float vorl_get_panning(int32_t playId) {
    return WithVoice<float>(playId, [](const Voice& voice) { return voice.panning; });
}

int32_t vorl_set_time(int32_t playId, float seconds) {
    PrepareJump(playId, seconds);
    // Seeking past the end frees a play that does not loop, and the answer is still OK.
    return Change(playId, [=](Voice& voice) { library->voices.Seek(voice, FrameAt(*voice.source, seconds)); });
}

float vorl_get_time(int32_t playId) {
    // TimeOf takes off what was mixed ahead of the clock, so the time does not leap by a block at
    // each pull.
    return WithVoice<float>(playId, [](const Voice& voice) { return library->timeline.TimeOf(voice); });
}

float vorl_get_time_total(int32_t playId) {
    return WithVoice<float>(playId, [](const Voice& voice) { return voice.source->Info().secTimeLength; });
}

int32_t vorl_set_time01(int32_t playId, float time01) {
    // For a play that has ended the total is a code, and the seek fails with that same code.
    return vorl_set_time(playId, time01 * vorl_get_time_total(playId));
}

float vorl_get_time01(int32_t playId) {
    return WithVoice<float>(playId, [](const Voice& voice) {
        return library->timeline.TimeOf(voice) / voice.source->Info().secTimeLength;
    });
}

int32_t vorl_set_repeat(int32_t playId, bool repeat) {
    // Turned off in mid-play, looping stops at the end of the current pass, because the position
    // is kept within the length.
    return Change(playId, [=](Voice& voice) { voice.loop = repeat; });
}

int32_t vorl_is_repeat(int32_t playId) {
    return WithVoice(playId, [](const Voice& voice) { return voice.loop; });
}
