#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

#include "native/mixer/source.h"

namespace Mixer {

/// Changes of volume, and the fades that hide a cut, take this many output frames: about 5 ms.
inline constexpr size_t RampFrames = 256;

/// The slot of one play: a position in a source, and how loud it is heard.
class Voice {
public:
    enum class State {
        Free,
        /// A stream that has not been started.
        Loaded,
        Playing,
        Paused,
    };

    int32_t id = -1;
    State state = State::Free;
    /// It stays after the play's end, until a thread that may free memory takes it away.
    std::shared_ptr<Source> source;
    /// -1 for a stream.
    int32_t bufferId = -1;
    bool loop = false;
    float volume = 1;
    float panning = 0;
    std::string tag;

    bool IsStream() const { return bufferId < 0; }
    /// In frames of the source.
    double Position() const { return position; }
    /// Past the end, a looping voice wraps and any other becomes free.
    void MoveTo(double frame);

    /// The next frames rise from silence; without this, or a mix before, they start at full volume.
    void FadeIn();

    /// Adds the next frames to `stereo` and moves on.
    void Mix(std::span<float> stereo, double outputRate, float masterVolume);
    /// Moves on without sounding.
    void Skip(int64_t frames, double outputRate);
    /// Adds the next RampFrames, falling to silence, without moving on.
    void MixFadeOut(std::span<float> stereo, double outputRate);

private:
    using Gains = std::array<float, 2>;

    struct Level {
        Gains gain{};
        Gains target{};
        size_t framesToTarget = 0;
        bool isSet = false;
    };

    void AimAt(Gains target);
    /// Like Source::CopyTo, but for any frames: outside the sound they wrap for a loop, and are silent otherwise.
    void Gather(int64_t first, std::span<float> stereo) const;
    /// Gives the position after these frames.
    double Render(std::span<float> stereo, double step);

    double position = 0;
    Level level;
};

}
