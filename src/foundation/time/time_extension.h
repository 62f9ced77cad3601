#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/time/date_time.h"

/// Between the server's time stamps and dates. The epoch is 09:00 marked as UTC, on purpose: a Unix time stamp then
/// gives a date that shows Korean wall-clock time, and every date that the game shows, compares or saves is of that
/// kind.
namespace Extension::TimeExtension {

inline constexpr DateTime UnixBaseTime{DateTime::UnixEpoch.Ticks() + 9 * TimeSpan::TicksPerHour, DateTimeKind::Utc};

/// The epoch of every conversion here. The server clock moves it when it learns the server's offset. Main thread.
inline DateTime BaseTime = UnixBaseTime;

constexpr int64_t DateTimeTickToSec(int64_t tick) { return tick / TimeSpan::TicksPerSecond; }
constexpr int64_t DateTimeTickToMs(int64_t tick) { return tick / TimeSpan::TicksPerMillisecond; }
constexpr int64_t DateTimeTickToUs(int64_t tick) { return tick / 10; }
constexpr int64_t SecToDateTimeTick(int64_t sec) { return SaturatingMultiply(sec, TimeSpan::TicksPerSecond); }
constexpr int64_t MsToDateTimeTick(int64_t ms) { return SaturatingMultiply(ms, TimeSpan::TicksPerMillisecond); }
constexpr int64_t UsToDateTimeTick(int64_t us) { return SaturatingMultiply(us, 10); }

constexpr int64_t UsToMs(int64_t us) { return us / 1000; }
constexpr int64_t UsToSec(int64_t us) { return us / 1'000'000; }
constexpr int64_t MsToSec(int64_t ms) { return ms / 1000; }
constexpr int64_t MsToUs(int64_t ms) { return SaturatingMultiply(ms, 1000); }
constexpr int64_t SecToUs(int64_t sec) { return SaturatingMultiply(sec, 1'000'000); }
constexpr int64_t SecToMs(int64_t sec) { return SaturatingMultiply(sec, 1000); }

inline constexpr int64_t MinMs = 0;
inline constexpr int64_t MaxMs = DateTimeTickToMs((DateTime::MaxValue - UnixBaseTime).Ticks());
inline constexpr DateTime MinDate = UnixBaseTime;
inline constexpr DateTime MaxDate{UnixBaseTime.Ticks() + MsToDateTimeTick(MaxMs), DateTimeKind::Utc};

int64_t DateTimeToUnixTimeSec(DateTime date);
int64_t DateTimeToUnixTimeMs(DateTime date);
int64_t DateTimeToUnixTimeUs(DateTime date);

/// These throw ArgumentOutOfRangeException for a count outside the years 1 to 9999.
DateTime SecToDateTime(int64_t sec);
DateTime MsToDateTime(int64_t ms);
DateTime UsToDateTime(int64_t us);

/// Fills {0}, {1} and {2} with the year, month and day of a number such as 20240315.
std::string ToDateString(int32_t dateNum, std::string_view format);

/// An empty text gives DateTime::MinValue; one that does not match throws FormatException.
DateTime ToDate(std::string_view text, std::string_view format);
/// For "2024-03-15 07:05:09".
DateTime ToDateFromDashStyle120(std::string_view text);

}
