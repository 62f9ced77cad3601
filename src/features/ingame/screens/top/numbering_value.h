#pragma once

#include <cstdint>

namespace Program::View::InGameUI {

/// A number on the play screen that counts toward its target: each change starts a count of about a second from the
/// value shown, at a steady rate.
class NumberingValue {
public:
    /// Shows `value` at once.
    void Init(int32_t value) {
        targetValue = value;
        currentValue = static_cast<float>(value);
        delta = 0;
    }
    void Set(int32_t value) {
        if (value == targetValue) return;
        targetValue = value;
        delta = static_cast<float>(value) - currentValue;
    }
    /// One frame of counting; false when the shown value did not move.
    bool OnUpdate(float deltaTime) {
        const float target = static_cast<float>(targetValue);
        if (target == currentValue) return false;
        if (delta != 0) {
            currentValue += delta * deltaTime;
            if ((delta > 0 && currentValue > target) || (delta < 0 && currentValue < target)) currentValue = target;
        } else {
            currentValue = target;
        }
        return true;
    }

    float CurrentValue() const { return currentValue; }
    int32_t TargetValue() const { return targetValue; }
    /// What a score box shows.
    int32_t Shown() const { return static_cast<int32_t>(currentValue); }

private:
    float currentValue = 0;
    int32_t targetValue = 0;
    float delta = 0;
};

}
