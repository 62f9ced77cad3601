#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/time/time_span.h"

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// An instant of the years 1 to 9999, in ticks of 100 ns from 0001-01-01. The present comes from Clock.
///
/// A constructor throws ArgumentOutOfRangeException for a date outside those years. Arithmetic saturates instead, so
/// MinValue and MaxValue can stand for "not set" and "never". Comparison and subtraction ignore the kind.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    static const DateTime MinValue, MaxValue, UnixEpoch;
    /// The counts of milliseconds since 1970 that stand for a date of these years, with a day to spare at either end
    /// for the time zone that the game adds: what a server's moment can be.
    static const int64_t EarliestUnixMs, LatestUnixMs;
    /// Whether a count of milliseconds since 1970 is one of those, so that it can be turned into a date. Every moment
    /// that comes from outside is checked against this before it is.
    static constexpr bool CanHoldUnixMs(int64_t ms);

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks(ticks), kind(kind) {
        if (ticks < 0 || ticks > MaxTicks) ThrowOutOfRange();
    }
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    /// Reads a text that spells a date in exactly `pattern` (the numeric letters of ToString), or throws
    /// FormatException.
    static DateTime ParseExact(std::string_view text, std::string_view pattern);
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view pattern);

    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }
    constexpr DateTime WithKind(DateTimeKind value) const { return DateTime(ticks, value); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    int DayOfYear() const;
    ::DayOfWeek DayOfWeek() const;

    /// Midnight at the start of the day.
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    DateTime AddTicks(int64_t count) const { return DateTime(Clamp(SaturatingAdd(ticks, count), 0, MaxTicks), kind); }
    DateTime AddMilliseconds(double count) const { return *this + TimeSpan::FromMilliseconds(count); }
    DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
    DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
    DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
    DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }
    /// A day that the new month lacks becomes its last.
    DateTime AddMonths(int count) const;
    DateTime AddYears(int count) const { return AddMonths(SaturatingMultiply(count, 12)); }

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
    constexpr bool operator==(DateTime other) const { return ticks == other.ticks; }
    constexpr std::strong_ordering operator<=>(DateTime other) const { return ticks <=> other.ticks; }

    /// The pattern's letters are y, M, d, H, h, m, s, f and t; names and AM/PM are English. Text in quotes or after a
    /// backslash is copied. No pattern means "yyyy-MM-dd HH:mm:ss".
    std::string ToString(std::string_view pattern = {}) const;

private:
    [[noreturn]] static void ThrowOutOfRange();

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{MaxTicks};
inline constexpr DateTime DateTime::UnixEpoch{621'355'968'000'000'000, DateTimeKind::Utc};
inline constexpr int64_t DateTime::EarliestUnixMs = (MinValue - UnixEpoch).Ticks() / TimeSpan::TicksPerMillisecond +
                                                    TimeSpan::TicksPerDay / TimeSpan::TicksPerMillisecond;
inline constexpr int64_t DateTime::LatestUnixMs = (MaxValue - UnixEpoch).Ticks() / TimeSpan::TicksPerMillisecond -
                                                  TimeSpan::TicksPerDay / TimeSpan::TicksPerMillisecond;

constexpr bool DateTime::CanHoldUnixMs(int64_t ms) { return ms >= EarliestUnixMs && ms <= LatestUnixMs; }

template <>
struct std::hash<DateTime> {
    size_t operator()(DateTime value) const { return static_cast<size_t>(value.Ticks()); }
};
