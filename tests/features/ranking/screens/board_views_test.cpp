/*
 * Drives the ranking board's views through templates loaded into the test page, and checks what a
 * player would see on them. The rank cell and the podium slot are each given several values in
 * turn on one instance, so what an earlier value left behind would show up in a later check. The
 * list is bound first to a page without rows, then to the same pages once filled. The reward rows
 * need no view: their highlight is read straight from the data object. Where a view is on screen,
 * the tests step the app between setting a value and reading its nodes.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "features/ranking/screens/list/info_view.h"
#include "features/ranking/screens/list/item_list_view.h"
#include "features/ranking/screens/list/top3_view.h"
#include "features/ranking/screens/rewards/rank_reward_list_view.h"
#include "tests/support/app_test.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Ranking {
namespace {

using Board::InfoView;
using Board::ItemView;
using Board::ItemView_Top3;
using Extension::Lumo3D::UI::IndexedImage;

class BoardViewsTest : public AppTest {
protected:
    // The path must name an existing node, since the result of Find is used unchecked. Activity is
    // read through the hierarchy, so a node under a hidden parent counts as not shown.
    static bool Shown(const Handle<Engine::Node>& root, const std::string& path) {
        return root->Find(path)->IsActiveInHierarchy();
    }
    static std::string TextAt(const Handle<Engine::Node>& root, const std::string& path) {
        return root->Find(path)->GetComponent<Engine::Text>()->GetText();
    }
};

TEST_F(BoardViewsTest, ARecycledRankCellShowsOnlyTheFormItIsGiven) {
    Start();
    const Handle<InfoView> info = Load<InfoView>(R"(<Use template="ranking/board/info"/>)", PageRoot());
    const Handle<Engine::Node> root = info->GetNode();
    const UILocale::Data share = UILocale::Data::Formatted(std::string("{0}%"), 15);
    // The text and the medal index are compared only when that form is expected, so "" and -1 in
    // the cases mean "not looked at".
    struct Case {
        double rank;
        bool asShare;
        bool medal, number, percent;
        std::string text;
        int medalIndex;
    };
    // Each case follows the one before in the same cell, as rows do when the list recycles them.
    for (const Case& c : {Case{4, false, false, true, false, "4", -1}, Case{3, false, true, false, false, "", 2},
                          Case{0.15, true, false, false, true, "", -1}, Case{1, false, true, false, false, "", 0},
                          Case{0.15, true, false, false, true, "", -1}, Case{0, false, false, true, false, "없음", -1},
                          Case{-1, true, false, true, false, "없음", -1}, Case{57, false, false, true, false, "57", -1}}) {
        if (c.asShare) info->SetView(share, c.rank, 2);
        else info->SetView(c.rank, false, 0);
        Step();
        EXPECT_EQ(Shown(root, "medal"), c.medal) << c.rank;
        EXPECT_EQ(Shown(root, "number"), c.number) << c.rank;
        EXPECT_EQ(Shown(root, "percent"), c.percent) << c.rank;
        if (c.number) EXPECT_EQ(TextAt(root, "number"), c.text) << c.rank;
        if (c.medal) EXPECT_EQ(root->Find("medal")->GetComponent<IndexedImage>()->Index(), c.medalIndex) << c.rank;
        // The trend mark shows for states above 0 only: the share forms here give 2, the others 0.
        EXPECT_EQ(Shown(root, "mark"), c.asShare) << c.rank;
    }
}

TEST_F(BoardViewsTest, AnEmptiedPodiumSlotOpensNobody) {
    Start();
    const Handle<ItemView_Top3> slot = Load<ItemView_Top3>(R"(<Use template="ranking/board/podium_player"/>)", PageRoot());
    // Starts at -2 because neither the bound player's code, 42, nor the emptied slot's code, -1,
    // equals it. A call with either one would therefore be noticed at the end.
    int64_t opened = -2;
    slot->BindEvent(ItemView_Top3::Event::Touch_PlayerInfo, [&opened](int64_t code) { opened = code; });
    const auto row = MakeRef<ItemView::ViewData>();
    row->Code = 42;
    row->NickName = "별빛소나타";
    row->Grade = 26;
    row->Point = 3;
    row->SetRank(1);
    slot->SetView(row);
    Step();
    EXPECT_EQ(slot->Code(), 42);
    EXPECT_EQ(TextAt(slot->GetNode(), "profile/nick"), "별빛소나타");
    // A null row resets the slot: its code falls back to -1, the nickname to "-", and the grade is
    // hidden.
    slot->SetView(nullptr);
    Step();
    EXPECT_EQ(slot->Code(), -1);
    EXPECT_EQ(TextAt(slot->GetNode(), "profile/nick"), "-");
    EXPECT_FALSE(Shown(slot->GetNode(), "grade"));
    game.Tap("podiumPlayer");
    Step();
    EXPECT_EQ(opened, -2);
}

TEST_F(BoardViewsTest, ABoardScrollsOnlyWithRowsAndAnswersAWayBackToTheTopFromTheTopAtOnce) {
    Start();
    const Handle<Board::ItemListView> board = Load<Board::ItemListView>(R"(
        <Use template="kit/list" name="board" size="984 900">
          <Ranking.Board.ItemListView scroller="." cellViewPrefab="@ranking/board/player_row" onTheAnvilPanel="empty"/>
          <Node name="empty" stretch="all"/>
        </Use>)", PageRoot());
    const auto pages = MakeRef<ItemView::RankData>();
    pages->Add(MakeRef<ItemView::PageData>(0));
    board->SetView(pages);
    board->SetScrollEnable(true);
    // A list of pages without rows is empty, and does not scroll.
    EXPECT_TRUE(board->IsEmptyData());
    EXPECT_FALSE(board->IsScrollEnabled());
    // Ranks 4 to 29 make the 26 rows counted below, and the null page added after them must not
    // change that total.
    for (int rank = 4; rank < 30; ++rank) {
        const auto row = MakeRef<ItemView::ViewData>();
        row->Code = rank;
        row->SetRank(rank);
        (*pages)[0]->Add(row);
    }
    // A page that is missing counts for nothing.
    pages->Add(nullptr);
    board->SetView(pages);
    board->SetScrollEnable(true);
    Step(2);
    EXPECT_FALSE(board->IsEmptyData());
    EXPECT_TRUE(board->IsScrollEnabled());
    EXPECT_EQ(pages->TotalCount(), 26);
    int answered = 0;
    board->FocusingTop([&answered] { ++answered; });
    // No step runs between the call and this check, so a list already at the top has to answer
    // inside FocusingTop itself.
    EXPECT_EQ(answered, 1);
    struct Case {
        float position, visible, seconds;
    };
    // The figures fit half a second per visible length, up to 1.5 seconds: 1500 over 1000 gives
    // 0.75, while 6000 over 1000 would give 3 and is held at 1.5. A negative position counts by
    // its size, so -3000 also gives 1.5.
    for (const Case& c : {Case{6000, 1000, 1.5f}, Case{1500, 1000, 0.75f}, Case{-3000, 1000, 1.5f}}) {
        EXPECT_FLOAT_EQ(Board::ItemListView::FocusingTime(c.position, c.visible), c.seconds) << c.position;
    }
}

TEST_F(BoardViewsTest, RewardRowsLightThePlayersBandOrGradeOnly) {
    using Common::RankRewardViewData;
    struct Case {
        bool isGrade;
        int grade, rankMin, rankMax;
        double rank;
        int playerGrade;
        bool lit;
    };
    // A rankMax of -1 leaves the band open upwards, so 11..-1 takes in both 11 and 2000000 but not
    // 10. A share such as 0.2 falls outside 11..100. A grade row lights for its own grade, 12, and
    // stays dark for a player at rank 57 with grade 3.
    for (const Case& c : {Case{false, -1, 11, -1, 11, 0, true}, Case{false, -1, 11, -1, 2000000, 0, true},
                          Case{false, -1, 11, -1, 10, 0, false}, Case{false, -1, 11, 100, 0.2, 0, false},
                          Case{true, 12, -1, -1, 12, 12, true}, Case{true, 12, -1, -1, 57, 3, false}}) {
        RankRewardViewData row;
        row.IsGrade = c.isGrade;
        row.Grade = c.grade;
        row.RankMin = c.rankMin;
        row.RankMax = c.rankMax;
        // Each row takes only its own kind of highlight.
        row.SetHighLightRank(c.rank);
        // Runs after the rank call, so a rank row at 11 stays lit only if this call, with grade 0,
        // leaves its flag alone.
        row.SetHighLightGrade(c.playerGrade);
        EXPECT_EQ(row.IsHighLight, c.lit) << c.rankMin << ".." << c.rankMax << " " << c.rank << " " << c.grade;
    }
}

}
}
