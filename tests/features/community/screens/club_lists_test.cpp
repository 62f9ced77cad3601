/*
 * Exercises the parts that draw club lists, along with the pure rules behind them. Tests on the
 * AppTest fixture start the app, load a row template under the page root, hand it view data and
 * then look at nodes or tap them; the plain TEST cases call static functions directly and need no
 * running app. The same row is updated more than once on purpose, because a list reuses its cells
 * and whatever the earlier data left behind would show. Small builders supply the clubs, pairs and
 * search filters, so each test spells out just the values it depends on.
 */
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/community/screens/community_not_registered.h"
#include "features/community/screens/lists/badge_list_view.h"
#include "features/community/screens/lists/recommended_list_view.h"
#include "features/community/screens/popups/community_act_rewards_pops.h"
#include "features/community/screens/popups/community_detail_pop.h"
#include "tests/support/app_test.h"

namespace Program::View::Content::Community {
namespace {

using Model::Domain::Type::CommunityOpenType;
using Model::Domain::Type::CommunityTendencyType;
using Model::Service::Content::CommunityInfoData;
using Presents::LobbyPage::CommunityNotRegistered;
using SingleData = CommunityPairViewData::SingleData;

class ClubListsTest : public AppTest {};

// The member and point figures are fixed because the pair test does not look at them. Leaving out
// the badge gives a null sprite, which stands for a club that has none.
Ref<SingleData> Club(int64_t id, const std::string& name, Ref<Engine::Sprite> badge = nullptr) {
    const Ref<SingleData> data = MakeRef<SingleData>();
    data->id = id;
    data->CommunityName = name;
    data->CurrentMemberCount = 7;
    data->MaxMemberCount = 30;
    data->CurrentActPoint = 320;
    data->MaxActPoint = 500;
    data->BoxLevel = 1;
    data->BadgeSprite = std::move(badge);
    return data;
}

// Either side may be null, as when an odd number of clubs leaves the last row half filled.
Ref<CommunityPairViewData> Pair(Ref<SingleData> left, Ref<SingleData> right) {
    const Ref<CommunityPairViewData> pair = MakeRef<CommunityPairViewData>();
    pair->Datas = {std::move(left), std::move(right)};
    return pair;
}

TEST_F(ClubListsTest, ARecycledCardShowsTheBadgeOfItsOwnClubOrNoneAndATouchNamesTheClub) {
    Start();
    const Handle<CommunityPairView> row = Load<CommunityPairView>(R"(<Use template="community/lists/club_pair"/>)", PageRoot());
    // The node is looked up afresh on each call, so every check sees the state after the latest
    // update rather than one captured earlier.
    const auto badgeOf = [&](const char* side) {
        return row->GetNode()->Find(std::string(side) + "/badge/picture")->GetComponent<Engine::Image>();
    };
    // One side has a badge and the other has none within the same row, which shows that the two
    // halves are decided separately.
    row->UpdateView(Pair(Club(1, "별빛합창단", Engine::Resources::Load<Engine::Sprite>("icon/star")), Club(2, "퍼펙트헌터")));
    Step();
    EXPECT_TRUE(badgeOf("left")->GetNode()->IsActiveInHierarchy());
    EXPECT_FALSE(badgeOf("right")->GetNode()->IsActiveInHierarchy());
    game.Shot("club_pair");
    // The same cell handed a club without a badge keeps no picture of the one before.
    row->UpdateView(Pair(Club(3, "말랑말랑"), nullptr));
    Step();
    EXPECT_FALSE(badgeOf("left")->GetNode()->IsActiveInHierarchy());
    // With no club on the right the whole half is switched off. IsActiveSelf asks the node itself,
    // so an inactive parent could not make this pass by accident.
    EXPECT_FALSE(row->GetNode()->Find("right")->IsActiveSelf());
    // The value starts at -1, an id no club here has, so a tap that raises no event fails the
    // check below. The handler holds its own share of the counter and does not depend on this
    // scope.
    const auto touched = std::make_shared<int64_t>(-1);
    row->BindEvent(CommunityPairView::Event::onClick, [touched](int64_t id) { *touched = id; });
    game.Tap("left");
    Step();
    // The left half first drew club 1 and now draws club 3, so the id must come from the data of
    // the last update.
    EXPECT_EQ(*touched, 3);
}

// Covers both ends and the odd inputs: 0 of 5000 still shows the least width, 2500 of 5000 gives
// 177.5, and 9000 of 5000 stops at the full width. A maximum of NoNextLevelPoint gives the least
// width whatever the points, while a maximum of 0 gives a full bar.
TEST_F(ClubListsTest, TheActivityGaugeKeepsBetweenItsLeastAndFullWidth) {
    const struct {
        int32_t current, max;
        float width;
    } cases[] = {{0, 5000, CommunityView::GaugeMinWidth}, {2500, 5000, 177.5f}, {9000, 5000, CommunityView::GaugeWidth},
                 {300, CommunityNotRegistered::NoNextLevelPoint, CommunityView::GaugeMinWidth}, {10, 0, CommunityView::GaugeWidth}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(CommunityView::GaugeBarWidth(c.current, c.max), c.width) << c.current << "/" << c.max;
    }
}

// Takes the bounds in pairs, members first and then points, each as least before most. All four
// are plain int32_t, so a swapped pair would compile unnoticed.
Ref<CommunityInfoData> Filter(int32_t minMembers, int32_t maxMembers, int32_t minPoint, int32_t maxPoint,
                              List<CommunityOpenType> open, List<CommunityTendencyType> styles) {
    const Ref<CommunityInfoData> filter = MakeRef<CommunityInfoData>();
    filter->MinMemberCount = minMembers;
    filter->MaxMemberCount = maxMembers;
    filter->MinPoint = minPoint;
    filter->MaxPoint = maxPoint;
    filter->OpenTypes = std::move(open);
    filter->TendencyTypes = std::move(styles);
    return filter;
}

// A null filter means a search without conditions, and a filter with everything left wide open
// counts as equal to it. Styles are compared without regard to order: Society, Gaming, Sharing
// matches Gaming, Sharing, Society.
TEST(ClubSearchFilter, TheUntouchedPanelAsksForNothingNewAndEveryChangeDoes) {
    using enum CommunityOpenType;
    using enum CommunityTendencyType;
    // These are the widest settings: 1 to 50 members, 0 to 50000 points, both kinds of openness
    // and all three styles. Should the panel's own limits change, these numbers have to follow, or
    // the second case stops describing an untouched panel.
    const Ref<CommunityInfoData> untouched = Filter(1, 50, 0, 50000, {Private, Public}, {Gaming, Sharing, Society});
    const Ref<CommunityInfoData> publicOnly = Filter(1, 50, 0, 50000, {Public}, {Gaming, Sharing, Society});
    const struct {
        const char* what;
        Ref<CommunityInfoData> last, next;
        bool same;
    } cases[] = {
        {"no filter after none", nullptr, nullptr, true},
        {"the untouched panel after the recommended clubs", nullptr, untouched, true},
        {"a narrowed panel after the recommended clubs", nullptr, Filter(5, 50, 0, 50000, {Private, Public}, {Gaming, Sharing, Society}), false},
        {"no filter after a filtered search", publicOnly, nullptr, false},
        {"the same openness again", publicOnly, Filter(1, 50, 0, 50000, {Public}, {Society, Gaming, Sharing}), true},
        {"another openness", publicOnly, Filter(1, 50, 0, 50000, {Private}, {Gaming, Sharing, Society}), false},
        {"fewer styles", untouched, Filter(1, 50, 0, 50000, {Private, Public}, {Gaming, Sharing}), false},
        {"other points", untouched, Filter(1, 50, 0, 40000, {Private, Public}, {Gaming, Sharing, Society}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommunityNotRegistered::IsSameSearchData(c.last, c.next), c.same) << c.what;
    }
}

TEST(ClubDetailRanking, AShareReadsAsTheTopPercentAPlaceAsItselfAndNoPlaceAsADash) {
    using View::Pop::Content::Community::CommunityDetailPopView;
    // A value between 0 and 1 is a share: 0.034 is 3.4 percent and reads as 3. Just the number
    // with its size tag is looked for, which leaves the wording around it free to change. The
    // second argument ends up as the size in the tag.
    EXPECT_NE(CommunityDetailPopView::RankingText(0.034, 33).find("<size=33>3</size>"), std::string::npos);
    EXPECT_EQ(CommunityDetailPopView::RankingText(12, 33), "<size=33>12</size>위");
    // Unranked clubs keep -1 in their record, and 0 stands for the same.
    for (const double unranked : {-1.0, 0.0}) {
        const std::string text = CommunityDetailPopView::RankingText(unranked, 33);
        EXPECT_EQ(text, "<size=33>-</size>") << unranked;
    }
}

TEST_F(ClubListsTest, OneBadgeStaysChosenAcrossTheRowsOfTheGrid) {
    Start();
    // The chosen id lives in one place, shared by the data of both rows and by the selection
    // handler, so a change to it reaches every row that asks through GetSelectedId.
    const auto chosen = std::make_shared<int64_t>(2);
    const auto row = [&](int64_t first) {
        const Ref<BadgesRowViewData> data = MakeRef<BadgesRowViewData>();
        data->GetSelectedId = [chosen] { return *chosen; };
        // Ids run on from the first one: row(1) puts id 2 in slot 1, and row(5) puts id 7 in slot
        // 2.
        for (int slot = 0; slot < BadgesRowViewData::Count; ++slot) {
            const Ref<BadgesRowViewData::SingleData> cell = MakeRef<BadgesRowViewData::SingleData>();
            cell->id = first + slot;
            data->Set(slot, cell);
        }
        return data;
    };
    // Both rows come from the same template, so the names are what keep the tap path "lower/b2"
    // unambiguous, and the different heights keep one row from covering the other.
    const Handle<BadgesRowView> top = Load<BadgesRowView>(R"(<Use template="community/lists/badge_row" name="upper" at="0 300"/>)", PageRoot());
    const Handle<BadgesRowView> bottom = Load<BadgesRowView>(R"(<Use template="community/lists/badge_row" name="lower" at="0 -100"/>)", PageRoot());
    top->UpdateView(row(1));
    bottom->UpdateView(row(5));
    EXPECT_EQ(top->SelectedIndex(), 1);
    // An index of -1 means that no badge of this row is the chosen one.
    EXPECT_EQ(bottom->SelectedIndex(), -1);
    // The grid's answer to a choice in the lower row: the new mark is kept, the old one goes.
    bottom->BindEvent(BadgesRowView::Event::onSelected, [chosen, top](int64_t id) {
        *chosen = id;
        // The new id is stored first, so the upper row no longer finds its own badge chosen when
        // it is asked to drop the mark.
        top->UpdateUnselectView();
    });
    game.Tap("lower/b2");
    Step();
    EXPECT_EQ(*chosen, 7);
    EXPECT_EQ(top->SelectedIndex(), -1);
    EXPECT_EQ(bottom->SelectedIndex(), 2);
    // Drawn again, as a recycled row is, only the chosen badge is marked.
    top->UpdateView(row(1));
    bottom->UpdateView(row(5));
    EXPECT_EQ(top->SelectedIndex(), -1);
    EXPECT_EQ(bottom->SelectedIndex(), 2);
}

TEST_F(ClubListsTest, ABoxThatTheTableLacksStillLetsTheLastWeekWalkGoOn) {
    Start();
    using Presents::PopupController::Community::CommunityActRewardsReceivedPop;
    const auto walked = std::make_shared<int>(0);
    // The id is one the table does not hold. Show then returns false and runs the callback before
    // returning, since the count is checked with no step in between; a caller that chains its next
    // popup on the callback would otherwise stall.
    EXPECT_FALSE(CommunityActRewardsReceivedPop::Show(424242, [walked] { ++*walked; }));
    EXPECT_EQ(*walked, 1);
    EXPECT_FALSE(CommunityActRewardsReceivedPop::IsShown());
    CommunityActRewardsReceivedPop::Close();
}

}
}
