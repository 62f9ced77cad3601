/*
 * Measures elapsed time and stores it both raw and clamped to the duration. Update takes both from
 * one reading of the clock, and the getters for progress and remaining time work on the stored
 * values. The setters end with Update, so that the readings fit the new settings.
 */
#include "foundation/time/timer.h"

#include "runtime/format.h"

namespace Extension {

Timer::TimeMsFunction Timer::timeMsFuncDefault;

// Takes no reading: the elapsed time stays 0 until the first Update.
Timer::Timer(TimeMsFunction timeMsFunc, int64_t offsetMs, int64_t durationMs)
    : timeMsFunc(std::move(timeMsFunc)), offsetMs(offsetMs), durationMs(durationMs) {}

int64_t Timer::GetTimeMs() const { return timeMsFunc ? timeMsFunc() : timeMsFuncDefault ? timeMsFuncDefault() : 0; }

void Timer::Update() {
    // Virtual, so a derived timer can measure in its own way and still share the clamping.
    deltaMs = OnCalculateDeltaMs();
    clampedDeltaMs = durationMs > 0 ? Clamp(deltaMs, 0, durationMs) : deltaMs;
}

void Timer::SetTimeMsFunction(TimeMsFunction function) {
    timeMsFunc = std::move(function);
    Update();
}

void Timer::SetOffsetMs(int64_t value) {
    offsetMs = value;
    Update();
}

void Timer::SetDurationMs(int64_t value) {
    durationMs = std::max<int64_t>(value, 0);
    Update();
}

std::string Timer::ToString() const {
    return Format(
        "{{'offsetMs': {0}, 'durationMs': {1}, 'timeMs': {2}, 'progress': {3}, 'remainMs': {4}, 'timeMsFunc': {5}}}",
        offsetMs, durationMs, deltaMs, GetProgress(), GetRemainMs(), bool(timeMsFunc));
}

}
