#pragma once

#include <cstdint>

#include "runtime/delegate.h"
#include "runtime/numeric.h"

namespace Extension {

/// The milliseconds since a start, on a clock that the owner supplies. Its readings change only in Update and in the
/// setters. A duration that is not positive means none.
class Timer : public Object {
public:
    using TimeMsFunction = Delegate<int64_t()>;

    Timer(TimeMsFunction timeMsFunc, int64_t offsetMs, int64_t durationMs);

    /// The clock of every timer that has none of its own. Without either, the time is 0.
    static const TimeMsFunction& TimeMsFunctionDefault() { return timeMsFuncDefault; }
    static void SetTimeMsFunctionDefault(TimeMsFunction function) { timeMsFuncDefault = std::move(function); }

    static double ToSeconds(int64_t ms) { return static_cast<double>(ms) * 0.001; }
    static int64_t ToMilliseconds(double seconds) { return TruncateToInt<int64_t>(seconds * 1000); }

    void Update();
    void SetTimeMsFunction(TimeMsFunction function);
    void SetOffsetMs(int64_t value);
    void SetDurationMs(int64_t value);

    int64_t GetTimeMs() const;
    const TimeMsFunction& GetTimeMsFunction() const { return timeMsFunc; }
    int64_t GetOffsetMs() const { return offsetMs; }
    int64_t GetDurationMs() const { return durationMs; }
    int64_t GetDeltaMs() const { return deltaMs; }
    int64_t GetClampedDeltaMs() const { return clampedDeltaMs; }
    double GetProgress() const { return durationMs > 0 ? ToSeconds(clampedDeltaMs) / ToSeconds(durationMs) : 1; }
    int64_t GetRemainMs() const { return durationMs > 0 ? durationMs - clampedDeltaMs : 0; }

    std::string ToString() const override;

protected:
    virtual int64_t OnCalculateDeltaMs() const { return WrappingSubtract(GetTimeMs(), offsetMs); }

private:
    static TimeMsFunction timeMsFuncDefault;

    TimeMsFunction timeMsFunc;
    int64_t offsetMs;
    int64_t durationMs;
    int64_t deltaMs = 0;
    int64_t clampedDeltaMs = 0;
};

}
