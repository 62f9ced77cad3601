/*
 * Loads the sticker popup inactive, lets Init fill and activate it, then taps its two buttons and
 * compares the events they raise.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "features/ranking/screens/popups/sticker_reward_view.h"
#include "tests/support/app_test.h"

namespace Program::View::Content::Ranking {
namespace {

class StickerRewardViewTest : public AppTest {};

TEST_F(StickerRewardViewTest, InitShowsTheStickerAndEachButtonRaisesItsOwnEvent) {
    Start();
    const Handle<StickerRewardView> view =
        Load<StickerRewardView>(R"(<Use template="ranking/popup/sticker_reward" active="false"/>)", PageRoot());
    ASSERT_FALSE(view->GetNode()->IsActiveSelf());
    view->Init(UILocale::Data("시즌 스티커"), nullptr, UILocale::Data("말랑 젤리"));
    Step();
    EXPECT_TRUE(view->GetNode()->IsActiveSelf());
    EXPECT_EQ(game.TextOf("title"), "시즌 스티커");
    EXPECT_EQ(game.TextOf("name"), "말랑 젤리");
    game.Shot("sticker_reward");

    // The handlers stay with the view, so they share ownership of the string and do not refer to a
    // local variable.
    const auto events = std::make_shared<std::string>();
    view->BindEvent(StickerRewardView::Event::Touch_Sticker_PreView, [events] { *events += "preview "; });
    view->BindEvent(StickerRewardView::Event::Touch_Sticker_OK, [events] { *events += "ok "; });
    game.Tap("preview");
    Step();
    game.Tap("ok");
    Step();
    // One string collects both events, so a wrong, doubled or swapped event shows up as well as a
    // missing one.
    EXPECT_EQ(*events, "preview ok ");
}

}
}
