/*
 * Checks time stamps, terms and timers without waiting for real time. Time stamps are milliseconds
 * since 1970 and are shown in Korean time, nine hours ahead of UTC. The timers read a clock
 * function that the tests supply, and they take over a new time when Update is called.
 */
#include <gtest/gtest.h>

#include "foundation/time/count_timing.h"
#include "foundation/time/dynamic_timer.h"
#include "foundation/time/term.h"
#include "foundation/time/time_extension.h"

namespace {

using namespace Extension;
using namespace Extension::TimeExtension;

TEST(TimeExtension, TimeStampsShowKoreanWallClockTime) {
    EXPECT_EQ(MsToDateTime(1609426800000), ToDateFromDashStyle120("2021-01-01 00:00:00"));
    // 15,000 ticks are 1.5 ms; the fraction is cut off towards zero, which gives -1 and not -2.
    EXPECT_EQ(DateTimeToUnixTimeMs(MinDate.AddTicks(-15'000)), -1);
    // Nine hours less than the last millisecond of the year 9999 in UTC, so that the shifted date
    // still fits.
    EXPECT_EQ(MaxMs, 253402268399999);
    EXPECT_EQ(MsToDateTime(MaxMs), MaxDate);
    EXPECT_THROW(MsToDateTime(MaxMs + 1), ArgumentOutOfRangeException);
    EXPECT_THROW(MsToDateTime(INT64_MIN), ArgumentOutOfRangeException);
    EXPECT_EQ(ToDateString(20240305, "{0}/{1:D2}/{2}"), "2024/03/5");
}

TEST(Term, IncludesItsBoundsAndIsOpenWhereOneIsMissing) {
    // Starts at 1000 ms, which is 09:00:01, moved by -60 seconds to 08:59:01. There is no end, so
    // the 60 has nothing to move.
    const Term term(1000, std::nullopt, -60, 60);
    EXPECT_TRUE(term.Contains(DateTime(1970, 1, 1, 8, 59, 1)));
    EXPECT_TRUE(term.IsFuture(DateTime(1970, 1, 1, 8, 59, 0)));
    EXPECT_TRUE(term.Contains(DateTime::MaxValue));
    EXPECT_FALSE(Term(std::nullopt, std::nullopt).IsValid());
    EXPECT_TRUE(Term(std::nullopt, 0).IsOld(MsToDateTime(1)));
    EXPECT_THROW(Term(0, MaxMs, 0, 1), ArgumentOutOfRangeException);
}

TEST(Timer, ClampsToItsDuration) {
    int64_t now = 0;
    Timer timer([&] { return now; }, 1000, 500);
    // Only the remaining time is clamped: at 900 the delta is -100 and at 1800 it is 800.
    for (const auto& [at, remain] : {std::pair{900, 500}, {1200, 300}, {1800, 0}}) {
        now = at;
        timer.Update();
        EXPECT_EQ(timer.GetDeltaMs(), at - 1000);
        EXPECT_EQ(timer.GetRemainMs(), remain);
    }
}

TEST(DynamicTimer, ResumesWhenTheLastPauseEndsAndCanBeMoved) {
    int64_t now = 5000;
    DynamicTimer timer([&] { return now; }, 50, 1000);
    timer.Play();
    now += 200;
    timer.Play();
    timer.SetPause(true, 0);
    // Pauses are held separately under their numbers, so releasing 0 does not resume the timer
    // while 63 is still held.
    timer.SetPause(true, 63);
    now += 300;
    timer.SetPause(false, 0);
    now += 300;
    timer.SetPause(false, 63);
    timer.Update();
    // The initial 50 plus the 200 that ran before the pause; the 600 spent paused and the second
    // Play add nothing.
    EXPECT_EQ(timer.GetDeltaMs(), 250);
    timer.SetProgress(0.5);
    EXPECT_EQ(timer.GetDeltaMs(), 500);
    timer.SetRemainMs(100);
    EXPECT_EQ(timer.GetDeltaMs(), 900);
    timer.Stop();
    EXPECT_EQ(timer.GetDeltaMs(), 0);
}

TEST(CountTiming, FiresOnMultiples) {
    // Counting starts from 2, so the first update reaches 3 and fires, and the fourth reaches 6.
    CountTiming timing(3, 2);
    for (const bool fires : {true, false, false, true}) EXPECT_EQ(timing.UpdateTiming(), fires);
    EXPECT_THROW(CountTiming(0).UpdateTiming(), DivideByZeroException);
}

}
