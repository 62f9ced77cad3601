#pragma once

#include "foundation/time/timer.h"

namespace Extension {

/// A timer that can be started, stopped, paused and moved. Its offset is the elapsed time with which it starts.
class DynamicTimer : public Timer {
public:
    using Timer::Timer;

    bool Playing() const { return play; }
    bool Paused() const { return pauseStatus != 0; }

    void Play();
    void Stop();
    /// Sets or clears one of 64 reasons to pause. The paused time is taken out when the last reason goes; until then
    /// Update still counts it.
    void SetPause(bool value, int stateIndex = 0);

    void SetDeltaTime(int64_t value);
    /// These two move from the last Update's reading, and do nothing when the duration is 0.
    void SetProgress(double value);
    void SetRemainMs(int64_t value);

    std::string ToString() const override;

protected:
    int64_t OnCalculateDeltaMs() const override { return play ? WrappingSubtract(GetTimeMs(), fromMs) : 0; }

private:
    /// The clock reading at which the elapsed time is 0.
    int64_t fromMs = 0;
    bool play = false;
    uint64_t pauseStatus = 0;
    int64_t pausedMs = 0;
};

}
