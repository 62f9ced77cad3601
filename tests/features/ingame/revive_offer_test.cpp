/*
 * Tests the second chance panel together with the real confirmation dialog, which needs a started
 * app and the system popups. Pressing continue opens a question and locks the panel; answering no
 * unlocks it and leaves the offer standing. The waits of 0.4 s give the dialog time to appear or
 * to go away before the state is read.
 */
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "features/ingame/screens/popups/game_pop_continue.h"
#include "popup/base/pop_controller.h"
#include "popup/system/system_pop.h"
#include "tests/support/app_test.h"

namespace Program::View::InGameUI {
namespace {

using Presents::PopupController::BasePop;
using Presents::PopupController::PopController;
using Presents::PopupController::SystemPop;
using Presents::PopupController::SystemPopInstance;

class ReviveOffer : public AppTest {
protected:
    // The order matters: the app must be started before PageRoot can hold the panel, and the
    // system popups are opened before a test can press continue.
    void SetUp() override {
        Start();
        SystemPop::OpenForGame();
        offer = Engine::Resources::Require<Engine::Template>("ingame/pop_continue")
                    ->Instantiate<GamePopContinue>(PageRoot());
        offer->Show({[this] { ++continued; }}, {[this] { ++gaveUp; }});
        Step();
    }
    void TearDown() override { SystemPop::Close(); }

    /// Among the popups shown: the pool's keys go on growing for the life of the process.
    static int ShownDialogs() {
        // The cast gives null for popups of another kind, so those are left out of the count, as
        // are system dialogs that are no longer shown.
        return PopController::ShownPops()
            .FindAll([](const Ref<BasePop>& pop) {
                const Ref<SystemPopInstance> dialog = pop.As<SystemPopInstance>();
                return dialog && dialog->IsShown();
            })
            .Count();
    }

    Handle<GamePopContinue> offer;
    int continued = 0, gaveUp = 0;
};

TEST_F(ReviveOffer, TwoQuickPressesAskOnceAndTheQuestionLocksGivingUp) {
    offer->OnButtonClickContiniue();
    offer->OnButtonClickContiniue();
    StepSeconds(0.4f);
    EXPECT_EQ(ShownDialogs(), 1);
    EXPECT_TRUE(offer->IsButtonLocked());
    // The lock works both ways: while the question waits for an answer, giving up neither calls
    // back nor hides the offer.
    offer->OnButtonClickGiveUp(); // while the question is open
    EXPECT_EQ(gaveUp, 0);
    EXPECT_TRUE(offer->IsShown());
}

TEST_F(ReviveOffer, AnsweringNoLeavesTheOfferOpenAndWorking) {
    offer->OnButtonClickContiniue();
    StepSeconds(0.4f);
    game.Tap("noBtn");
    StepSeconds(0.4f);
    EXPECT_EQ(ShownDialogs(), 0);
    EXPECT_FALSE(offer->IsButtonLocked());
    EXPECT_TRUE(offer->IsShown());
    offer->OnButtonClickGiveUp();
    EXPECT_EQ(gaveUp, 1);
    EXPECT_EQ(continued, 0);
}

}
}
