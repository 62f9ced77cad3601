/*
 * Checks the client side of ranked play against the fixture's sheets: records, grade names, place
 * rewards, the choice of season and balance, and the cache of an unfinished match. Records are
 * built straight from a status entity, so a test can begin at a chosen grade without playing up to
 * it. A match on such a record goes through CompleteGame, AddPoint and UpdatePoint in that order.
 */
#include <gtest/gtest.h>

#include "tests/features/ranking/rank_fixture.h"

namespace Program::Model::Service::Content {

namespace {

using Domain::Entity::RankStatusEntity;
using Domain::Type::FamilyType;
using Domain::Type::MatchResultType;
using Domain::Type::RankModeType;

// A positive streak counts wins in a row and a negative one losses, so -2 is two losses.
Ref<Rank> Record(int32_t grade, int32_t point, int32_t streak = 0) {
    RankStatusEntity status;
    status.seasonId = RankSheets::FirstSeason;
    status.grade = grade;
    status.point = point;
    status.streakResult = streak;
    return MakeRef<Rank>(status);
}

/// Plays the outcomes on the record, adding the points after each; gives the points that each one was worth.
List<int32_t> Play(Rank& record, std::initializer_list<MatchResultType> outcomes) {
    List<int32_t> worth;
    for (const MatchResultType outcome : outcomes) {
        record.CompleteGame(outcome, nullptr);
        // Read between the other two calls: CompleteGame settles what the match is worth, and
        // UpdatePoint then takes it into grade and points.
        worth.Add(record.AddPoint());
        record.UpdatePoint();
    }
    return worth;
}

TEST_F(RankTest, TheRecordCountsStreaksAndPointsAndKeepsTheGradeInRange) {
    NewRankedPlayer("기록");
    const auto low = Record(10, 0);
    low->CompleteGame(MatchResultType::LOSE, nullptr);
    // The loss is worth -1, but with no points left it takes nothing, and the grade does not drop
    // either.
    EXPECT_EQ(low->AddPoint(), -1);
    EXPECT_FALSE(low->HasAlterPoint()); // a loss at 0 points shows nothing
    low->UpdatePoint();
    EXPECT_EQ(low->Grade(), 10);
    EXPECT_EQ(low->Point(), 0);

    // At the top grade a loss costs no points, yet it still turns the run of two wins into a
    // streak of -1.
    const auto top = Record(26, 4, 2);
    top->CompleteGame(MatchResultType::LOSE, nullptr);
    EXPECT_EQ(top->AddPoint(), 0);
    EXPECT_EQ(top->StreakResult(), -1);

    const auto streak = Record(3, 0, -2);
    // The wins bring the streak from -2 to 1, 2 and 3; the third meets the condition of 3 and is
    // worth 2.
    EXPECT_EQ(Play(*streak, {MatchResultType::WIN, MatchResultType::WIN, MatchResultType::WIN}),
              (List<int32_t>{1, 1, 2}));
    // The loss ends the run, so the win after it earns one point again and not the bonus.
    EXPECT_EQ(Play(*streak, {MatchResultType::DRAW, MatchResultType::LOSE, MatchResultType::WIN}),
              (List<int32_t>{0, -1, 1}));
    EXPECT_EQ(streak->StreakResult(), 1);

    // The bonus at grade 25 with two points: the top grade, with the rest as points.
    const auto nearTop = Record(25, 2, 5);
    // The streak goes from 5 to 6, so the win is worth 2. Of the 2 + 2 = 4 points, three make
    // grade 26 and one stays.
    Play(*nearTop, {MatchResultType::WIN});
    EXPECT_EQ(nearTop->Grade(), 26);
    EXPECT_EQ(nearTop->Point(), 1);
}

TEST_F(RankTest, AServerGradeBelowZeroIsNotPlayedYet) {
    NewRankedPlayer("미참여");
    struct Case {
        int32_t server, grade;
        bool participated;
    };
    // A grade not played yet comes as its negative, -5 for grade 5. Zero has no negative, so -1
    // stands for grade 0.
    for (const Case& c : {Case{-1, 0, false}, Case{-5, 5, false}, Case{0, 0, true}}) {
        const auto record = Record(c.server, 0);
        EXPECT_EQ(record->Grade(), c.grade) << c.server;
        EXPECT_EQ(record->IsParticipated(), c.participated) << c.server;
        EXPECT_TRUE(record->Mode());
    }
}

TEST_F(RankTest, GradesHaveTiersAndNames) {
    struct Case {
        int32_t grade, tier;
        Domain::TextId name;
    };
    // Grade 0 and grade 26 are tiers of their own, with five grades to each tier between them: 1
    // to 5 are tier 1, 21 to 25 tier 5. The name's id is 80000100 plus the grade.
    for (const Case& c : {Case{0, 0, 80000100}, Case{1, 1, 80000101}, Case{5, 1, 80000105}, Case{6, 2, 80000106},
                          Case{21, 5, 80000121}, Case{25, 5, 80000125}, Case{26, 6, 80000126}}) {
        EXPECT_EQ(Rank::GetTierByGrade(c.grade), c.tier) << c.grade;
        EXPECT_EQ(Rank::GetGradeLocaleCodes(c.grade), c.name) << c.grade;
    }
    // Outside 0 to 26 there is no name, and the caller gets -1 where a text id would be.
    EXPECT_EQ(Rank::GetGradeLocaleCodes(27), -1);
    EXPECT_EQ(Rank::GetGradeLocaleCodes(-1), -1);
    EXPECT_EQ(Rank::ConvertViewGrade(26), 0);
}

TEST_F(RankTest, PlaceRewardsAreFoundByBand) {
    struct Case {
        int32_t place;
        int64_t code;
    };
    // Place 11 lies past the last band and place 0 before the first. Both give a null band,
    // written here as -1.
    for (const Case& c : {Case{1, 1}, Case{3, 2}, Case{7, 3}, Case{11, -1}, Case{0, -1}}) {
        const Ref<RankModeReward> band = RankModeReward::GetDataAtRank(c.place);
        EXPECT_EQ(band ? band->Code() : -1, c.code) << c.place;
    }
    // The last place of the last band, so it follows the sheet.
    EXPECT_EQ(Rank::TopRankCondition(), 10);
    EXPECT_EQ(RankModeGradeReward::DataCount(), 27);
    // The sheet row fills in no sticker, which reads as -1 and not as 0.
    EXPECT_EQ(RankModeGradeReward::GetDataAtIndex(0)->StickerQuantity(), -1);
    ASSERT_TRUE(RankModeReward::GetDataAtIndex(0)->Rewards());
    EXPECT_EQ(RankModeReward::GetDataAtIndex(0)->Rewards()->Count(), 1);
}

TEST_F(RankTest, TheSeasonAndBalanceOfNowFollowTheGameClock) {
    NewRankedPlayer("시계");
    ASSERT_TRUE(RankMode::CalculateCurrentData());
    EXPECT_EQ(RankMode::CalculateCurrentData()->Code(), RankSheets::FirstSeason);
    EXPECT_EQ(RankMode::CalculateNextData()->Code(), RankSheets::SecondSeason);
    EXPECT_EQ(Rank::NextSeasonStartAt(), RankMode::GetData(RankSheets::SecondSeason)->StartAt());

    const Ref<RankMode> first = RankMode::GetData(RankSheets::FirstSeason);
    first->Set();
    ASSERT_EQ(first->BalanceGroups().Count(), 2);
    EXPECT_EQ(first->OnGoingBalanceGroup(), first->BalanceGroups()[0]);
    // The sheet gives the second period seven days, but it is cut at the season's end.
    EXPECT_EQ(first->BalanceGroups()[1]->EndAt, first->EndAt());
    // Items are looked up by grade, so 27 is one past the end and gives null, while 26 finds code
    // 1000 + 26.
    EXPECT_FALSE(first->BalanceGroups()[0]->Item(27));
    EXPECT_EQ(first->BalanceGroups()[0]->Item(26)->Code(), 1026);
    EXPECT_EQ(Rank::OnGoingData()->GetMusicIndex(502), 1);
    EXPECT_EQ(Rank::OnGoingData()->GetMusicIndex(999), -1);

    const Ref<RankModeBalance> balance = first->GetOnGoingBalance(5);
    EXPECT_EQ(balance->AppearFamilySet(), (List<FamilyType>{FamilyType::Health, FamilyType::Convert}));
    EXPECT_DOUBLE_EQ(balance->GetFamilyProb(FamilyType::Convert), 0.5);
    struct Case {
        int64_t code;
        RankModeType mode;
    };
    // The mode follows from the thousands of the code, so it changes between 2999 and 3000.
    for (const Case& c : {Case{1005, RankModeType::Health}, Case{2999, RankModeType::Score},
                          Case{3000, RankModeType::Convert}, Case{4010, RankModeType::Lucky}}) {
        EXPECT_EQ(RankModeBalance::ModeOf(c.code), c.mode) << c.code;
    }

    // The seasons end 6 and 13 days after the test begins, so thirty days leave neither a current
    // nor a next one.
    Advance(TimeSpan::FromDays(30));
    EXPECT_FALSE(RankMode::CalculateCurrentData());
    EXPECT_FALSE(RankMode::CalculateNextData());
}

TEST_F(RankTest, TheCacheFileKeepsTheUnfinishedMatch) {
    NewRankedPlayer("캐시");
    Rank::Cache().SetSession(RankSheets::FirstSeason, 77);
    Rank::Cache().SetIsFirstEnter(false);
    Rank::LocalCache reread;
    // A second cache object can only know what is in the file. Nothing here asks for a save, so
    // the setters must have written it themselves.
    reread.Load();
    EXPECT_EQ(reread.GetSessionId(RankSheets::FirstSeason), 77);
    // The session belongs to its season; asked for another one, the cache answers -1.
    EXPECT_EQ(reread.GetSessionId(RankSheets::SecondSeason), -1);
    EXPECT_FALSE(reread.IsFirstEnter());
}

}

}
