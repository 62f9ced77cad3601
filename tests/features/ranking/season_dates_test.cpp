/*
 * Checks how a pattern of seasons is repeated until it covers a horizon, and how that horizon is
 * worked out from a moment in milliseconds.
 */
#include <gtest/gtest.h>

#include "pack/sheets/season_dates.h"

namespace Pack::Sheets::SeasonDates {

namespace {

constexpr int64_t Day = 24LL * 60 * 60 * 1000;

// Builds a season from its length in days; 0 days makes it end at the moment it starts.
Json Season(int64_t code, int64_t start, int64_t days) {
    return Json::Object({{"code", code}, {"startAt", start}, {"endAt", start + days * Day}, {"imageBanner", "a.p"}});
}

TEST(SeasonDatesTest, ThePatternRepeatsBackToBackUntilTheHorizon) {
    const Json pattern = Json::Array({Season(1, 0, 28), Season(2, 28 * Day, 14)});
    const Json run = Repeat(pattern, 100 * Day);
    // 0-28, 28-42 given; then 42-70, 70-84, 84-112 made.
    ASSERT_EQ(run.Count(), 5);
    for (int index = 1; index < run.Count(); ++index) {
        EXPECT_EQ(run[index]["startAt"].As<int64_t>(), run[index - 1]["endAt"].As<int64_t>()) << index;
        // Made seasons carry the numbering on, so the copies of 1 and 2 become 3, 4 and then 5.
        EXPECT_EQ(run[index]["code"].As<int64_t>(), index + 1);
    }
    EXPECT_EQ(run[2]["endAt"].As<int64_t>() - run[2]["startAt"].As<int64_t>(), 28 * Day);
    EXPECT_EQ(run[3]["endAt"].As<int64_t>() - run[3]["startAt"].As<int64_t>(), 14 * Day);
    EXPECT_EQ(run[4]["imageBanner"].As<std::string>(), "a.p");
    // The last season is kept whole and may pass the horizon: it ends on day 112, not 100.
    EXPECT_GE(run[4]["endAt"].As<int64_t>(), 100 * Day);
}

TEST(SeasonDatesTest, TheHorizonIsTheNewYearThreeYearsOnAndABackwardSeasonIsRefused) {
    // 2026-12-28 and 2026-01-01 both run to 2029-01-01.
    EXPECT_EQ(HorizonMs(1798416000000), 1861920000000);
    EXPECT_EQ(HorizonMs(1767225600000), 1861920000000);
    EXPECT_EQ(Repeat(Json::Array(), 100 * Day).Count(), 0);
    // A season without length would never bring the end nearer to the horizon, so it is refused
    // with an exception.
    EXPECT_THROW(Repeat(Json::Array({Season(1, 10 * Day, 0)}), 100 * Day), std::invalid_argument);
}

}

}
