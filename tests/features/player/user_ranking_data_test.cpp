#include <gtest/gtest.h>

#include "features/player/model/records/user_ranking_data.h"
#include "features/player/model/records/user_raduv_data.h"
#include "tests/support/engine_test.h"

namespace Program::Model::Service::Content {

TEST(UserRankingData, TheBestPairIsOneThatWasReached) {
    struct Case {
        std::pair<int32_t, int32_t> best, reached, expected;
    };
    for (const Case& c : {
             Case{{5, 2}, {4, 3}, {5, 2}}, // a higher point at a lower grade is no better
             Case{{5, 2}, {5, 3}, {5, 3}},
             Case{{5, 2}, {6, 0}, {6, 0}},
             Case{{5, 2}, {5, 1}, {5, 2}},
         }) {
        UserRankingData data;
        data.SetBestGrade(c.best.first, c.best.second);
        data.SetBestGrade(c.reached.first, c.reached.second);
        EXPECT_EQ(std::pair(data.BestGrade(), data.BestPoint()), c.expected) << c.reached.first << "," << c.reached.second;
    }
}

TEST(UserRankingData, ThreePointsMakeAGradeUpToTheLimit) {
    struct Case {
        int32_t grade, point, add, expectedGrade, expectedPoint;
    };
    for (const Case& c : {Case{24, 2, 4, 26, 0}, Case{26, 2, 4, 26, 6}, Case{3, 1, -5, 3, 0}}) {
        UserRankingData data;
        data.SetGrade(c.grade, c.point, c.add);
        EXPECT_EQ(std::pair(data.Grade(), data.Point()), std::pair(c.expectedGrade, c.expectedPoint)) << c.grade;
        EXPECT_EQ(std::pair(data.BestGrade(), data.BestPoint()), std::pair(c.expectedGrade, c.expectedPoint));
    }
}

TEST(UserRankingData, RanksMarkTheirChangeAndBestRanksKeepPositionsAndSharesApart) {
    UserRankingData data;
    data.SetRank(10.0, 20);
    EXPECT_EQ(data.State(), UserRankingData::StateNew);
    data.SetRank(7.0, 20);
    EXPECT_EQ(data.State(), UserRankingData::StateUp);
    data.SetRank(7.0, 20);
    EXPECT_EQ(data.State(), UserRankingData::StateUp);
    data.SetRank(30.0, 20);
    EXPECT_EQ(std::pair(data.State(), data.Page()), std::pair(UserRankingData::StateDown, 1));

    struct Case {
        double stored, offered, expected;
    };
    for (const Case& c : {Case{0.05, 12, 0.05}, Case{12, 0.05, 12}, Case{12, 9, 9}, Case{0, 0.3, 0.3}, Case{0, -1, 0}}) {
        UserRankingData best;
        best.SetBestRank(c.stored);
        best.SetBestRank(c.offered);
        EXPECT_EQ(best.BestRank(), c.expected) << c.stored << " then " << c.offered;
    }
}

namespace {

/// A standing's points as the server gave them, which the device adds to.
class StandingPointsTest : public EngineTest {};

}

// The streaming mode's points hold 32 bits: a play's points and the neighbours' made-up points beside the player's stop
// at the ends, with a warning, instead of wrapping.
TEST_F(StandingPointsTest, StreamingPointsStopAtTheEndsOfWhatACountHolds) {
    constexpr int32_t Most = std::numeric_limits<int32_t>::max();
    constexpr int32_t Least = std::numeric_limits<int32_t>::min();
    Domain::Entity::UserManifestEntity manifest;
    manifest.raduvPoint = Most - 3;
    UserRaduvData mine;
    mine.Set(manifest);
    mine.AddPoint(3);
    EXPECT_EQ(TakeLog("OBTAINITEM:BEYOND_32_BITS:"), 0);
    mine.AddPoint(1);
    EXPECT_EQ(mine.Point(), Most);
    EXPECT_EQ(TakeLog("OBTAINITEM:BEYOND_32_BITS:"), 1);

    // Made up from the player's own points: above them and below them, within ten.
    for (int round = 0; round < 20; ++round) {
        UserRaduvData above, below;
        above.FillTopFakePointByPoint(Most);
        EXPECT_EQ(above.Point(), Most);
        below.FillSubFakePointByPoint(Least);
        EXPECT_EQ(below.Point(), Least);
    }
    TakeLog("OBTAINITEM:BEYOND_32_BITS:");
}

}
