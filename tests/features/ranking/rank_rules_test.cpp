/*
 * Checks the ranked rules on plain numbers, without a player, a server or a clock. They cover how
 * points become grades, what a win or a loss is worth, how streaks run, how an unplayed grade is
 * written, how a final place is given and how a season is cut into balance periods. The rules take
 * their input as arguments, so the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "features/ranking/model/rank_rules.h"

namespace Program::Model::Rules::RankGrade {

namespace {

TEST(RankGradeTest, PointsRaiseGradesBelowTheTopAndNeverPassIt) {
    struct Case {
        int32_t grade, point, add, wantGrade, wantPoint;
    };
    // Three points make a grade, and several can be gained at once: grade 5 with 1 + 5 = 6 points
    // becomes grade 7 with 0. At 26 the points only pile up: grade 24 with 2 + 9 = 11 spends six
    // on two grades and keeps 5. Points stop at 0 without costing a grade.
    for (const Case& c : {Case{10, 0, -1, 10, 0}, Case{4, 2, 1, 5, 0}, Case{5, 1, 5, 7, 0}, Case{25, 2, 1, 26, 0},
                          Case{26, 2, 1, 26, 3}, Case{25, 2, 4, 26, 3}, Case{24, 2, 9, 26, 5}, Case{26, 0, -1, 26, 0}}) {
        const Standing after = AddPoints(c.grade, c.point, c.add);
        EXPECT_EQ(after.grade, c.wantGrade) << c.grade << "+" << c.add;
        EXPECT_EQ(after.point, c.wantPoint) << c.grade << "+" << c.add;
    }
}

TEST(RankGradeTest, AWinEarnsTheBonusFromTheStreakOnlyWhenBothSettingsAreSet) {
    struct Case {
        int32_t streak, condition, bonus, want;
    };
    // The bonus replaces the single point and is not added to it: a streak of 3 gives 2, not 3. A
    // missing setting or a bonus of 0 falls back to one point, so a win is still worth something.
    for (const Case& c : {Case{3, 3, 2, 2}, Case{2, 3, 2, 1}, Case{5, 3, 2, 2}, Case{9, NotSet, 2, 1},
                          Case{9, 3, NotSet, 1}, Case{9, NotSet, NotSet, 1}, Case{9, 3, 0, 1}}) {
        EXPECT_EQ(WinPoints(c.streak, c.condition, c.bonus), c.want) << c.streak << " " << c.condition << " " << c.bonus;
    }
    EXPECT_EQ(LossPoints(25), -1);
    EXPECT_EQ(LossPoints(TopGrade), 0);
}

TEST(RankGradeTest, StreaksRestartAfterTheOtherOutcome) {
    // The other outcome starts a new count and does not step back towards zero: a win after four
    // losses gives 1, not -3.
    EXPECT_EQ(StreakAfter(-4, true), 1);
    EXPECT_EQ(StreakAfter(2, true), 3);
    EXPECT_EQ(StreakAfter(3, false), -1);
    EXPECT_EQ(StreakAfter(-1, false), -2);
    EXPECT_EQ(StreakAfter(0, false), -1);
}

TEST(RankGradeTest, ANegativeServerGradeMeansNotPlayedYet) {
    struct Case {
        int32_t server, grade;
        bool participated;
    };
    for (const Case& c : {Case{-1, 0, false}, Case{-5, 5, false}, Case{0, 0, true}, Case{12, 12, true}}) {
        EXPECT_EQ(GradeOf(c.server), c.grade) << c.server;
        EXPECT_EQ(IsParticipated(c.server), c.participated) << c.server;
    }
    for (const int32_t grade : {0, 2, 5, 26}) EXPECT_EQ(GradeOf(NotPlayedGrade(grade)), grade);
    for (const int32_t grade : {0, 1, 5, 26}) EXPECT_FALSE(IsParticipated(NotPlayedGrade(grade)));
}

TEST(RankGradeTest, FinalRankKeepsTopPlacesAndGivesSharesBelowOne) {
    // Place 100 is still within the limit and stays a position. Place 101 becomes the share 101 /
    // 5000 = 0.0202, so a value of 1 or more is a place and one between 0 and 1 a share.
    EXPECT_EQ(FinalRank(100, 5000, 100), 100);
    EXPECT_DOUBLE_EQ(FinalRank(101, 5000, 100), 0.0202);
    EXPECT_EQ(FinalRank(-1, 5000, 100), -1);
    EXPECT_EQ(FinalRank(0, 5000, 100), -1);
    // The last entrant: a share of 1.0 would read as first place.
    EXPECT_LT(FinalRank(5000, 5000, 100), 1.0);
    EXPECT_GT(FinalRank(5000, 5000, 100), 0.99);
    // A place beyond the number of entrants, 6000 / 5000 = 1.2, is held below 1 as well.
    EXPECT_LT(FinalRank(6000, 5000, 100), 1.0);
    // No entrants: unranked, not a division by zero.
    EXPECT_EQ(FinalRank(101, 0, 100), -1);
}

TEST(RankGradeTest, BalancePeriodsFollowTheDaysAndTheLastRunsToTheSeasonsEnd) {
    constexpr int64_t Day = 24LL * 60 * 60 * 1000;
    Domain::Asset::RankModeData season;
    season.startAt = 0;
    season.endAt = 28 * Day;
    season.balance1 = {1};
    season.balancePeriodDays1 = 7;
    season.balance2 = {2};
    season.balancePeriodDays2 = 7;
    season.balance3 = {3};
    season.balancePeriodDays3 = 14;
    // The periods follow one another: days 0 to 7, 7 to 14 and 14 to 28.
    auto periods = BalancePeriods(season);
    ASSERT_EQ(periods.size(), 3u);
    EXPECT_EQ(periods[1].start, 7 * Day);
    EXPECT_EQ(periods[1].end, 14 * Day);
    EXPECT_EQ(periods[2].end, 28 * Day);

    // The third period has days but no codes, so the second is now the last. It runs from day 7 to
    // the season's end at day 21 and does not stop at day 14.
    season.endAt = 21 * Day;
    season.balance3 = {};
    periods = BalancePeriods(season);
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[1].end, 21 * Day);

    // Codes without days make no period and do not move the start; days without codes move it.
    season.balance1 = {};
    season.balancePeriodDays2 = std::nullopt;
    season.balance3 = {3};
    periods = BalancePeriods(season);
    // The first entry's seven days move the start although it has no codes, the second has no days
    // and adds nothing, and the third therefore begins at day 7.
    ASSERT_EQ(periods.size(), 1u);
    EXPECT_EQ(periods[0].start, 7 * Day);
    EXPECT_EQ((*periods[0].codes)[0], 3);
}

}

}
