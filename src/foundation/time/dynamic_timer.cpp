/*
 * Moves the elapsed time by shifting `fromMs` instead of adding up steps. The base Timer's Update
 * then reads the new time through OnCalculateDeltaMs. SetPause shifts `fromMs` too, but leaves the
 * readings to the next Update.
 */
#include "foundation/time/dynamic_timer.h"

#include "foundation/math/bit_flag.h"
#include "runtime/format.h"

namespace Extension {

void DynamicTimer::Play() {
    // A timer that already plays is not started over.
    if (std::exchange(play, true)) return;
    // Time paused before the start must not be taken out later, so the pause counts from now.
    if (Paused()) pausedMs = GetTimeMs();
    SetDeltaTime(GetOffsetMs());
}

void DynamicTimer::Stop() {
    play = false;
    Update();
}

void DynamicTimer::SetPause(bool value, int stateIndex) {
    if (stateIndex < 0 || stateIndex > 63) return;
    const bool wasPaused = Paused();
    pauseStatus = BitFlag::SetField(pauseStatus, stateIndex, value);
    if (Paused() == wasPaused) return;
    // Paused at 1000 and resumed at 1500, `fromMs` moves on by 500 and the elapsed time continues
    // where it stood.
    if (wasPaused) fromMs = WrappingAdd(fromMs, WrappingSubtract(GetTimeMs(), pausedMs));
    pausedMs = wasPaused ? 0 : GetTimeMs();
}

void DynamicTimer::SetDeltaTime(int64_t value) {
    fromMs = WrappingSubtract(GetTimeMs(), value);
    Update();
}

void DynamicTimer::SetProgress(double value) {
    if (GetDurationMs() == 0) return;
    const auto duration = static_cast<double>(GetDurationMs());
    const double current = duration < 0 ? 1 : static_cast<double>(GetClampedDeltaMs()) / duration;
    // An earlier `fromMs` means more elapsed time. With a duration of 1000 and 250 elapsed, a
    // value of 0.5 moves it back by 250.
    fromMs = WrappingSubtract(fromMs, TruncateToInt<int64_t>((Clamp01(value) - current) * duration));
    Update();
}

void DynamicTimer::SetRemainMs(int64_t value) {
    if (GetDurationMs() == 0) return;
    // With 300 remaining and 500 wanted, `fromMs` moves 200 later.
    fromMs = WrappingAdd(fromMs, WrappingSubtract(value, GetRemainMs()));
    Update();
}

std::string DynamicTimer::ToString() const {
    return Format("{{'base':{0}, 'fromMs': {1}, 'play': {2}, 'pauseStatus': {3}, 'pausedMs': {4}}}", Timer::ToString(),
                  fromMs, play, pauseStatus, pausedMs);
}

}
