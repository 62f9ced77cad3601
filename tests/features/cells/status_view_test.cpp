/*
 * Checks that a StatusView switches between its locked and owned layouts without losing the
 * measures of its template. Both tests read the bar's size and the badge's place before the first
 * SetView, feed the view one state after another, and compare what the nodes then say with those
 * first readings.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "features/cells/screens/views/status_view.h"
#include "tests/support/app_test.h"

namespace Program::View::Content::CellInventory {
namespace {

// Adds nothing to AppTest except a suite name for these tests.
class StatusViewTest : public AppTest {};

// Stickers are recycled between owned cells and cells still to be found, so the locked layout must give way again.
TEST_F(StatusViewTest, ACellStillToBeFoundGrowsItsBarAndMovesItsLockAndAFoundOneGetsBothBack) {
    Start();
    const Handle<StatusView> status =
        Load<StatusView>(R"(<Use template="cells/cell_sticker"/>)", PageRoot());
    const Handle<Engine::Node> node = status->GetNode();
    // The lambdas look the node up on every call, so each check reads the present layout.
    const auto track = [&] { return node->Find("track")->GetTransform()->SizeDelta(); };
    const auto badge = [&] { return node->Find("level")->GetTransform()->AnchoredPosition(); };
    const auto label = [&] { return node->Find("track/count")->GetComponent<Engine::Text>(); };
    // Must be read before the first SetView, while the template's own values still stand.
    const Engine::Vector2 ownedTrack = track(), ownedBadge = badge();

    StatusView::ViewData locked{.IsNotFounded = true, .HasData = UILocale::Data(std::string("셀 합성으로만 만날 수 있어요"))};
    status->SetView(locked);
    EXPECT_EQ(track(), Engine::Vector2(226, 84));
    // The bar gets a fixed size, but the badge moves by an offset from its owned place.
    EXPECT_EQ(badge(), ownedBadge + Engine::Vector2(16, 66));
    EXPECT_EQ(label()->BestFitMinSize(), 32);

    // Goes to the same view with no reset between, as with a recycled sticker.
    StatusView::ViewData owned{.Level = 2, .Count = 1, .NeedUpgradeCount = 2,
                               .HasData = UILocale::Data(std::string("1/2"))};
    status->SetView(owned);
    EXPECT_EQ(track(), ownedTrack);
    EXPECT_EQ(badge(), ownedBadge);
    // The template's own minimum is not known here, so it may be 32 or more.
    EXPECT_GE(label()->BestFitMinSize(), 32);
}

// The concert's briefing face is hidden while its deck cards are filled, so their views are created only afterwards.
TEST_F(StatusViewTest, ACardFilledWhileItsFaceIsHiddenKeepsItsBarAndBadgeWhenShown) {
    Start();
    const Handle<Engine::Node> face = Load(R"(<Node name="face" active="false"><Use template="cells/cell_card"/></Node>)",
                                          PageRoot());
    // The argument true lets the search find components under the inactive face.
    const Handle<StatusView> status = face->GetComponentInChildren<StatusView>(true);
    const auto track = [&] { return status->GetNode()->Find("track")->GetTransform()->SizeDelta(); };
    const auto badge = [&] { return status->GetNode()->Find("level")->GetTransform()->AnchoredPosition(); };
    const Engine::Vector2 templateTrack = track(), templateBadge = badge();

    status->SetView(StatusView::ViewData{.Level = 1, .Count = 1, .NeedUpgradeCount = 1,
                                         .HasData = UILocale::Data(std::string("1/1"))});
    face->SetActive(true);
    Step();
    // A second fill, now that the face is shown, would bring out measures remembered wrongly
    // during the hidden one.
    status->SetView(StatusView::ViewData{.Level = 1, .Count = 1, .NeedUpgradeCount = 2,
                                         .HasData = UILocale::Data(std::string("1/2"))});
    EXPECT_EQ(track(), templateTrack);
    EXPECT_EQ(badge(), templateBadge);
    // Rules out that the sizes above matched because both were zero.
    EXPECT_GT(templateTrack.x, 0);
}

}
}
