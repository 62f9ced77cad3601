#pragma once

#include <vector>

#include "native/mixer/voice.h"

namespace Mixer {

/// All the voices and their sum. Whatever would cut a sounding voice goes through here, to be faded instead.
/// It knows nothing of clocks, threads or devices, and mixing allocates nothing.
class VoiceBank {
public:
    explicit VoiceBank(size_t capacity) : voices(capacity) {}

    /// Output frames in a second of the clock.
    double rate = 48000;
    float masterVolume = 1;

    std::span<Voice> Voices() { return voices; }
    /// Null once the play has ended.
    Voice* Find(int32_t playId);
    Voice* FindFree();
    /// A play whose source is not ready yet waits at its position.
    bool IsRunning(const Voice& voice) const {
        return voice.state == Voice::State::Playing && !isHeld && voice.source->IsReady();
    }

    /// Plays from this frame on, whatever the voice was doing.
    void Start(Voice& voice, double frame);
    void Seek(Voice& voice, double frame);
    void Pause(Voice& voice);
    void Stop(Voice& voice);
    /// Holds every voice where it is, apart from its own state.
    void Hold(bool hold);

    /// Overwrites `stereo` with the next frames.
    void Mix(std::span<float> stereo);
    void Skip(int64_t frames);

private:
    /// Lets a running voice die away in the tail; if it goes on later, it rises from silence.
    void Cut(Voice& voice);
    void Limit(std::span<float> stereo);

    std::vector<Voice> voices;
    bool isHeld = false;
    /// The fading ends of cut voices, mixed in advance so that their slots are free at once.
    std::array<float, 2 * RampFrames> tail{};
    float limiterGain = 1;
};

}
