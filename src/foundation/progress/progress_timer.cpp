/*
 * Adds up scaled frame time and turns the sum into a fraction of the duration when asked.
 */
#include "foundation/progress/progress_timer.h"

#include "engine/scene/frame_time.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(ProgressTimer, duration, durationZeroIsComplete, speed, pause, accumulateTime, playAutomatically,
                   loop, ifInactiveThenAlwaysZero);

void ProgressTimer::Play() {
    // Reset before the callback, so that a listener already reads the new start.
    accumulateTime = 0;
    onPlay.CallIfSet();
}

float ProgressTimer::Progress() const {
    if (ReadsZero()) return 0;
    if (duration == 0) return durationZeroIsComplete ? 1 : 0;
    const float rounds = accumulateTime / duration;
    // With duration 2 and 5 accumulated, rounds is 2.5, which reads 0.5 looped and 1 otherwise.
    return loop ? std::fmod(rounds, 1.0f) : Clamp01(rounds);
}

void ProgressTimer::OnEnable() {
    if (playAutomatically) Play();
}

void ProgressTimer::OnFrame() {
    if (!pause) accumulateTime += FrameTime::Delta() * speed;
}

}
