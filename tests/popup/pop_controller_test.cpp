#include "tests/popup/popup_test.h"

namespace PopupTesting {
namespace {

using Notes = List<std::string>;

bool IsActive(const Ref<ProbePop>& pop) { return pop->ViewObject()->IsActiveSelf(); }

TEST_F(PopupTest, AFullScreenPopupHidesEveryPopupBelowUntilItHides) {
    Start();
    const Ref<ProbePop> normal = Shown();
    const Ref<ProbePop> older = Shown("test/full");
    const Ref<ProbePop> newer = Shown("test/full");
    EXPECT_FALSE(IsActive(normal));
    EXPECT_FALSE(IsActive(older));

    newer->Hide();
    EXPECT_TRUE(IsActive(older));
    EXPECT_FALSE(IsActive(normal));
    older->Hide();
    EXPECT_TRUE(IsActive(normal));
    for (const Ref<ProbePop>& pop : {normal, older, newer}) pop->Close();
}

TEST_F(PopupTest, AFullScreenPopupThatHidesUnderAnotherBringsNothingBack) {
    Start();
    const Ref<ProbePop> normal = Shown();
    const Ref<ProbePop> older = Shown("test/full");
    const Ref<ProbePop> newer = Shown("test/full");
    older->Hide();
    EXPECT_FALSE(IsActive(normal));
    for (const Ref<ProbePop>& pop : {normal, older, newer}) pop->Close();
}

TEST_F(PopupTest, TheTopBarFollowsTheTopmostPopupThatAsksAndThenGoesBehindThePopups) {
    Start();
    const Ref<ProbePop> post = Shown("test/post");
    EXPECT_EQ(PopController::TopBarOrder(), PopController::PostOrder);
    const Ref<ProbePop> plain = Shown();
    plain->Hide();
    EXPECT_EQ(PopController::TopBarOrder(), PopController::PostOrder);
    post->Hide();
    EXPECT_EQ(PopController::TopBarOrder(), PopController::PrevOrder);
    post->Close();
    plain->Close();
}

TEST_F(PopupTest, TheBackKeyGoesToTheTopmostPopupWhichMaySwallowIt) {
    Start();
    EXPECT_FALSE(PopController::OnBackKeyDown());
    const Ref<ProbePop> lower = Shown();
    const Ref<ProbePop> stubborn = Shown("test/no_back");
    EXPECT_TRUE(PopController::OnBackKeyDown());
    EXPECT_TRUE(stubborn->IsShown());
    stubborn->Close();

    // A second add moves nothing; the key reaches the one that is on top.
    const Ref<ProbePop> upper = Shown();
    PopController::AddActive(lower);
    EXPECT_EQ(PopController::ShownPops(), (List<Ref<BasePop>>{lower, upper}));
    Program::Core::Present::SetIsEnableBackButton(true);
    game.Press(Engine::Key::Escape);
    Step();
    EXPECT_FALSE(upper->IsShown());
    EXPECT_TRUE(lower->IsShown());
    lower->Close();
    upper->Close();
}

// While a popup eases out it is still on screen: the back key that the player aims at it must reach neither the popup
// below nor the page, whether it leaves alone or over another. Once it has gone the key goes on as before.
TEST_F(PopupTest, ThePopupThatEasesOutHoldsTheBackKeyUntilItHasGone) {
    Start();
    Program::Core::Present::SetIsEnableBackButton(true);
    for (const bool overAnother : {false, true}) {
        SCOPED_TRACE(overAnother ? "over another popup" : "the last popup");
        const Ref<ProbePop> lower = overAnother ? Shown("test/animated") : nullptr;
        const Ref<ProbePop> leaving = Shown("test/animated");
        StepSeconds(0.4f);
        leaving->Hide();
        StepSeconds(0.1f);
        ASSERT_TRUE(leaving->IsShown());
        EXPECT_TRUE(PopController::OnBackKeyDown());
        game.Press(Engine::Key::Escape);
        StepSeconds(0.4f);
        EXPECT_FALSE(leaving->IsShown());
        if (lower) {
            EXPECT_TRUE(lower->IsShown());
            EXPECT_EQ(lower->notes, (Notes{"shown"}));
            // Gone, it hands the key back to the popup below.
            game.Press(Engine::Key::Escape);
            StepSeconds(0.4f);
            EXPECT_FALSE(lower->IsShown());
            lower->Close();
        } else {
            EXPECT_FALSE(PopController::OnBackKeyDown());
        }
        leaving->Close();
    }
}

// A view that goes in the middle of its ease-out leaves nothing behind that would keep the key.
TEST_F(PopupTest, APopupClosedWhileItEasesOutGivesTheBackKeyUp) {
    Start();
    const Ref<ProbePop> pop = Shown("test/animated");
    StepSeconds(0.4f);
    pop->Hide();
    StepSeconds(0.1f);
    pop->Close();
    EXPECT_FALSE(PopController::OnBackKeyDown());

    const Ref<ProbePop> reset = Shown("test/animated");
    StepSeconds(0.4f);
    reset->Hide();
    PopController::ClearPops();
    EXPECT_FALSE(PopController::OnBackKeyDown());
    reset->Close();
}

}
}
