/*
 * Keeps a start value, a target and a start time, and works out the rest from the clock on each
 * read. Play fills them and picks a state, whose curve CurrentValue blends by. Without a valid
 * state the progress is 1, so the target shows.
 */
#include "foundation/curves/normalized_action.h"

#include "engine/scene/frame_time.h"
#include "runtime/numeric.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(NormalizedAction, status, value);

float NormalizedAction::State::GetProgress(float startTime, float currentTime) const {
    return interpolator.Interpolate(totalTime == 0 ? 1 : Clamp01((currentTime - startTime) / totalTime));
}

float NormalizedAction::CurrentTime() const { return customTimer ? customTimer() : Engine::FrameTime::Now(); }

void NormalizedAction::SetValue(float target) {
    value = target;
    Stop();
}

void NormalizedAction::Play(int stateIndex, float target) {
    // Must come before value and startTime change, because it blends from the old ones.
    startValue = CurrentValue();
    value = target;
    if (startValue == target) return Stop();
    startTime = CurrentTime();
    currentIndex = stateIndex;
}

float NormalizedAction::Progress() const {
    return CurrentState() ? CurrentState()->GetProgress(startTime, CurrentTime()) : 1;
}

float NormalizedAction::CurrentValue() const {
    const float progress = Progress();
    return progress >= 1 ? value : Engine::Math::Lerp(startValue, value, progress);
}

}
