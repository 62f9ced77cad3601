/*
 * Opens, plays and closes one sound of the mixer. Both ways of opening run BeginOpen, then a mixer
 * call, then CompleteOpen, which either fills in handle, key and info or leaves the object closed.
 * Play asks CheckValid first, then starts another play of a buffer or hands a stream to
 * PlayStream, which restarts its one play. CheckValid also compares generations, which keeps Close
 * and Play from using a handle that belongs to an older one.
 */
#include "audio/sound/mini_audio.h"

#include "audio/sound/audio_log.h"
#include "audio/sound/streaming_config.h"
#include "native/mixer/vorl.h"
#include "runtime/numeric.h"

namespace Vorl {

std::string MiniAudio::BufferInfo::ToString() const {
    return Format("{{SAMPLES:{0}, FREQ:{1}, CHANNELS:{2}, BITRATE:{3}, TOTAL_SECONDS:{4}, PCM_SIZE_PER_SEC:{5}}}",
                  Samples(), Frequency(), Channels(), Bitrate(), TotalSeconds(), PcmSizePerSec());
}

std::string MiniAudio::ToString() const {
    return Format("{{URI:{0}, PLAYTYPE:{1}, HANDLE:{2}, UKEY:{3}, INFO:{4}}}", uri, playType, handle, uniqueKey, info);
}

int MiniAudio::Open(std::string newUri, bool streaming, float streamingLength) {
    BeginOpen(std::move(newUri), streaming ? Vorl::PlayType::PCMStreaming : Vorl::PlayType::PCMFull);
    // Counts the terminating null too: "a.ogg" gives 6. The member is read because newUri has been
    // moved from.
    const auto size = SaturatingCast<int32_t>(uri.size() + 1);
    const float t01 = StreamingConfig::GetT01(streamingLength);
    // Stays INVALID_ID if the mixer call throws, so CompleteOpen treats an exception like any
    // failed open.
    int ret = INVALID_ID;
    try {
        ret = streaming ? vorl_buffer_load_from_ov_streaming_from_uri(
                              uri.c_str(), size, StreamingConfig::GetBuffer(t01), StreamingConfig::GetPreload(t01),
                              StreamingConfig::GetSeconds(t01))
                        : vorl_buffer_load_from_ov_oneshot_from_uri(uri.c_str(), size);
    } catch (const std::exception& error) {
        Log::Print(LogType::Error, "VORL:OPEN:NATIVE_STR_EXCEPT:{0}, URI:{1}, URI_SIZE:{2}", error, uri, size);
    }
    return CompleteOpen(ret);
}

int MiniAudio::OpenByNativeBuffer(const void* pcmBuffer, int pcmSize, int format, int frequency) {
    BeginOpen("", Vorl::PlayType::PCMFull);
    int ret = INVALID_ID;
    try {
        ret = vorl_buffer_load(pcmBuffer, pcmSize, format, frequency);
    } catch (const std::exception& error) {
        Log::Print(LogType::Error,
                   "VORL:OPEN:NATIVE_STR_EXCEPT:{0}, PCM_BUFFER:{1}, PCM_SIZE:{2}, FORMAT:{3}, FREQUENCY:{4}", error,
                   reinterpret_cast<uintptr_t>(pcmBuffer), pcmSize, format, frequency);
    }
    return CompleteOpen(ret);
}

Ref<MiniAudio> MiniAudio::OpenOneshot(std::string uri, bool streaming, float streamingLength) {
    auto audio = MakeRef<MiniAudio>();
    return IsSuccess(audio->Open(std::move(uri), streaming, streamingLength)) ? audio : nullptr;
}

void MiniAudio::BeginOpen(std::string newUri, Vorl::PlayType type) {
    // Must come before the new generation is stored. A stale object would otherwise pass for
    // current, and its old handle would be checked against, and perhaps released from, the mixer
    // of today.
    Close();
    uri = std::move(newUri);
    playType = type;
    generation = GenerationCurrent();
}

int MiniAudio::CompleteOpen(int ret) {
    if (IsError(ret)) {
        // These codes are still returned, but neither logged nor recorded. Which ones count
        // depends on the type: ERR_PLAY_FULL is quiet for a stream and logged for a whole buffer.
        const bool isExpected =
            IsStream() ? ret == ERR_PLAY_BAD_CONTEXT || ret == ERR_PLAY_FULL : ret == ERR_LOAD_BUFFER_FULL;
        if (!isExpected) {
            Log::Print(LogType::Error, "VORL:OPEN:FAILED:{0}, URI:{1}", ret, uri);
            // Runs before Close, which would clear the fields it writes down.
            RecordError(ret, "OPEN_ERROR:URI:{0}, TYPE:{1}, HANDLE:{2}, UKEY:{3}");
        }
        // Close empties uri, so the name is copied for the listener, which is called last and
        // finds this object already closed.
        const std::string refused = uri;
        Close();
        if (ret == ERR_OV_FAIL) ReportUnreadable(refused);
        return ret;
    }

    handle = ret;
    uniqueKey = LibraryKey();
    if (const int key = uniqueKey; IsError(key)) {
        Log::Print(LogType::Error, "VORL:OPEN:INVALID_UKEY:{0}", key);
        Close();
        return key;
    }
    // Setup copies the record, so Info keeps answering after a stream has ended, and
    // RewindStreaming can take the length from it.
    info.Setup(*(IsStream() ? vorl_streaming_info(handle) : vorl_buffer_info(handle)));
    return OK;
}

void MiniAudio::Close() {
    // False for a stale sound or an ended stream, in which case only the fields are cleared.
    if (IsValid()) {
        // Stopping is how a stream is given back, whether or not it was ever started.
        if (IsStream()) {
            vorl_stop(handle);
        } else {
            vorl_buffer_release(handle);
        }
    }
    ClearFields();
}

// Gives nothing back to the mixer; Close does that first, while handle and playType still tell
// what to release.
void MiniAudio::ClearFields() {
    uri.clear();
    playType = Vorl::PlayType::None;
    handle = uniqueKey = INVALID_ID;
    info.Clear();
}

int MiniAudio::CheckValid() const {
    if (!IsOpened() || !IsCurrent()) return INVALID_ID;
    // Handle and key are checked as a pair. The minimum turns any positive answer into OK and lets
    // negative codes through.
    return std::min<int>(IsStream() ? vorl_is_valid(handle, uniqueKey) : vorl_buffer_is_valid(handle, uniqueKey), OK);
}

int MiniAudio::Play(float volume, float panning, float offsetSeconds, bool loop) {
    const int validity = CheckValid();
    // An ended stream is let through because PlayStream can load it again from its URI. Any other
    // invalid sound is refused here.
    const bool isEndedStream = IsStream() && validity == ERR_PLAY_NOT_PLAYING;
    if (IsError(validity) && !isEndedStream) {
        Log::Print(LogType::Error, "VORL:PLAY:INVALID_HANDLE:{0}, UKEY:{1}, REAL_UKEY:{2}", handle, uniqueKey,
                   LibraryKey());
        return validity;
    }

    // The mixer takes loop before volume and panning last, unlike this method's own parameters.
    const int result = IsStream() ? PlayStream(volume, offsetSeconds, loop)
                                  : vorl_play_advanced(handle, loop, volume, offsetSeconds, panning);
    if (IsError(result)) RecordError(result, "PLAY_ERROR:URI:{0}, TYPE:{1}, HANDLE:{2}, UKEY:{3}");
    return result;
}

int MiniAudio::PlayStream(float volume, float offsetSeconds, bool loop) {
    // A paused stream skips the rewind, since SetTime below moves it anyway. A playing one is
    // paused and rewound, then carries on below. One never started or just reopened has no play to
    // resume and needs vorl_streaming_play, with the handle read only now because reopening
    // changes it.
    if (GetState(handle) != STATE_PAUSED && RewindStreaming(true) != REWIND_STREAMING_RESULT::Succeed_Seek) {
        return vorl_streaming_play(handle, loop, volume, offsetSeconds);
    }
    SetVolume(handle, volume);
    SetRepeat(handle, loop);
    // Set while the stream is still paused, so nothing is heard from the old position before
    // Resume.
    SetTime(handle, offsetSeconds);
    Resume(handle);
    return handle;
}

MiniAudio::REWIND_STREAMING_RESULT MiniAudio::RewindStreaming(bool reuse) {
    using enum REWIND_STREAMING_RESULT;
    if (!IsCurrent() || !IsStream()) return Failed;
    // Without `reuse`, or if pausing or seeking fails, the stream is loaded again.
    if (reuse && IsValid()) {
        if (GetState(handle) == ERR_STREAMING_NOT_PLAYING) return Succeed_Initial;
        if (Pause(handle) && SetTime(handle, 0)) return Succeed_Seek;
    }
    // Both arguments are evaluated before Open closes the sound, so clearing uri and info does not
    // harm them.
    return IsSuccess(Open(uri, true, info.TotalSeconds())) ? Succeed_Open : Failed;
}

int MiniAudio::LibraryKey() const {
    // Buffers and plays have separate keys, and a stream's handle is a play id.
    return playType == Vorl::PlayType::PCMFull ? vorl_buffer_unique_key(handle) : vorl_get_unique_key(handle);
}

// The placeholders {0} to {3} stand for URI, type, handle and key; `ret` goes into its own field
// of the record.
void MiniAudio::RecordError(int ret, std::string_view format) const {
    if (Error::Enabled()) Error::AppendByAudio(*this, ret, Format(format, uri, playType, handle, uniqueKey));
}

}
