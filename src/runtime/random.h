#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

/// A generator that gives the same sequence for a seed on every platform. Any thread may draw from it.
/// It is for play, not for secrets: those come from Crypto::RandomBytes.
class Random {
public:
    /// The game's common source. Seeding it at start makes a whole run repeat.
    static Random& Shared();

    /// Takes its seed from the shared source.
    Random();
    explicit Random(uint64_t seed) : state(seed) {}

    void Seed(uint64_t seed) { state = seed; }

    /// From `min` up to but not including `max`. An empty or reversed range gives `min`.
    int32_t Range(int32_t min, int32_t max);
    int64_t Range(int64_t min, int64_t max);
    float Range(float min, float max);
    double Range(double min, double max);

    /// From 0 up to but not including 1.
    double Value();
    float FloatValue();
    uint64_t Bits();

    /// Works on anything with begin() and end() that can be indexed.
    template <class Items>
    void Shuffle(Items& items) {
        int32_t count = 0;
        for (auto it = items.begin(); it != items.end(); ++it) ++count;
        for (int32_t i = 0; i < count; ++i) std::swap(items[i], items[Range(i, count)]);
    }

private:
    std::atomic<uint64_t> state;
};
