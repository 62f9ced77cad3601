/*
 * Holds keys sorted by time, samples a cubic between neighbouring ones, and reads a curve from
 * text or from the name of an Ease. Keys enter through AddKey, which finds their place, and
 * Evaluate relies on that order for its binary search. Slopes that depend on neighbours are worked
 * out after the keys are in.
 */
#include "engine/animation/curve.h"

#include "engine/animation/clip.h"
#include "engine/scene/fields.h"

namespace Engine {
namespace {

// Two keys at the same time give 0 instead of a division by zero.
float Slope(const Curve::Key& from, const Curve::Key& to) {
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

Curve Traced(Ease ease) {
    constexpr int Segments = 32;
    Curve curve;
    // All 33 samples go in before any slope is taken, because SmoothTangents looks at the next key
    // too.
    for (int i = 0; i <= Segments; ++i) curve.AddKey({float(i) / Segments, Eased(ease, float(i) / Segments)});
    for (int i = 0; i <= Segments; ++i) curve.SmoothTangents(i);
    return curve;
}

}

Curve::Curve(const List<Key>& unsorted) {
    for (const Key& key : unsorted) AddKey(key);
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = Slope({startTime, startValue}, {endTime, endValue});
    return Curve(List<Key>{{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return Curve(List<Key>{{startTime, startValue}, {endTime, endValue}});
}

float Curve::Evaluate(float time) const {
    const std::span<const Key> all = keys.Span();
    if (all.empty()) return 0;
    // Finds the first key strictly later than the time. Of several keys at one time the last
    // therefore counts, and the span below is never zero.
    const auto next = std::ranges::upper_bound(all, time, {}, &Key::time);
    if (next == all.begin()) return all.front().value;
    if (next == all.end()) return all.back().value;

    const Key &from = next[-1], &to = *next;
    const float span = to.time - from.time, t = (time - from.time) / span;
    // The first term is the cubic with level ends, the second bends it to the slopes. From (0, 0)
    // to (2, 4) with slopes of 2, time 0.5 gives 0.625 + 0.375 = 1, which is on the straight line.
    return Math::SmoothStep(from.value, to.value, t) +
           span * t * (1 - t) * (from.outTangent * (1 - t) - to.inTangent * t);
}

int Curve::AddKey(const Key& key) {
    // A key goes behind those of equal time, and to the end when none is later.
    const int later = keys.FindIndex([&](const Key& other) { return other.time > key.time; });
    const int index = later < 0 ? keys.Count() : later;
    keys.Insert(index, key);
    return index;
}

int Curve::MoveKey(int index, const Key& key) {
    // The argument may refer to a key in this very list, so it is copied before the removal.
    const Key moved = key;
    keys.RemoveAt(index);
    return AddKey(moved);
}

void Curve::SmoothTangents(int index) {
    Key& key = keys[index];
    const bool hasBefore = index > 0, hasAfter = index < keys.Count() - 1;
    const float sum = (hasBefore ? Slope(keys[index - 1], key) : 0) + (hasAfter ? Slope(key, keys[index + 1]) : 0);
    key.inTangent = key.outTangent = hasBefore && hasAfter ? sum / 2 : sum;
}

bool ParseField(std::string_view text, Curve& curve) {
    if (const std::optional<Ease> ease = ParseEnum<Ease>(text, true)) {
        curve = Traced(*ease);
        return true;
    }
    const std::optional<std::vector<WrittenKey>> written = ParseKeys(text);
    if (!written) return false;

    curve = {};
    std::vector<int> withoutSlope;
    for (const WrittenKey& key : *written) {
        float n[3] = {};
        const int count = ParseNumbers(key.value, n);
        if (count < 1) return false;
        const int index = curve.AddKey({key.time, n[0], n[1], count == 3 ? n[2] : n[1]});
        if (count == 1) withoutSlope.push_back(index);
    }
    const List<Curve::Key>& keys = curve.Keys();
    for (int index : withoutSlope) {
        const bool isInner = index > 0 && index < keys.Count() - 1;
        // Values 0, 1, 0 a second apart give 1 * -1, so the middle key stays level; 0, 1, 3 give 1
        // * 2, and it gets the slope 1.5.
        const bool turns = isInner && Slope(keys[index - 1], keys[index]) * Slope(keys[index], keys[index + 1]) <= 0;
        if (!turns) curve.SmoothTangents(index);
    }
    return true;
}

}
