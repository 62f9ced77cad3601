#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/any.h"
#include "runtime/time/date_time.h"

namespace Extension::SystemExtension {

/// Stands for "no date".
inline constexpr DateTime DateNone{};

/// These draw from Random::Shared, up to but not including `max`. A `max` below `min` throws.
int32_t RandomRange(int32_t min, int32_t max);
double RandomValue();
void RandomSeed(int32_t seed);

/// The same from a generator for other threads, whose draws leave the main thread's sequence as it is.
int32_t RandomRangeSafe(int32_t min, int32_t max);
double RandomValueSafe();
void RandomSeedSafe(int32_t seed);

/// The "Inv" forms look for the data in the keyword.
enum class Filter { Contains, NotContains, ContainsInv, NotContainsInv, Equals, NotEquals };

/// The place of `keyword` in `data` in bytes, or with `inv` the other way round; -1 when it is not there.
int IndexOfSafe(std::string_view data, std::string_view keyword, bool inv = false);
bool ToFilter(std::string_view data, std::string_view keyword, Filter filter);

/// Empty for an absent value.
inline std::string ToStringSafe(const Any& value) { return value.ToString(); }

std::unique_ptr<std::istream> ToStream(std::string bytes);

/// 0x00RRGGBB and 0xRRGGBBAA, from channels of 0 to 255, or of 0 to 1 (which are scaled and truncated).
uint32_t ToHexRGB(int r, int g, int b);
uint32_t ToHexRGB(float r, float g, float b);
uint32_t ToHexRGBA(int r, int g, int b, int a);
uint32_t ToHexRGBA(float r, float g, float b, float a);

/// Stops at the end of the shorter one, so a sequence equals any that begins with it.
bool SequenceObjectEqual(const auto& a, const auto& b) {
    auto right = b.begin();
    for (auto left = a.begin(); left != a.end() && right != b.end(); ++left, ++right) {
        if (!(*left == *right)) return false;
    }
    return true;
}

}
