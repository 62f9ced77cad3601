#include "tests/popup/popup_test.h"

namespace PopupTesting {
namespace {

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

}
}
