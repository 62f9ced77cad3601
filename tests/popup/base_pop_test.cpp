/*
 * Takes popups through open, show, hide and close, and follows them largely by the notes a probe
 * popup keeps of its events. Open and Show may run chains of tasks over several frames, so a true
 * result can mean that a chain has begun and not that it has ended; the tests step the game and
 * then ask IsOpened or IsShown. Hiding leaves a popup open and ready to be shown again, while
 * closing ends it and destroys its view.
 */
#include "engine/ui/canvas_group.h"
#include "core/app/app.h"
#include "popup/root/popup_root.h"
#include "tests/popup/popup_test.h"

namespace PopupTesting {
namespace {

using Notes = List<std::string>;

TEST_F(PopupTest, APopupWithoutTasksOpensAndShowsAtOnceUnderTheRootAndClosesWithoutAHide) {
    Start();
    const Ref<ProbePop> pop = Shown();
    EXPECT_TRUE(pop->IsOpened());
    EXPECT_TRUE(pop->IsShown());
    EXPECT_EQ(pop->notes, Notes{"shown"});
    EXPECT_EQ(pop->ViewObject()->Parent(), PopupRoot::Instance()->GetNode());
    EXPECT_EQ(PopController::ShownPops(), List<Ref<BasePop>>{pop});

    // Opening again keeps the first settings; showing again restarts nothing.
    EXPECT_TRUE(pop->Open(/*foremost=*/true));
    EXPECT_TRUE(pop->Show());
    EXPECT_EQ(pop->notes, Notes{"shown"});

    // A Handle does not keep the node alive and tests false once it is gone, so it can show below
    // that Close destroyed the view.
    const Handle<Engine::Node> view = pop->ViewObject();
    pop->Close();
    Step();
    EXPECT_FALSE(view);
    EXPECT_FALSE(pop->IsOpened());
    EXPECT_FALSE(pop->OnHideEvent());
    EXPECT_EQ(pop->notes, Notes{"shown"});
    EXPECT_TRUE(PopController::ShownPops().IsEmpty());
}

TEST_F(PopupTest, TheOpenChainMustEndBeforeTheShowOrTheClose) {
    Start();
    const Ref<ProbePop> pop = Probe();
    pop->openFrames = 3;
    EXPECT_TRUE(pop->Open());
    EXPECT_FALSE(pop->IsOpened());
    EXPECT_FALSE(pop->Show());
    // A close before the chain has ended is dropped, not kept for later: three steps on, the popup
    // is open and can still be shown.
    pop->Close();
    Step(3);
    EXPECT_TRUE(pop->IsOpened());
    EXPECT_TRUE(pop->Show());
    pop->Close();
}

TEST_F(PopupTest, TemplatesThatCannotBeMadeFailTheOpenOrWithADelayTheShow) {
    Start();
    struct Case {
        std::string path;
        bool delayAlloc;
        bool opens;
        bool shows;
    };
    // With delayed allocation the template is made on Show, so "test/missing" opens and then fails
    // to show, whereas without the delay the same path already fails the open. The "popup/" prefix
    // may be written or left out.
    const List<Case> cases = {
        {"test/plain", false, true, true},
        {"popup/test/plain", false, true, true},
        {"", false, false, false},
        {"test/missing", false, false, false},
        {"test/no_view", false, false, false},
        {"test/missing", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.delayAlloc ? " delayed" : ""));
        const Ref<ProbePop> pop = Probe(c.path);
        EXPECT_EQ(pop->Open(false, c.delayAlloc), c.opens);
        EXPECT_EQ(pop->IsOpened(), c.opens);
        EXPECT_EQ(pop->Show(), c.shows);
        pop->Close();
    }
}

TEST_F(PopupTest, AShowTaskThatFailsStopsTheLaterTasksAndTheShow) {
    Start();
    const Ref<ProbePop> pop = Probe();
    pop->showFrames = {1, 2, 1};
    pop->failingShowTask = 1;
    ASSERT_TRUE(pop->Open());
    Listen(pop);
    EXPECT_TRUE(pop->Show());
    // The three tasks wait 1 + 2 + 1 = 4 frames, so five steps leave room for the whole chain. The
    // absence of "show1 done" and of any note from the third task therefore means a stop, not a
    // wait.
    Step(5);
    // The failing task takes one more step after its first wait.
    EXPECT_EQ(pop->notes, (Notes{"show0", "show0 done", "show1"}));
    EXPECT_FALSE(pop->IsShown());
    EXPECT_FALSE(pop->ViewObject()->IsActiveSelf());
    EXPECT_TRUE(PopController::ShownPops().IsEmpty());
    pop->Close();
}

TEST_F(PopupTest, DuringItsAnimationsAViewTakesNoInputAndRepeatedRequestsAllComplete) {
    Start();
    const Ref<ProbePop> pop = Shown("test/animated");
    EXPECT_TRUE(pop->Show());
    EXPECT_FALSE(pop->BaseView()->Interactable());
    // The key is reported as taken although it hides nothing during the animation.
    EXPECT_TRUE(PopController::OnBackKeyDown());
    pop->BaseView()->OnCloseEvent().Raise();
    StepSeconds(0.4f);
    // Two shows, two events; the back key and the close during the animation did nothing.
    EXPECT_EQ(pop->notes, (Notes{"shown", "shown"}));
    EXPECT_TRUE(pop->BaseView()->Interactable());

    pop->Hide();
    // Both requests complete when the animation ends, each with its own "hidden" note. Until then
    // the popup still counts as shown.
    pop->Hide();
    EXPECT_TRUE(pop->IsShown());
    StepSeconds(0.4f);
    EXPECT_FALSE(pop->IsShown());
    EXPECT_EQ(pop->notes, (Notes{"shown", "shown", "hidden", "hidden"}));
    pop->Close();
}

TEST_F(PopupTest, TheCloseButtonAndTheBlindHideThePopupUnlessTheBlindIsOffOrTheBackKeyRefused) {
    Start();
    const Ref<ProbePop> pop = Shown();
    pop->BaseView()->SetForceBlind(false);
    game.Tap("blindButton");
    EXPECT_TRUE(pop->IsShown());
    game.Tap("closeButton");
    EXPECT_FALSE(pop->IsShown());
    EXPECT_EQ(pop->notes, (Notes{"shown", "hidden"}));

    // One that refuses the back key waits for its own button: the blind takes the touch and hides nothing.
    pop->BaseView()->SetForceBlind(true);
    pop->BaseView()->SetForceBack(false);
    ASSERT_TRUE(pop->Show());
    game.Step(2);
    game.Tap("blindButton");
    EXPECT_TRUE(pop->IsShown());
    pop->BaseView()->SetForceBack(true);
    game.Tap("blindButton");
    EXPECT_FALSE(pop->IsShown());

    // Without an interaction group nothing reaches the presenter.
    ASSERT_TRUE(pop->Show());
    // The component is destroyed at once, so the next line already sees it gone. Interactable then
    // answers false, and Back leaves the popup showing.
    pop->BaseView()->GetComponent<Engine::CanvasGroup>()->DestroyComponentNow();
    EXPECT_FALSE(pop->BaseView()->Interactable());
    pop->Back();
    EXPECT_TRUE(pop->IsShown());
    pop->Close();
}

TEST_F(PopupTest, TheViewClosesTheDataItWasGivenBeforeOnlyWhenItIsAnotherOne) {
    struct Data : BasePopViewData {
        void Close() override { ++closes; }
        int closes = 0;
    };
    Start();
    const Ref<ProbePop> pop = Shown();
    const Ref<Data> first = MakeRef<Data>(), second = MakeRef<Data>();
    const Handle<BasePopView> view = pop->BaseView();
    view->SetOnShowTask(first);
    // Handing over the same object again must not close it, because the view goes on using it.
    view->SetOnShowTask(first);
    EXPECT_EQ(first->closes, 0);
    view->SetOnShowTask(second);
    EXPECT_EQ(first->closes, 1);
    EXPECT_EQ(second->closes, 0);
    pop->Close();
}

}
}

namespace PopupTesting {
namespace {

class KeyedProbe : public ProbePop {
protected:
    std::string ExtraCloseKey() const override { return "probe.close"; }
};

TEST_F(PopupTest, APopupWithACloseKeyClosesWithTheApplicationWhileItIsOpen) {
    using Program::Model::Service::App;
    Start();
    const Ref<KeyedProbe> pop = MakeRef<KeyedProbe>();
    ASSERT_TRUE(pop->Open());
    // The delegate is held in a local of its own, so it can be called while that very call closes
    // the popup and removes the registration under the key.
    const Delegate<void()> close = App::GetExtraCloseEvent("probe.close");
    ASSERT_TRUE(close);
    close();
    EXPECT_FALSE(pop->IsOpened());
    EXPECT_FALSE(App::GetExtraCloseEvent("probe.close"));
}

}
}
