#pragma once

#include <cstdint>

namespace Engine {

/// The frame loop's clock, in seconds. It only moves between frames, by what World::Step is given.
class FrameTime {
public:
    static constexpr float FixedDelta = 0.02f;
    /// Game time never advances by more than this in one frame, so a stall does not skip animations.
    static constexpr float MaxDelta = 1 / 3.0f;

    /// Game time, which follows the time scale.
    static float Now() { return static_cast<float>(state.now); }
    static float Delta() { return state.delta; }
    /// Delta, averaged over the last few frames.
    static float SmoothDelta() { return state.smoothDelta; }

    /// Neither scaled nor limited.
    static float RealNow() { return static_cast<float>(state.realNow); }
    static double PreciseRealNow() { return state.realNow; }
    static float RealDelta() { return state.realDelta; }

    static int64_t FrameCount() { return state.frameCount; }

    static float Scale() { return state.scale; }
    static void SetScale(float scale) { state.scale = scale > 0 ? scale : 0; }

private:
    friend class World;

    struct State {
        double now = 0;
        double realNow = 0;
        float delta = 0;
        float smoothDelta = 0;
        float realDelta = 0;
        float scale = 1;
        int64_t frameCount = 0;
    };

    static void Advance(float realSeconds);

    static State state;
};

}
