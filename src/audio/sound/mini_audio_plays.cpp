/*
 * Wraps the mixer's calls on a single play, found by its id. Most results pass through Succeeded
 * or Checked, which log unexpected failures and leave out the ordinary case of a play that has
 * ended. The setters turn the code into a bool, while GetState and the plain id lookups hand it
 * on. Nothing is stored here, so each answer holds only for the moment of the call.
 */
#include "audio/sound/audio_log.h"
#include "audio/sound/mini_audio.h"
#include "native/mixer/vorl.h"
#include "runtime/numeric.h"
#include "runtime/text/utf8.h"

namespace Vorl {
namespace {

/// Whether a call on a play succeeded. A failure is logged, unless the play has simply ended or the code is `quiet`.
template <class... Args>
bool Succeeded(int result, std::initializer_list<int> quiet, std::string_view format, const Args&... args) {
    if (result >= 0) return true;
    // Quiet codes only skip the log; the caller still gets false.
    if (result != ERR_PLAY_NOT_PLAYING && std::ranges::find(quiet, result) == quiet.end()) {
        MiniAudio::Log::Print(LogType::Error, format, result, args...);
    }
    return false;
}

float Checked(float result, float whenEnded, std::string_view format, int playId) {
    // A panning of -1 is hard left, and no code.
    if (result >= -1) return result;
    // The mixer returns its codes as floats here, so -7.0 becomes -7 before it is compared and
    // logged.
    const int code = TruncateToInt<int>(result);
    // Called for its logging alone. A failure other than an ended play goes back to the caller as
    // the negative float.
    Succeeded(code, {}, format, playId);
    return code == ERR_PLAY_NOT_PLAYING ? whenEnded : result;
}

}

int MiniAudio::GetState(int playId) {
    const int state = vorl_get_state(playId);
    // RewindStreaming recognises a stream that was never started by ERR_STREAMING_NOT_PLAYING, so
    // that answer is no fault.
    Succeeded(state, {ERR_STREAMING_NOT_PLAYING, ERR_PLAY_INVALID_PLAY}, "VORL:GET_STATE_FAILED:{0}, PID:{1}", playId);
    // A stream waiting for data has not ended. Passed on as it is, the state would make
    // Clip::IsPlaying take the play for finished.
    return state == STATE_STREAMING_BUFFER_EMPTY ? STATE_PLAYING : state;
}

bool MiniAudio::Pause(int playId) {
    // A stream not yet started cannot be paused; that returns false without a log entry, and the
    // same holds for Resume and Stop.
    return Succeeded(vorl_pause(playId), {ERR_STREAMING_NOT_PLAYING}, "VORL:SET_PAUSE_FAILED:{0}, PID:{1}", playId);
}

bool MiniAudio::Resume(int playId) {
    return Succeeded(vorl_resume(playId), {ERR_STREAMING_NOT_PLAYING}, "VORL:SET_RESUME_FAILED:{0}, PID:{1}", playId);
}

bool MiniAudio::Stop(int playId) {
    return Succeeded(vorl_stop(playId), {ERR_STREAMING_NOT_PLAYING}, "VORL:SET_STOP_FAILED:{0}, PID:{1}", playId);
}

bool MiniAudio::SetVolume(int playId, float volume) {
    // No code is quiet here, so setting the volume of a stream that was never started is logged if
    // the mixer refuses it.
    return Succeeded(vorl_set_volume(playId, volume), {}, "VORL:SET_VOLUME_FAILED:{0}, PID:{1}, VOLUME:{2}", playId,
                     volume);
}

bool MiniAudio::SetPanning(int playId, float panning) {
    return Succeeded(vorl_set_panning(playId, panning), {}, "VORL:SET_PANNING_FAILED:{0}, PID:{1}, PANNING:{2}", playId,
                     panning);
}

bool MiniAudio::SetTime(int playId, float seconds) {
    return Succeeded(vorl_set_time(playId, seconds), {}, "VORL:SET_TIME_FAILED:{0}, PID:{1}, SECONDS:{2}", playId,
                     seconds);
}

bool MiniAudio::SetTime01(int playId, float progress) {
    return Succeeded(vorl_set_time01(playId, progress), {}, "VORL:SET_TIME_01_FAILED:{0}, PID:{1}, PROGRESS:{2}",
                     playId, progress);
}

bool MiniAudio::SetRepeat(int playId, bool repeat) {
    // A play that has already stopped has nothing left to repeat, so this refusal is not logged.
    return Succeeded(vorl_set_repeat(playId, repeat), {ERR_PLAY_ALREADY_STOPPED},
                     "VORL:SET_LOOP_FAILED:{0}, PID:{1}, LOOP:{2}", playId, repeat);
}

bool MiniAudio::IsRepeat(int playId) {
    const int result = vorl_is_repeat(playId);
    // False means either that the play does not repeat or that the call failed.
    return Succeeded(result, {}, "VORL:IS_LOOP_FAILED:{0}, PID:{1}", playId) && result != 0;
}

float MiniAudio::GetTime(int playId) {
    return Checked(vorl_get_time(playId), 0, "VORL:GET_TIME_FAILED:{0}, PID:{1}", playId);
}

float MiniAudio::GetTimeTotal(int playId) {
    return Checked(vorl_get_time_total(playId), 0, "VORL:GET_TIME_TOTAL_FAILED:{0}, PID:{1}", playId);
}

float MiniAudio::GetTime01(int playId) {
    return Checked(vorl_get_time01(playId), 0, "VORL:GET_TIME_01_FAILED:{0}, PID:{1}", playId);
}

float MiniAudio::GetVolume(int playId) {
    // An ended play answers with the code and not 0, which would look like a silent play.
    return Checked(vorl_get_volume(playId), ERR_PLAY_NOT_PLAYING, "VORL:GET_VOLUME_FAILED:{0}, PID:{1}", playId);
}

float MiniAudio::GetPanning(int playId) {
    return Checked(vorl_get_panning(playId), ERR_PLAY_NOT_PLAYING, "VORL:GET_PANNING_FAILED:{0}, PID:{1}", playId);
}

// This and the next two return the mixer's answer unlogged, so the caller has to test for a
// negative code.
int MiniAudio::GetPlayType(int playId) { return vorl_get_play_type(playId); }

int MiniAudio::GetUniqueKey(int playId) { return vorl_get_unique_key(playId); }

int MiniAudio::GetPlayIdToBufferId(int playId) { return vorl_pcm_playid_to_bufferid(playId); }

bool MiniAudio::SetTag(int playId, std::string_view tag) {
    std::string ascii;
    // Works by character and not by byte: "né" is three bytes of UTF-8 but becomes "n?", passed
    // with size 3 for the null.
    for (const char32_t character : DecodeUtf8(tag)) ascii += character < 0x80 ? static_cast<char>(character) : '?';
    return IsSuccess(vorl_set_tag(playId, ascii.c_str(), SaturatingCast<int32_t>(ascii.size() + 1)));
}

std::string MiniAudio::GetTag(int playId) {
    const char* tag = vorl_get_tag(playId);
    // A std::string must not be built from a null pointer, so a missing tag becomes an empty one.
    return tag ? tag : "";
}

}
