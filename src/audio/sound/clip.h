#pragma once

#include "audio/sound/mini_audio.h"

namespace Vorl::Extension {

/// One sound with its single play, so that a caller need not handle play ids. It owns the sound.
class Clip : public Object {
public:
    Clip() = default;
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    /// Closes the sound: a decoded song is too large to leave behind in the mixer.
    ~Clip() override { Close(); }

    /// An empty argument fails and changes nothing; otherwise the sound that was held is closed first.
    bool Open(std::string uri, bool streaming, float streamingLength);
    bool Open(Ref<MiniAudio> audio);
    void Close();

    /// Resumes if paused, and fails while the sound still plays.
    bool Play();
    bool Play(float volume, float panning, float offset, bool loop);
    bool Pause();
    bool Resume();
    void Stop();

    const Ref<MiniAudio>& RawAudio() const { return rawAudio; }
    int PlayId() const { return playId; }
    bool IsOpened() const { return static_cast<bool>(rawAudio); }
    bool IsStreaming() const { return rawAudio && rawAudio->PlayType() == PlayType::PCMStreaming; }
    bool IsPaused() const { return isPaused; }
    /// True while paused too.
    bool IsPlaying();

    /// These hold for the next play, and setting one also changes the running play.
    float Volume() const { return volume; }
    void SetVolume(float value);
    float Panning() const { return panning; }
    void SetPanning(float value);
    /// Where a play starts, in seconds.
    float Offset() const { return offset; }
    void SetOffset(float value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);

private:
    Ref<MiniAudio> rawAudio;
    int playId = INVALID_ID;
    float volume = 1;
    float panning = 0;
    float offset = 0;
    bool loop = false;
    bool isPlaying = false;
    bool isPaused = false;
};

}
