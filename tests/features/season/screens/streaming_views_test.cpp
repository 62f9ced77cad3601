/*
 * Loads the season's views from templates or short inline markup into a running app, hands them
 * data and checks what their nodes then show. A test calls Start before it loads anything under
 * PageRoot, and Step where drawing, layout or input has to catch up. Texts and visibility are read
 * by node path, so the paths here are tied to the node names in the templates. Events are gathered
 * in shared lists that the bound callbacks hold on to.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/season/screens/briefing/briefing_views.h"
#include "features/season/screens/popups/raduv_ranker_view.h"
#include "features/season/screens/result/raduv_result_view.h"
#include "features/season/screens/selecting/rank_view.h"
#include "features/season/screens/selecting/selecting_view.h"
#include "features/season/screens/user_rank/user_rank_views.h"
#include "foundation/components/indexable_component.h"
#include "tests/support/app_test.h"
#include "view/numbers/number_box_nuvo.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Program::View::Content::Raduv {
namespace {

using UserRank::ItemView;
using UserRank::RankValueStyle;

class StreamingViewsTest : public AppTest {};

// The path must lead to a node that carries a Text, as neither step is checked before its result
// is used.
std::string TextAt(const Handle<Engine::Node>& root, std::string_view path) {
    return root->Find(path)->GetComponent<Engine::Text>()->GetText();
}

// Asks for the state in the hierarchy, so a node under a hidden parent counts as not shown even if
// its own flag is on.
bool Shown(const Handle<Engine::Node>& root, std::string_view path) { return root->Find(path)->IsActiveInHierarchy(); }

TEST_F(StreamingViewsTest, AFanRowShowsItsPlaceByStyleAndOnlyAFansTouchIsReported) {
    Start();
    struct Case {
        RankValueStyle style;
        double rank;
        int32_t point, state;
        bool badge, number, percent, none;
        const char* text;
        bool change;
    };
    const Case cases[] = {
        {RankValueStyle::Number, 2, 120, 1, true, false, false, false, "", true},
        {RankValueStyle::Number, 4, 12345, 2, false, true, false, false, "4", true},
        {RankValueStyle::Percent, 20.02, 50, 0, false, false, true, false, "20.02%", false},
        // No points: no change mark, whatever the state says.
        {RankValueStyle::None, -1, 0, 1, false, false, false, true, "-", false},
    };
    List<Handle<ItemView>> rows;
    for (int i = 0; i < 4; ++i) {
        const Case& each = cases[i];
        const Handle<ItemView> row = Load<ItemView>(R"(<Use template="season/popup/fan_row"/>)", PageRoot());
        // Rows stand 160 apart, at 400, 240, 80 and -80, with the blank one at -300, so that a tap
        // lands on the row it is meant for.
        row->GetTransform()->SetAnchoredPosition({0, 400.0f - 160 * i});
        // Tap finds its target by name, and rows from one template would otherwise share theirs.
        row->GetNode()->SetName("fan" + std::to_string(i));
        const auto data = MakeRef<UserRank::ViewData>();
        data->UserId = 100 + i;
        data->UserName = "팬" + std::to_string(i);
        data->CommunityName = "클럽";
        data->Point = each.point;
        data->State = each.state;
        data->RankStyle = each.style;
        data->SetRank(each.rank);
        data->SetIsMine(i == 1);
        row->UpdateView(data);
        rows.Add(row);
    }
    // The last is a top-three slot without a fan.
    const Handle<ItemView> blank = Load<ItemView>(R"(<Use template="season/popup/fan_row"/>)", PageRoot());
    // This row is bound and tapped below like a real one, which shows that a slot without data
    // stays silent.
    blank->GetTransform()->SetAnchoredPosition({0, -300});
    blank->GetNode()->SetName("blankFan");
    blank->UpdateView(nullptr);
    Step();
    game.Shot("fan_rows");
    for (int i = 0; i < 4; ++i) {
        const Case& each = cases[i];
        const Handle<Engine::Node> root = rows[i]->GetNode();
        EXPECT_EQ(Shown(root, "rank/crown"), each.badge) << i;
        EXPECT_EQ(Shown(root, "rank/number"), each.number) << i;
        EXPECT_EQ(Shown(root, "rank/percent"), each.percent) << i;
        EXPECT_EQ(Shown(root, "rank/none"), each.none) << i;
        EXPECT_EQ(Shown(root, "rank/change"), each.change) << i;
        // The text is compared just where its node is shown; the crown row's figure is not looked
        // at.
        if (each.number) EXPECT_EQ(TextAt(root, "rank/number/text"), each.text);
        // The row prints the rank with its decimals as a percentage already worked out: 20.02
        // gives 20.02%, with no multiplying by 100.
        if (each.percent) EXPECT_EQ(TextAt(root, "rank/percent/text"), each.text);
    }
    // The crown's index counts from 0, so place 2 takes index 1.
    EXPECT_EQ(rows[0]->GetNode()->Find("rank/crown")->GetComponent<Extension::Lumo3D::IndexableComponent>()->Index(), 1);
    EXPECT_EQ(TextAt(rows[1]->GetNode(), "points/text"), "12,345");
    // The light follows the mark for the player's own row, which the loop set for row 1 alone.
    EXPECT_TRUE(Shown(rows[1]->GetNode(), "lit"));
    EXPECT_FALSE(Shown(rows[0]->GetNode(), "lit"));
    EXPECT_EQ(TextAt(blank->GetNode(), "name"), "-");

    // The callbacks stay with the rows, so they share ownership of the list instead of referring
    // to a local variable.
    auto touched = std::make_shared<List<int64_t>>();
    for (const Handle<ItemView>& row : {rows[2], blank}) {
        row->BindEvent(ItemView::Event::Touch, [touched](int64_t id) { touched->Add(id); });
    }
    game.Tap("fan2");
    game.Tap("blankFan");
    Step();
    // Both rows were tapped, but one id arrives: 102, the 100 + 2 given to the third fan.
    EXPECT_EQ(*touched, (List<int64_t>{102}));
}

TEST_F(StreamingViewsTest, ThePlayersRowAppearsAgainWithItsOwnDataAndLeavesOnceForAnotherFan) {
    Start();
    const Handle<ItemView> row = Load<ItemView>(R"(<Use template="season/popup/fan_row"/>)", PageRoot());
    auto events = std::make_shared<List<int>>();
    // Bound before the first UpdateView, since the event of that call is part of the expected
    // list. 1 stands for an appearance and 2 for a leaving.
    row->BindEvent(ItemView::Event::Appear_MyItem, [events] { events->Add(1); });
    row->BindEvent(ItemView::Event::Disappear_MyItem, [events] { events->Add(2); });
    const auto mine = MakeRef<UserRank::ViewData>();
    mine->SetIsMine(true);
    mine->Point = 5;
    const auto other = MakeRef<UserRank::ViewData>();
    other->Point = 7;
    row->UpdateView(mine);
    row->UpdateView(mine);
    row->UpdateView(other);
    row->UpdateView(other);
    // The own data reports an appearance at each update, even when it is the same object again.
    // Leaving is reported at the change from own to other data, so the second update with the
    // other fan adds nothing.
    EXPECT_EQ(*events, (List<int>{1, 1, 2}));
}

TEST_F(StreamingViewsTest, AChartRowShowsABadgeAPlaceOrADashAndThePlayersSongIsLit) {
    Start();
    using Selecting::RankButtonView;
    using Selecting::RankViewData;
    struct Case {
        double rank;
        uint32_t point;
        bool top, mine;
        bool badge, number, none;
    };
    // The third song has a rank of 30 but no points, so it counts as not joined and gets the dash
    // instead of its number.
    const Case cases[] = {{2, 500, true, false, true, false, false},
                          {12, 40, false, true, false, true, false},
                          {30, 0, false, false, false, false, true}};
    for (int i = 0; i < 3; ++i) {
        const Case& each = cases[i];
        const Handle<RankButtonView> row = Load<RankButtonView>(R"(<Use template="season/selecting/rank_button"/>)", PageRoot());
        row->GetTransform()->SetAnchoredPosition({0, 300.0f - 170 * i});
        const auto data = MakeRef<RankViewData>();
        data->SetRank(each.rank);
        data->Point = each.point;
        // The view is told whether the song takes part and whether it is a top rank; here the
        // first follows from the points and the second comes from the case.
        data->IsJoined = each.point > 0;
        data->IsTopRank = each.top;
        data->SetIsMine(each.mine);
        data->MusicName = UILocale::Data(std::string("곡"));
        data->ArtistName = UILocale::Data(std::string("가수"));
        row->Set(data);
        Step();
        const Handle<Engine::Node> root = row->GetNode();
        EXPECT_EQ(Shown(root, "place/crown"), each.badge) << i;
        EXPECT_EQ(Shown(root, "place/number"), each.number) << i;
        EXPECT_EQ(Shown(root, "place/none"), each.none) << i;
        // The player's mark is independent of the place: it is set on the row with a number and
        // absent from the one with the crown.
        EXPECT_EQ(row->IsMine(), each.mine);
        if (each.number) EXPECT_EQ(TextAt(root, "place/number"), "12");
    }
    game.Shot("chart_rows");
}

// A chart row's points are drawn in the digits the panel hands out; a row that gets them after its data draws its
// points then, without new data.
TEST_F(StreamingViewsTest, AChartRowDrawsItsPointsInTheDigitsItIsHanded) {
    Start();
    using Selecting::RankButtonView;
    using Selecting::RankViewData;
    // The sprites are listed from 0 to 9, so a digit's value is also its index in the list.
    const auto digits = Load<::Extension::Lumo3D::UI::SpritesComponent>(
        R"(<SpritesComponent sprites="numbers/digit_0, numbers/digit_1, numbers/digit_2, numbers/digit_3, numbers/digit_4,
                                     numbers/digit_5, numbers/digit_6, numbers/digit_7, numbers/digit_8, numbers/digit_9"/>)",
        PageRoot());
    const Handle<RankButtonView> row = Load<RankButtonView>(R"(<Use template="season/selecting/rank_button"/>)", PageRoot());
    const auto data = MakeRef<RankViewData>();
    data->SetRank(4);
    data->Point = 1234;
    data->IsJoined = true;
    row->Set(data);
    Step();
    const Handle<Engine::Node> root = row->GetNode();
    // Reads the image anew at each call, so the same lambda serves for the state before and after
    // the digits arrive.
    const auto sprite = [&root](std::string_view digit) {
        return root->Find(std::string("points/score/row/") + std::string(digit))->GetComponent<Engine::Image>()->GetSprite();
    };
    EXPECT_FALSE(row->Font());
    // Without digits the images still share one sprite, although the points are already known.
    // This is the state the later checks must differ from.
    EXPECT_EQ(sprite("d0"), sprite("d1"));

    row->SetFont(digits);
    Step();
    EXPECT_EQ(row->Font(), digits);
    const auto box = root->Find("points/score")->GetComponent<::Extension::Lumo3D::UI::NumberBox_NUVO>();
    EXPECT_EQ(box->Value(), 1234u);
    // 1234 fills four digit nodes, so d3 is the last one in use and d4 stays hidden.
    EXPECT_TRUE(Shown(root, "points/score/row/d3"));
    EXPECT_FALSE(Shown(root, "points/score/row/d4"));
    EXPECT_TRUE(Shown(root, "points/score/row/c0"));
    // The four figures of 1234 all differ, so these nodes must hold different sprites from
    // whichever end they are counted.
    EXPECT_NE(sprite("d0"), sprite("d1"));
    EXPECT_NE(sprite("d0"), sprite("d3"));
}

TEST_F(StreamingViewsTest, TheBeatFiresItsEffectsInTurnAndARankerRowHidesWithoutData) {
    Start();
    // The pool names the three particle nodes, which are children of the node that holds the view.
    const Handle<Briefing::SymbolBeatView> beat = Load<Briefing::SymbolBeatView>(
        R"(<Node name="beat" size="300 300"><Raduv.Briefing.SymbolBeatView pool="a, b, c"/>
             <ParticleSystem name="a" size="20 20" sprite="kit/sparkle" rate="0" burst="4"/>
             <ParticleSystem name="b" size="20 20" sprite="kit/sparkle" rate="0" burst="4"/>
             <ParticleSystem name="c" size="20 20" sprite="kit/sparkle" rate="0" burst="4"/></Node>)",
        PageRoot());
    List<int> fired;
    for (int i = 0; i < 4; ++i) {
        // Read before the beat, since PlayBeat moves the index on. An index left one past the
        // pool's end, 3, is accepted and counted as the turn back to 0.
        fired.Add(beat->NextIndex() >= 3 ? 0 : beat->NextIndex());
        beat->PlayBeat();
    }
    EXPECT_EQ(fired, (List<int>{0, 1, 2, 0}));
    // After the fourth beat the index must be 1, which shows that this beat really used slot 0 and
    // did not just run past the end.
    EXPECT_EQ(beat->NextIndex(), 1);

    using Pop::Content::Raduv::RaduvRankerView;
    const Handle<RaduvRankerView> ranker = Load<RaduvRankerView>(R"(<Use template="season/popup/ranker_row"/>)", PageRoot());
    ranker->SetView(RaduvRankerView::ViewData{.Rank = 7, .UserName = "별빛누보", .Point = 1234});
    Step();
    EXPECT_EQ(TextAt(ranker->GetNode(), "place/text"), "7");
    // Points stand here without a separator, unlike in the fan row, where 12345 reads 12,345.
    EXPECT_EQ(TextAt(ranker->GetNode(), "points/text"), "1234");
    ranker->SetView(RaduvRankerView::ViewData{.Rank = 8, .UserName = "", .Point = 3});
    EXPECT_EQ(TextAt(ranker->GetNode(), "name"), "별빛누보");
    ranker->SetView(std::nullopt);
    // Checks the row's own flag, so a hidden parent could not make this pass.
    EXPECT_FALSE(ranker->GetNode()->IsActiveSelf());
}


TEST_F(StreamingViewsTest, TheResultShowsTheCouponsWonAndHidesTheirRowWithout) {
    Start();
    const auto coupons = [](int32_t count) {
        // The anim path is the view's own node, where the Animator sits, and text names the child
        // that takes the number.
        const Handle<Result::RewardView> row = Load<Result::RewardView>(
            R"(<Node name="coupons" size="500 80"><Raduv.Result.RewardView anim="." text="count"/><Animator/>
                 <Text name="count" size="100 60" text=""/></Node>)",
            PageRoot());
        row->SetView(count);
        return row;
    };
    const Handle<Result::RewardView> won = coupons(3);
    EXPECT_TRUE(won->HasReward());
    EXPECT_TRUE(won->GetNode()->IsActiveSelf());
    EXPECT_EQ(TextAt(won->GetNode(), "count"), "3");
    // A count of 0 is a normal result, not an error: the view switches off its own node, so no
    // empty row is left.
    const Handle<Result::RewardView> none = coupons(0);
    EXPECT_FALSE(none->HasReward());
    EXPECT_FALSE(none->GetNode()->IsActiveSelf());
    // The count-up never passes the score.
    EXPECT_EQ(Result::ScoreView::CountedScore(25'000, 0.375f), 12'500u);
    EXPECT_EQ(Result::ScoreView::CountedScore(25'000, 3), 25'000u);
    EXPECT_EQ(Result::ScoreView::CountedScore(0, 0.5f), 0u);
}


TEST_F(StreamingViewsTest, YesterdaysWinnerComesRoundAgainAsSoonAsItsEndHasLeftTheRibbon) {
    Start();
    const Handle<Engine::Node> page = Load(R"(<Use template="season/selecting/selecting_page"/>)", PageRoot());
    // The ticker is switched on by hand, as the page is loaded here without the code that drives
    // it.
    page->Find("ticker")->SetActive(true);
    const Handle<Engine::Node> window = page->Find("ticker/window");
    const auto ribbon = window->GetComponent<Selecting::RaduvMusicInfoView>();
    ASSERT_TRUE(ribbon);
    ribbon->SetView(UILocale::Data(std::string("로켓소년단 - 혜성을 쫓아서")));
    const Handle<Engine::Text> line = window->Find("line")->GetComponent<Engine::Text>();
    const Handle<Engine::RectTransform> placement = line->GetNode()->GetComponent<Engine::RectTransform>();
    const float inside = window->GetComponent<Engine::RectTransform>()->Width();
    // The text must be narrower than the window, because then a late restart would leave the
    // window empty for many frames. The two checks below make sure that the sample line is such a
    // case.
    const float letters = line->PreferredWidth();
    ASSERT_GT(letters, 100);
    ASSERT_LT(letters, inside);
    // Twenty seconds hold two whole turns; the longest stretch with no letter in the window is one frame.
    int empty = 0, longestEmpty = 0, turns = 0;
    float last = placement->AnchoredPosition().x;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        Step();
        const float x = placement->AnchoredPosition().x;
        // The line moves to the left, so its x falls from frame to frame and rises just when a new
        // turn starts.
        if (x > last) ++turns;
        last = x;
        // x is taken as the line's left end, measured from the window's left edge. With letters
        // 300 wide in a window of 500, the window is empty at x = -300 or below and at 500 or
        // above. A frame with any part in view sets the count back to 0, so the longest stretch is
        // measured and not the sum.
        empty = x + letters <= 0 || x >= inside ? empty + 1 : 0;
        longestEmpty = std::max(longestEmpty, empty);
    }
    EXPECT_GE(turns, 2);
    EXPECT_LE(longestEmpty, 1);
}

}
}
