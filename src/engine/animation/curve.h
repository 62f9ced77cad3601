#pragma once

#include <string_view>

#include "runtime/list.h"

namespace Engine {

/// A value over time: a cubic between each two keys, and level before the first and after the last.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        /// The slopes on either side, in value per unit of time.
        float inTangent = 0;
        float outTangent = 0;
    };

    Curve() = default;
    explicit Curve(const List<Key>& keys);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// 0 without keys.
    float Evaluate(float time) const;

    /// In the order of their times.
    const List<Key>& Keys() const { return keys; }
    /// These give the key's new index.
    int AddKey(const Key& key);
    int MoveKey(int index, const Key& key);
    /// Gives the key one slope on both sides, midway between those of the straight lines to its neighbours.
    void SmoothTangents(int index);

private:
    List<Key> keys;
};

/// "time: value; time: value [slope [outSlope]]; ...", or the name of an Ease for a curve from (0, 0) to (1, 1).
/// A key without a slope is passed smoothly, and is level where the curve turns round.
bool ParseField(std::string_view text, Curve& curve);

}
