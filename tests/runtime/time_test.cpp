/*
 * Checks calendar dates, time spans and the replaceable clock, mostly at their limits: leap days,
 * saturation at the ends of the range, and strict parsing. The clock test installs a virtual
 * source that every reading then follows.
 */
#include <gtest/gtest.h>

#include "runtime/exception.h"
#include "runtime/time/clock.h"

namespace {

TEST(DateTime, FollowsTheCalendar) {
    const DateTime leap(2024, 2, 29, 0, 7, 9);
    EXPECT_EQ(leap.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(leap.DayOfYear(), 60);
    // 2025 has no 29 February, so the day is clamped to the 28th.
    EXPECT_EQ(leap.AddYears(1), DateTime(2025, 2, 28, 0, 7, 9));
    EXPECT_EQ(leap.AddMilliseconds(45).ToString("ddd d MMMM yy h:mm:ss.fff tt 'day'"),
              "Thu 29 February 24 12:07:09.045 AM day");
    EXPECT_EQ(DateTime::MinValue.ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::MaxValue.ToString(), "9999-12-31 23:59:59");
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
}

TEST(DateTime, ArithmeticSaturates) {
    EXPECT_EQ(DateTime::MaxValue.AddDays(1), DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue.AddSeconds(-1e300), DateTime::MinValue);
    // Subtracting the most negative span moves forward, past the end of the range.
    EXPECT_EQ(DateTime::MinValue - TimeSpan::MinValue, DateTime::MaxValue);
    // A double still holds this count exactly, so the last millisecond must survive the
    // conversion.
    EXPECT_EQ(DateTime::UnixEpoch.AddMilliseconds(32503647600001.0).Millisecond(), 1);
}

TEST(DateTime, ParsesExactly) {
    EXPECT_EQ(DateTime::ParseExact("20190102 3:04.5", "yyyyMMdd H:mm.f"), DateTime(2019, 1, 2, 3, 4).AddSeconds(0.5));
    // One digit short, one too many, a day that does not exist, and separators the format lacks.
    for (const char* bad : {"", "2019012", "201901023", "20190230", "2019-1-2"}) {
        EXPECT_THROW(DateTime::ParseExact(bad, "yyyyMMdd"), FormatException) << bad;
    }
}

TEST(TimeSpan, WritesItsParts) {
    EXPECT_EQ((-TimeSpan(1, 2, 3, 4, 500)).ToString(), "-1.02:03:04.5000000");
    EXPECT_EQ(TimeSpan::FromMinutes(1.5).ToString("mm\\:ss"), "01:30");
}

TEST(Clock, OneSourceServesEveryReading) {
    const auto clock = VirtualClock::Install(DateTime(2024, 1, 1, 20));
    clock->Advance(TimeSpan::FromSeconds(2));
    // Local time is nine hours ahead of UTC: 20:00:02 becomes 05:00:02 the next day.
    EXPECT_EQ(Clock::LocalNow(), DateTime(2024, 1, 2, 5, 0, 2));
    EXPECT_EQ(Clock::ToUtc(Clock::LocalNow()), Clock::UtcNow());
    clock->SetUtcNow(DateTime::UnixEpoch);
    EXPECT_EQ(Clock::UnixMs(), 0);
    // Setting the date leaves elapsed time alone; only the two seconds from Advance count.
    EXPECT_EQ(Clock::ElapsedMs(), 2000);
    Clock::SetSource(nullptr);
    EXPECT_GT(Clock::UnixMs(), 0);
}

}
