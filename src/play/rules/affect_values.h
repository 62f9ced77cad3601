#pragma once

#include <algorithm>

#include "runtime/list.h"

namespace Program::Model::Service::Content::CellSkill {

/// A number of the play that skills may change while it runs: a base, flat modifiers and percent modifiers. An effect
/// adds its modifier when it starts and removes the same one when it ends, so effects may overlap and end in any
/// order. The result is worked out again only after a change.
class AffectValues {
public:
    /// Starts over with no modifiers. The lists keep their room, so reopening allocates nothing.
    void Open(double baseValue) {
        Reset();
        basisValue = result = baseValue;
        dirty = false;
    }
    /// Drops the modifiers; the base and the result stay until the next change.
    void Reset() {
        if (!reserved) {
            percents.Reserve(4);
            values.Reserve(4);
            reserved = true;
        }
        percents.Clear();
        values.Clear();
    }
    void Close() {
        percents = {};
        values = {};
        reserved = false;
    }

    double BaseValue() const { return basisValue; }
    /// Never below -100: percents may cancel the base, never turn it negative by themselves.
    double SumPercents() const {
        double sum = 0;
        for (double percent : percents) sum += percent;
        return std::max(-100.0, sum);
    }
    double SumValues() const {
        double sum = 0;
        for (double value : values) sum += value;
        return sum;
    }
    double Value() const {
        if (dirty) {
            result = Compute(basisValue);
            dirty = false;
        }
        return result;
    }
    /// The result for another base, which becomes the stored result; gives by how much it changed.
    double Calc(double baseValue) {
        const double old = result;
        result = Compute(baseValue);
        dirty = false;
        return result - old;
    }

    void SetBaseValue(double baseValue) {
        basisValue = baseValue;
        dirty = true;
    }
    void AddPercent(double percent) {
        percents.Add(percent);
        dirty = true;
    }
    void AddValue(double value) {
        values.Add(value);
        dirty = true;
    }
    /// The first modifier exactly equal to the number, if there is one.
    void RemovePercent(double percent) {
        percents.Remove(percent);
        dirty = true;
    }
    void RemoveValue(double value) {
        values.Remove(value);
        dirty = true;
    }

private:
    double Compute(double base) const { return SumValues() + base * (1 + SumPercents() * 0.01); }

    List<double> percents;
    List<double> values;
    double basisValue = 0;
    mutable double result = 0;
    mutable bool dirty = false;
    bool reserved = false;
};

}

namespace Program::InGame {
using Model::Service::Content::CellSkill::AffectValues;
}
