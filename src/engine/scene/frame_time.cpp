/*
 * Moves the shared clock on by one frame; negative or NaN input counts as no time.
 */
#include "engine/scene/frame_time.h"

#include "engine/math/scalar.h"

namespace Engine {

FrameTime::State FrameTime::state;

void FrameTime::Advance(float realSeconds) {
    state.realDelta = realSeconds > 0 ? realSeconds : 0;
    // Limited before it is scaled: a 2 s stall at scale 0.5 gives 1/3 * 0.5, about 0.17 s.
    state.delta = std::min(state.realDelta, MaxDelta) * state.scale;
    state.smoothDelta = state.frameCount == 0 ? state.delta : Math::Lerp(state.smoothDelta, state.delta, 0.2f);
    state.realNow += state.realDelta;
    state.now += state.delta;
    ++state.frameCount;
}

}
