/*
 * Represents a length of time as one signed 64-bit count of ticks, with its arithmetic, its
 * comparison and its conversion to and from larger units. The operators go through the saturating
 * helpers, so a result that is too large stops at the limit instead of wrapping.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/numeric.h"

/// A length of time in ticks of 100 ns. Arithmetic saturates.
class TimeSpan {
public:
    // The larger units are multiples of this one, up to 864,000,000,000 ticks a day, which needs
    // 64 bits.
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    // Only declared here, since the class is still incomplete at this point; the constexpr
    // definitions follow it.
    static const TimeSpan Zero, MinValue, MaxValue;

    constexpr TimeSpan() = default;
    // Explicit, so that a bare number is not silently taken for ticks.
    constexpr explicit TimeSpan(int64_t ticks) : ticks(ticks) {}
    constexpr TimeSpan(int32_t hours, int32_t minutes, int32_t seconds) : TimeSpan(0, hours, minutes, seconds) {}
    // The parts need not be in clock range and may be negative: 90 minutes make 1:30:00. The
    // milliseconds are summed in 64 bits, where even the largest int32 day count fits, so only the
    // last step to ticks has to saturate.
    constexpr TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds = 0)
        : ticks(SaturatingMultiply((((int64_t{days} * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds,
                                   TicksPerMillisecond)) {}

    /// These round to the nearest tick; NaN gives zero.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr int64_t Ticks() const { return ticks; }

    /// The parts as a clock would show them, each with the sign of the whole.
    constexpr int32_t Days() const { return static_cast<int32_t>(ticks / TicksPerDay); }
    // Division truncates toward zero, so minus 90 minutes has Hours -1 and Minutes -30.
    constexpr int32_t Hours() const { return static_cast<int32_t>(ticks / TicksPerHour % 24); }
    constexpr int32_t Minutes() const { return static_cast<int32_t>(ticks / TicksPerMinute % 60); }
    constexpr int32_t Seconds() const { return static_cast<int32_t>(ticks / TicksPerSecond % 60); }
    constexpr int32_t Milliseconds() const { return static_cast<int32_t>(ticks / TicksPerMillisecond % 1000); }

    // The totals hold the whole span in one unit. Beyond about 28 years a double no longer holds
    // every tick, so the last digits are rounded.
    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    // Subtracting from zero saturates, so that negating MinValue gives MaxValue.
    constexpr TimeSpan operator-() const { return TimeSpan() - *this; }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(SaturatingAdd(ticks, other.ticks)); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(SaturatingSubtract(ticks, other.ticks)); }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    // Compares the ticks, and also supplies ==.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    /// Without a pattern "[-][d.]hh:mm:ss[.fffffff]". A pattern has the letters d, h, m, s and f, and writes no sign.
    std::string ToString(std::string_view pattern = {}) const;

private:
    int64_t ticks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};
