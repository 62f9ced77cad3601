#pragma once

#include <string>
#include <string_view>

#include "native/mixer/vorl_codes.h"
#include "native/mixer/vorl_records.h"
#include "runtime/delegate.h"
#include "runtime/list.h"

namespace Vorl {

enum class PlayType { None, PCMFull, PCMStreaming, NetworkStreaming };

/// An instance owns one sound in the mixer, a whole buffer or a stream, until it is closed. The static operations run
/// the mixer and work on a play by its id. Nothing throws: an int result is a code of vorl_codes.h when negative.
///
/// Mount, Unmount and CloseAll begin a new generation. A sound of an older one is dead and never touches the mixer.
class MiniAudio : public Object {
public:
    /// In audio_log.h.
    class Log;
    class Error;
    /// In streaming_config.h.
    class StreamingConfig;
    template <class T>
    class ClampedValue;
    template <class T>
    class MinMax;

    class BufferInfo {
    public:
        void Setup(const MINIAUDIO_BUFFER_INFO& value) { record = value; }
        void Clear() { record = {}; }

        /// The size of the PCM in bytes.
        int Samples() const { return record.pcmSize; }
        int Frequency() const { return record.frequency; }
        int Channels() const { return record.channelCount; }
        int Bitrate() const { return record.bitrate; }
        float TotalSeconds() const { return record.secTimeLength; }
        int PcmSizePerSec() const { return record.pcmSizePerSec; }
        std::string ToString() const;

    private:
        MINIAUDIO_BUFFER_INFO record{};
    };

    enum class REWIND_STREAMING_RESULT {
        /// It had never been started.
        Succeed_Initial,
        /// It is paused at its start.
        Succeed_Seek,
        /// It was loaded again, under a new handle.
        Succeed_Open,
        Failed,
    };

    // One sound.

    /// 0 or a code. `streamingLength`, the expected length in seconds, only picks the size of a stream's pages.
    int Open(std::string uri, bool streaming, float streamingLength);
    /// Copies the PCM. `format` is FORMAT_MONO16 or FORMAT_STEREO16.
    int OpenByNativeBuffer(const void* pcmBuffer, int pcmSize, int format, int frequency);
    /// Stops its plays too.
    void Close();
    void ClearFields();
    /// Empty if it does not open.
    static Ref<MiniAudio> OpenOneshot(std::string uri, bool streaming, float streamingLength);

    /// 0, or why it cannot be played as it is. A stream that has ended is no longer valid.
    int CheckValid() const;
    /// The play id. A buffer can sound many times at once; a stream takes no panning and starts over, under a new
    /// handle if it had ended.
    int Play(float volume, float panning, float offsetSeconds, bool loop);
    REWIND_STREAMING_RESULT RewindStreaming(bool reuse);

    int Generation() const { return generation; }
    const std::string& Uri() const { return uri; }
    Vorl::PlayType PlayType() const { return playType; }
    /// The id of the buffer, or the play id of the stream.
    int Handle() const { return handle; }
    int UniqueKey() const { return uniqueKey; }
    const BufferInfo& Info() const { return info; }
    bool IsOpened() const { return handle >= 0; }
    bool IsValid() const { return CheckValid() >= 0; }
    bool IsPreparePlay() const { return IsValid(); }
    std::string ToString() const override;

    // The mixer.

    /// `selectedDevice` -1 is the default one.
    static int Mount(int maxBuffer, int maxPlay, float defaultFramerate, int selectedDevice);
    static void Unmount();
    static int CloseAll();
    /// Stops the plays of buffers; streams play on.
    static bool Reset();
    static int GenerationCurrent();
    static bool IsActivate();
    static bool IsAsync();
    static int StartAsync(float asyncFramerate);
    static void StopAsync();
    /// Once a frame.
    static int Update(float deltaTime);
    static List<std::string> GetDeviceList(int& defaultIdx);

    /// Plays a stream once and closes it afterwards. The play id or a code.
    static int PlayOneshotStreaming(std::string uri, float volume, float panning, float offsetSeconds,
                                    float streamingLength);
    /// How many there were.
    static int StopOneshotStreamings();
    static int StopAll();
    static int StopPCMAll();
    /// Holds every play, apart from each one's own pause.
    static void PauseAll(bool pause);
    static void SetMasterVolume(float volume);

    static int GetPlayCount();
    static int GetPlayMax();
    static int QueryIdleCount();
    static int GetPlayLimitMono();
    static int GetPlayLimitStereo();

    /// Hears the URI of every file whose bytes the decoder refused, so that a damaged download can be set aside instead
    /// of failing each time it is opened. Unset, nothing listens.
    static void SetOnUnreadable(Delegate<void(const std::string&)> listener);
    /// Tells the listener that a file's bytes are no sound; decoders outside the mixer report through this too.
    static void ReportUnreadable(const std::string& uri);

    static bool IsSuccess(int ret) { return ret >= 0; }
    static bool IsError(int ret) { return ret < 0; }
    static bool IsValidBuffer(int bufferId, int uniqueKey);
    static bool IsValidStreaming(int playId, int uniqueKey) { return IsValidPlay(playId, uniqueKey); }
    static bool IsValidPlay(int playId, int uniqueKey);

    // One play. That it has ended is an ordinary answer; any other failure is logged as well.

    /// STATE_PLAYING, STATE_PAUSED or a code.
    static int GetState(int playId);
    static bool Pause(int playId);
    static bool Resume(int playId);
    static bool Stop(int playId);
    static bool SetVolume(int playId, float volume);
    static bool SetPanning(int playId, float panning);
    static bool SetTime(int playId, float seconds);
    static bool SetTime01(int playId, float progress);
    static bool SetRepeat(int playId, bool repeat);
    static bool IsRepeat(int playId);
    /// The times are 0 once it has ended; the volume and the panning are then the code.
    static float GetTime(int playId);
    static float GetTimeTotal(int playId);
    static float GetTime01(int playId);
    static float GetVolume(int playId);
    static float GetPanning(int playId);
    static int GetPlayType(int playId);
    static int GetUniqueKey(int playId);
    static int GetPlayIdToBufferId(int playId);
    /// Characters outside ASCII become question marks.
    static bool SetTag(int playId, std::string_view tag);
    static std::string GetTag(int playId);

private:
    bool IsCurrent() const { return generation == GenerationCurrent(); }
    bool IsStream() const { return playType == Vorl::PlayType::PCMStreaming; }
    int LibraryKey() const;
    void BeginOpen(std::string newUri, Vorl::PlayType type);
    int CompleteOpen(int ret);
    int PlayStream(float volume, float offsetSeconds, bool loop);
    void RecordError(int ret, std::string_view format) const;

    int generation = 0;
    std::string uri;
    Vorl::PlayType playType = Vorl::PlayType::None;
    int handle = INVALID_ID;
    int uniqueKey = INVALID_ID;
    BufferInfo info;
};

}
