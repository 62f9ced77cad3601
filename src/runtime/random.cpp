/*
 * Turns one stream of 64-bit draws into integers, fractions and ranges: everything goes through
 * Bits. A generator made without a seed takes one draw from the shared one, and so advances it.
 */
#include "runtime/random.h"

#include <random>

Random& Random::Shared() {
    static Random shared([] {
        std::random_device device;
        return uint64_t{device()} << 32 | device();
    }());
    return shared;
}

Random::Random() : state(Shared().Bits()) {}

// SplitMix64: its state only counts, so one atomic addition makes a draw safe between threads.
uint64_t Random::Bits() {
    constexpr uint64_t Step = 0x9e3779b97f4a7c15;
    // fetch_add returns the value from before, so Step is added again to get this draw's own
    // state.
    uint64_t bits = state.fetch_add(Step, std::memory_order_relaxed) + Step;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

int32_t Random::Range(int32_t min, int32_t max) { return static_cast<int32_t>(Range(int64_t{min}, int64_t{max})); }

int64_t Random::Range(int64_t min, int64_t max) {
    if (max <= min) return min;
    const uint64_t width = static_cast<uint64_t>(max) - static_cast<uint64_t>(min);
    // This is 2^64 modulo width. For a width of 10 it is 6: draws 0 to 5 are thrown away, and the
    // rest divide evenly among the ten results.
    const uint64_t biasedBelow = (0 - width) % width;
    uint64_t bits = Bits();
    while (bits < biasedBelow) bits = Bits();
    return static_cast<int64_t>(static_cast<uint64_t>(min) + bits % width);
}

float Random::Range(float min, float max) { return max > min ? min + (max - min) * FloatValue() : min; }

double Random::Range(double min, double max) { return max > min ? min + (max - min) * Value() : min; }

// 53 bits are what a double holds exactly, so the largest result stays just below 1.
double Random::Value() { return static_cast<double>(Bits() >> 11) * 0x1p-53; }

float Random::FloatValue() { return static_cast<float>(Bits() >> 40) * 0x1p-24f; }
