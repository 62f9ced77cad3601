/*
 * Counts calls and tells when the counter is divisible by the set count. UpdateTiming moves the
 * counter and stores its answer; the setters and Reset leave that answer as it was.
 */
#pragma once

#include "runtime/numeric.h"

namespace Extension {

/// Fires on every `count`-th call.
class CountTiming {
public:
    explicit CountTiming(int32_t count, int32_t start = 0) : count(count), current(start) {}

    int32_t Count() const { return count; }
    void SetCount(int32_t value) { count = value; }
    int32_t Current() const { return current; }
    void SetCurrent(int32_t value) { current = value; }
    /// What UpdateTiming last answered.
    bool IsTiming() const { return timing; }

    /// Throws when the count is 0.
    bool UpdateTiming() {
        current = WrappingAdd(current, 1);
        // With a count of 3, a start of 0 fires on the third call and a start of 2 on the first.
        // The counter runs on after firing.
        return timing = CheckedRemainder(current, count) == 0;
    }
    void Reset() { current = 0; }

private:
    int32_t count;
    int32_t current;
    bool timing = false;
};

}
