#include <gtest/gtest.h>

#include "features/player/model/user_item.h"
#include "features/season/screens/concert/radadudir_concert.h"
#include "features/season/screens/concert/radadudir_rank_helper.h"
#include "features/season/screens/concert/result/radadudir_concert_result.h"
#include "tests/features/season/season_fixture.h"

namespace Program::Model::Service::Content {
namespace {

using Presents::RadadudirConcertResult;
using Presents::Helper::RadadudirRankHelper;
using View::Pop::Content::Common::RankChangePopViewData;

class ConcertScreensTest : public SeasonTest {
protected:
    /// A row of the first page of the running concert season's board.
    Ref<RadadudirStatistics> Row(int64_t owner, const std::string& nickname, int rank) {
        const auto entity = MakeRef<Domain::Entity::RadadudirStatisticsEntity>();
        entity->ranker = MakeRef<Domain::Entity::UserManifestEntity>();
        entity->ranker->owner = owner;
        entity->ranker->nickname = nickname;
        entity->seasonId = SeasonSheets::FirstConcert;
        entity->score = 100000 - rank;
        const auto row = MakeRef<RadadudirStatistics>(nullptr);
        row->Init(entity, 0, rank - 1);
        return row;
    }
};

TEST_F(ConcertScreensTest, ARankChangeShowsForAnEntryOrAClimbIntoTheTopAndAShareCountsAsNoPlace) {
    NewSeasonPlayer("무대위");
    const int64_t me = UserItem::MyUserId();
    const List<Ref<RadadudirStatistics>> around{Row(me + 1, "위", 4), Row(me, "무대", 5), Row(me + 2, "아래", 6)};
    struct Case {
        int32_t oldRank, topCondition;
        bool shows;
        int32_t shownOld;
    };
    // 0 is what a share of the field (0.02 and the like) becomes as a whole place.
    for (const Case& c : {Case{-1, 1000, true, -1}, Case{0, 1000, true, -1}, Case{9, 1000, true, 9}, Case{5, 1000, false, 0},
                          Case{3, 1000, false, 0}, Case{-1, 4, false, 0}}) {
        const auto data = MakeRef<RankChangePopViewData>();
        EXPECT_EQ(RadadudirConcertResult::CreateRankChange(around, c.oldRank, c.topCondition, nullptr, *data), c.shows)
            << c.oldRank << " within " << c.topCondition;
        if (!c.shows) continue;
        EXPECT_EQ(data->OldRanking, c.shownOld) << c.oldRank;
        EXPECT_EQ(data->Ranking, 5);
        ASSERT_TRUE(data->TopRanker && data->SubRanker && data->Self);
        EXPECT_EQ(data->TopRanker->UserName, "위");
        EXPECT_EQ(data->SubRanker->Rank, 6);
        EXPECT_FALSE(data->IsBottom);
    }

    // The player at the top has nobody above, and two counted rows make the bottom of the board.
    const List<Ref<RadadudirStatistics>> first{Row(me, "무대", 1), nullptr, Row(me + 1, "둘째", 2)};
    const auto data = MakeRef<RankChangePopViewData>();
    ASSERT_TRUE(RadadudirConcertResult::CreateRankChange(first, -1, 1000, nullptr, *data));
    EXPECT_FALSE(data->TopRanker);
    ASSERT_TRUE(data->SubRanker);
    EXPECT_EQ(data->SubRanker->UserName, "둘째");
    EXPECT_TRUE(data->IsBottom);

    // Without the player's own row there is nothing to show.
    EXPECT_FALSE(RadadudirConcertResult::CreateRankChange({Row(me + 1, "위", 4)}, -1, 1000, nullptr, *data));
}

TEST_F(ConcertScreensTest, BoardRowsShadeByTheirPlaceAndKeepTheClubTheyAreGiven) {
    NewSeasonPlayer("줄서기");
    struct Case {
        double rank;
        bool odd;
    };
    for (const Case& c : {Case{7, true}, Case{8, false}, Case{-1, false}, Case{0.02, false}, Case{1, true}}) {
        EXPECT_EQ(RadadudirRankHelper::CreateRow(3, false, "별", "모임", c.rank, 10, 1)->IsOdd, c.odd) << c.rank;
    }
    const auto row = RadadudirRankHelper::CreateRow(3, true, "별", "모임", 7, 1200, 2);
    EXPECT_TRUE(row->IsMine());
    EXPECT_EQ(row->TotalScore, 1200);
    EXPECT_EQ(row->State, 2);
    EXPECT_EQ(row->CommunityName.GetString(), "모임");
}

TEST_F(ConcertScreensTest, ARefusedBoardReadMeetsTheModelsOwnDialogAndAnswersNobody) {
    NewSeasonPlayer("거절당함");
    server.Faults().Refuse("Radadudir/getRanking", -1801, 1);
    const auto answered = std::make_shared<bool>(false);
    Radadudir::GetList(0, [answered](int, Ref<RadadudirStatistics::Items>) { *answered = true; });
    EXPECT_TRUE(FramesUntil([this] { return !host->dialogs.IsEmpty(); }));
    // The board's helper hears nothing, so the concert page's own error does not come on top of this one.
    EXPECT_FALSE(*answered);
}

// The briefing says what a deck lacks before its start refuses it: every card of the family, since no slot stands
// empty; then to change cards, to meet more of the family (counting only the cells that may share a deck and naming
// where the missing ones are met), or that the family's cells cannot make a deck yet. The stage goes by its mode card's
// name and the cells by their family's, which differ for the judgement cells.
TEST(ConcertDeckNeedTest, TheBriefingSaysWhatTheDeckLacksForTheMode) {
    using Presents::RadadudirConcert;
    struct Case {
        const char* stage;
        const char* family;
        int unfit, standing, reachable;
        List<std::string> toMeet;
        std::string text;
    };
    const List<std::string> twoToMeet{"몽글이: 2장에서 만날 수 있어요", "햇살곰: 3장에서 만날 수 있어요"};
    const std::string health = "체력 무대에는 덱의 셀 4장이 모두 체력 무리여야 해요.\n";
    const std::vector<Case> cases{
        // No card of another family: the start takes the deck, whatever the player could still meet.
        {"체력 무대", "체력", 0, 4, 4, {}, ""},
        {"체력 무대", "체력", 0, 1, 3, {}, ""},
        {"체력 무대", "체력", 3, 2, 4, twoToMeet,
         health + "함께할 수 있는 체력 셀은 지금 2장이라 2장을 더 만나야 해요.\n"
                  "몽글이: 2장에서 만날 수 있어요\n햇살곰: 3장에서 만날 수 있어요"},
        {"체력 무대", "체력", 3, 3, 4, twoToMeet,
         health + "함께할 수 있는 체력 셀은 지금 3장이라 1장을 더 만나야 해요.\n몽글이: 2장에서 만날 수 있어요"},
        {"체력 무대", "체력", 4, 0, 4, {}, health + "함께할 수 있는 체력 셀은 지금 0장이라 4장을 더 만나야 해요."},
        {"변환 무대", "변환", 2, 4, 4, {},
         "변환 무대에는 덱의 셀 4장이 모두 변환 무리여야 해요.\n덱의 카드를 눌러 2장을 변환 무리 셀로 바꿔 주세요.\n"
         "다른 덱 탭에 꾸미면 지금 덱은 그대로 남아요."},
        // Four cells of the family in three skill groups: no card to press and nothing to meet makes the deck.
        {"변환 무대", "변환", 2, 2, 3, {"마법솜: 셀 합성으로만 만날 수 있어요"},
         "변환 무대에는 덱의 셀 4장이 모두 변환 무리여야 해요.\n스킬이 겹치지 않는 변환 셀은 3장뿐이라 아직 시작할 수 없어요."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RadadudirConcert::DeckNeedText(c.stage, c.family, c.unfit, 4, c.standing, c.reachable, c.toMeet), c.text)
            << c.stage << ": " << c.unfit << " unfit, " << c.standing << " standing, " << c.reachable << " reachable";
    }
}

}
}
