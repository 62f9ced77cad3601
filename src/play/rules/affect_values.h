#pragma once

#include <algorithm>

namespace Program::InGame {

/// A number of the play that skills may change: a base, a sum of percentages (never below -100) and a sum of
/// additions. The value is worked out again only after a change, so reading it every frame costs nothing.
class AffectValues {
public:
    /// Drops every modifier.
    void Open(double baseValue) {
        base = baseValue;
        Reset();
    }
    void Reset() {
        percent = 0;
        addition = 0;
        value = base;
    }
    void Close() { Reset(); }

    double Value() const { return value; }
    double BaseValue() const { return base; }
    void SetBaseValue(double baseValue) {
        base = baseValue;
        Update();
    }
    void AddPercent(double amount) {
        percent += amount;
        Update();
    }
    void AddValue(double amount) {
        addition += amount;
        Update();
    }
    double Percent() const { return percent; }
    double Addition() const { return addition; }

private:
    void Update() { value = base * (1 + std::max(-100.0, percent) / 100) + addition; }

    double base = 0;
    double percent = 0;
    double addition = 0;
    double value = 0;
};

}
