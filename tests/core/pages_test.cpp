/*
 * Exercises the whole life of a page: requests and the one that may wait, load rules, callbacks,
 * the back key, suspending, states, hiding, fades and soft restarts. Traced pages and small
 * witness components write what happens into one shared list, and the tests compare it as a single
 * line of text, which checks order as well as presence. Two more globals steer the pages: one
 * names the hook that throws, the other holds a page back from opening. The fixture resets them
 * and starts every test on Red.
 */
#include <gmock/gmock.h>

#include "core/pages/contents_present.h"
#include "engine/input/pointer_event.h"
#include "engine/render/screen.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "runtime/text/strings.h"
#include "tests/driver/sight.h"
#include "tests/support/app_test.h"
#include "view/base/present_view.h"

namespace {

using namespace Program;
using namespace Core;
using Rule = Present::LoadRuleData;

List<std::string> calls;
/// The hook that fails.
std::string throwing;
bool mayOpen = true;

// Writes the call down before it may throw, so a failing hook still appears in the trace. It
// throws at every matching call until the name is changed.
void Note(const std::string& call) {
    calls.Add(call);
    if (call == throwing) throw InvalidOperationException("broken");
}

std::string TakeCalls() { return Join(" ", std::exchange(calls, {})); }

class TracedPage : public ContentsPresent<View::PresentView> {
    bool DoOpen() const override { return mayOpen; }
    void OnOpen(const Any& openArg) override {
        ContentsPresent::OnOpen(openArg);
        Note("open:" + ShortTypeName(typeid(*this)) + openArg.ToString());
        // A page type as argument makes the page ask for the next one while it is still opening,
        // with a callback of its own.
        if (openArg.Is<PresentType>()) OpenNextPresent(openArg.As<PresentType>(), {}, {}, [] { Note("arrived"); });
    }
    void OnClose(const PresentType& next) override {
        Note("close>" + next.Name());
        ContentsPresent::OnClose(next);
    }
    void OnBack() override { Note("back"); }
    void OnAppSuspend() override { Note("suspend"); }
    void OnAppResume() override { Note("resume"); }
};

class Red : public TracedPage {};
class Green : public TracedPage {};
class Blue : public TracedPage {};

REGISTER_PRESENT(Red);
REGISTER_PRESENT(Green);
REGISTER_PRESENT(Blue);

/// Tells the frame in which its scene was built apart from the one in which it was added.
class BuildWitness : public Engine::Component {
    COMPONENT(BuildWitness, Engine::Component);

public:
    // Set when the component is constructed, whereas createdAt waits for OnCreate. Its start value
    // of -1 makes a component that was never created fail the comparison, as no frame count is
    // below -1.
    int64_t builtAt = Engine::FrameTime::FrameCount();
    int64_t createdAt = -1;

private:
    void OnCreate() override { createdAt = Engine::FrameTime::FrameCount(); }
};

REGISTER_COMPONENT(BuildWitness);

/// Notes a click on its node and the page it was on; on Green it leads on to Blue, as a result's "다음" leads on.
class TapWitness : public Engine::Component, public Engine::PointerClickHandler {
    COMPONENT(TapWitness, Engine::Component);

    void OnPointerClick(Engine::PointerEvent&) override {
        const std::string page = Present::CurrentPresentType().Name();
        Note("tap:" + page);
        if (page == "Green") Present::OpenNextPresent("Blue", Rule::Direct);
    }
};

REGISTER_COMPONENT(TapWitness);

class PagesTest : public AppTest {
protected:
    // The globals outlive a test, so they are reset here, before Start opens the first page. The
    // list is cleared last to drop the open of Red.
    PagesTest() {
        throwing.clear();
        mayOpen = true;
        for (const char* page : {"Red", "Green", "Blue"}) {
            AddPageScene(page, "<PresentView/><Image name='picture' size='100' sprite='kit/moon'/>");
        }
        Start("Red");
        calls.Clear();
    }

    // Starts loading the scene beside the current one but forbids its activation, so that it stays
    // out of sight until the page change takes it over. Handing the load to the rule is what makes
    // it the preloaded kind.
    static Rule Preloaded(const char* page) {
        const auto load = Scenes::Load(page, SceneMode::Additive);
        load->SetAllowActivation(false);
        return Rule(load);
    }

    static std::string LoadedScenes() {
        return Join(" ", Scenes::All().Map([](const auto& scene) { return scene->Name(); }));
    }
};

TEST_F(PagesTest, EachLoadRuleChangesThePageAndLetsOneRequestWait) {
    for (const auto rule : EnumValues<Present::LoadRule>()) {
        SCOPED_TRACE(EnumName(rule));
        // The signal belongs to the page that is open now; asking for another page is enough to
        // cancel it.
        const auto signal = Present::CreateGenericSignal();
        EXPECT_FALSE(CancellableSignal::IsCancelled(signal));
        const bool flushes = rule == Present::LoadRule::FlushGarbage;
        Present::OpenNextPresent("Green",
                                 rule == Present::LoadRule::PreloadedScene ? Preloaded("Green") : Rule(!flushes), 7,
                                 [] { Note("first"); });
        // Red arrives while Green is on its way and takes the one waiting place, so the request
        // for Blue below is refused and logged.
        Present::OpenNextPresent("Red", {}, 8, [] { Note("second"); });
        Present::OpenNextPresent("Blue");
        EXPECT_EQ(TakeLog("PRESENT:NEXT_DUPLICATED_EXCEPTION#1:Blue, RULE:Direct"), 1);
        EXPECT_TRUE(CancellableSignal::IsCancelled(signal));
        EXPECT_TRUE(Present::IsChanging() && Present::IsLoading());

        Step();
        // Only the flushing rule goes through a scene named Next between the two pages.
        EXPECT_EQ(bool(Scenes::Find("Next")), flushes);
        game.WaitForPage("Red");
        // The first change runs to its end, callback included, before the waiting request closes
        // Green.
        EXPECT_EQ(TakeCalls(), "close>Green open:Green7 first close>Red open:Red8 second");
        EXPECT_TRUE(Present::PrevPresentType().Is<Green>());
        EXPECT_FALSE(Present::IsChanging());
        EXPECT_EQ(LoadedScenes(), "Red KeptAlive");
    }
}

TEST_F(PagesTest, NoFrameBothBuildsAPageAndShowsIt) {
    AddPageScene("Green", "<PresentView/><BuildWitness/><Image name='picture' size='100' sprite='kit/moon'/>");
    for (const Rule& rule : {Rule::Direct, Rule::FlushGarbage}) {
        SCOPED_TRACE(rule.ToString());
        Present::OpenNextPresent("Green", rule);
        game.WaitForPage("Green");
        const auto witness = Scenes::FindComponent<BuildWitness>();
        ASSERT_TRUE(witness);
        // Construction and creation must lie in different frames, so that no single frame carries
        // the cost of both.
        EXPECT_LT(witness->builtAt, witness->createdAt);
        Present::OpenNextPresent("Red");
        game.WaitForPage("Red");
    }
}

TEST_F(PagesTest, TheRestOfTheTapsThatLeaveAPageReachNothingOnTheNext) {
    for (const char* page : {"Green", "Blue"}) {
        // The same large target lies in the middle of both pages, so a late tap from Green would
        // hit Blue if nothing held it back.
        AddPageScene(page, "<PresentView/><Image name='spot' size='400' raycastTarget='true'><TapWitness/></Image>");
    }
    for (const float apart : {0.3f, 0.5f}) {
        SCOPED_TRACE(apart);
        Present::OpenNextPresent("Green");
        game.WaitForPage("Green");
        StepSeconds(1);
        calls.Clear();
        // The first of the four taps leaves Green. The other three fall during the change or on
        // Blue and must leave no trace, at either spacing.
        game.TapsAt(Engine::Screen::Size() / 2, 4, apart);
        game.WaitForPage("Blue");
        StepSeconds(1);
        EXPECT_EQ(TakeCalls(), "tap:Green close>Blue open:Blue");
        // After a second without taps the page listens again, which shows that the block ends with
        // the series.
        game.TapAt(Engine::Screen::Size() / 2);
        EXPECT_EQ(TakeCalls(), "tap:Blue") << "a tap after a pause";
    }
}

TEST_F(PagesTest, APageHoldsItsSceneBackUntilItMayOpen) {
    mayOpen = false;
    Present::OpenNextPresent("Green");
    // Ten frames pass and the scene is still not there: the page is asked before its scene
    // appears, and the change stays open meanwhile.
    Step(10);
    EXPECT_TRUE(Present::IsChanging());
    EXPECT_FALSE(Scenes::Find("Green"));
    mayOpen = true;
    game.WaitForPage("Green");
}

TEST_F(PagesTest, ARequestFromTheOpenCallbackGivesWayToTheWaitingOne) {
    // When this callback runs, Blue already holds the waiting place, so the later request for Red
    // is dropped and the log names both.
    Present::OpenNextPresent("Green", {}, {}, [] { Present::OpenNextPresent("Red"); });
    Present::OpenNextPresent("Blue");
    game.WaitForPage("Blue");
    EXPECT_EQ(TakeLog("PRESENT:NEXT_DUPLICATED_EXCEPTION#2:Red, WAIT:Blue"), 1);
}

TEST_F(PagesTest, APageThatMovesOnWhileItOpensKeepsBothCallbacks) {
    // The argument makes Green lead on to Blue from within its own opening, so two requests with
    // two callbacks are under way at once.
    Present::OpenNextPresent("Green", {}, PresentType("Blue"), [] { Note("passed"); });
    Step(2);
    EXPECT_TRUE(Present::IsChanging());
    game.WaitForPage("Blue");
    // The callback of the first request runs after Green has closed but before Blue opens, and the
    // second one follows Blue's open. Only the end is compared, which leaves out how a page type
    // prints as an argument.
    EXPECT_THAT(TakeCalls(), testing::EndsWith("close>Blue passed open:Blue arrived"));
}

TEST_F(PagesTest, NoFailingHookStopsThePagesFromChanging) {
    Present::SetOpenListener([] { Note("listener"); });
    const std::pair<const char*, const char*> cases[] = {{"close>Green", "CLOSE_EXCEPT:Red, NEXT:Green"},
                                                         {"open:Green", "OPEN_EXCEPT:Green"},
                                                         {"callback", "OPEN_CALLBACK_EXCEPT:Green"},
                                                         {"listener", "OPEN_LISTENER_EXCEPT:"}};
    for (const auto& [hook, logged] : cases) {
        // One hook fails in each round: closing, opening, the request's callback or the global
        // listener.
        throwing = hook;
        Present::OpenNextPresent("Green", Preloaded("Green"), {}, [] { Note("callback"); });
        // A second request waits behind the failing one. Reaching Red shows that the exception
        // ended neither the running change nor the queue.
        Present::OpenNextPresent("Red");
        game.WaitForPage("Red");
        // At least one, not exactly one, as the listener is not bound to a page and may fail again
        // on the way to Red.
        EXPECT_GE(TakeLog(logged), 1) << hook;
        EXPECT_FALSE(Present::IsChanging());
    }
}

TEST_F(PagesTest, AMissingPageOrViewIsReportedAndTheGameGoesOn) {
    Present::OpenNextPresent("Nowhere");
    EXPECT_EQ(TakeLog("No page is named Nowhere"), 1);
    EXPECT_TRUE(CurrentPage<Red>());

    // Green gets a root without a view and Blue a scene without a root of its name, so each ends
    // in its own report.
    AddPageScene("Green", "");
    AddResource("scenes/Blue.xml", "<Scene><Node name='other'/></Scene>");
    Present::OpenNextPresent("Green");
    Present::OpenNextPresent("Blue", {}, {}, [] { Present::OpenNextPresent("Red"); });
    game.WaitForPage("Red");
    EXPECT_EQ(TakeLog("PRESENT:ERROR:VIEW_COMPONENT_NOT_FOUND:Green"), 1);
    EXPECT_EQ(TakeLog("PRESENT:ERROR:VIEW_NOT_FOUND:Blue"), 1);
}

TEST_F(PagesTest, TheBackKeyRunsItsChainOnceEnabled) {
    using enum Present::BackPreProcessResult;
    Present::SetBackPostProcess([] { Note("post"); });
    game.Press(Key::Escape);
    EXPECT_EQ(TakeCalls(), "");

    Present::SetIsEnableBackButton(true);
    // With None the page's handler runs and then the post process; CancelBack stops both, and
    // GoToPostProcess skips only the page.
    for (const auto& [result, expected] : {std::pair{None, "back post"}, {CancelBack, ""}, {GoToPostProcess, "post"}}) {
        Present::SetBackPreProcess([result] { return result; });
        game.Press(Key::Escape);
        EXPECT_EQ(TakeCalls(), expected);
    }

    Present::SetBackPreProcess([]() -> Present::BackPreProcessResult { throw InvalidOperationException("broken"); });
    // Now the pre-process and the page's handler both throw. Each is logged, and the chain goes on
    // as it does for None.
    throwing = "back";
    game.Press(Key::Escape);
    EXPECT_EQ(TakeCalls(), "back post");
    EXPECT_EQ(TakeLog("PRESENT:BACK_"), 2);
}

TEST_F(PagesTest, ASuspendedPageRestsUntilTheFrameAfterTheResume) {
    CurrentPage<Red>()->AddTask([] { Note("task"); });
    Present::AppSuspend();
    // The second suspend changes nothing: the trace holds a single "suspend".
    Present::AppSuspend();
    Step(3);
    Present::AppResume();
    EXPECT_EQ(TakeCalls(), "suspend");
    // The resume takes effect one frame later; the page hears of it first, and then its task,
    // silent for three frames, runs again.
    Step();
    EXPECT_EQ(TakeCalls(), "resume task");
}

TEST_F(PagesTest, AStateTakesItsTasksWithIt) {
    enum class State { Idle = 1, Busy };
    const Ref<Red> page = CurrentPage<Red>();
    page->SetState(State::Idle);
    page->AddTask([] { Note("task"); });
    page->AddStateTask([] { Note("state"); });
    page->AddStateCloseEvent([page] { Note("left" + std::to_string(page->GetState())); });
    // The state task fails after noting its name. The failure is logged, and the page's own task
    // still runs in that frame.
    throwing = "state";
    Step();
    EXPECT_EQ(TakeLog("PRESENT:STATETASK_EXCEPT:Red"), 1);
    page->SetState(State::Idle);
    page->SetState(State::Busy);
    Step();
    // During the close event GetState gives -1, hence "left-1". After the change to Busy only the
    // task added with AddTask still runs; the state task went with Idle.
    EXPECT_EQ(TakeCalls(), "state task left-1 task");
    EXPECT_TRUE(page->IsCurrentState(State::Busy));
}

TEST_F(PagesTest, HidingIsCountedAcrossPages) {
    const auto isVisible = [this] {
        Step();
        return !Driver::Sight::Find("picture").IsEmpty();
    };
    // A Show with nothing hidden earns no credit. If it did, the first Show after the two Hides
    // would already bring the picture back.
    Present::Show();
    Present::Hide();
    Present::Hide();
    EXPECT_FALSE(isVisible());
    Present::OpenNextPresent("Green");
    game.WaitForPage("Green");
    Present::Show();
    // One of the two Hides still counts on the new page, so the count belongs to no single page.
    EXPECT_FALSE(isVisible());
    Present::Show();
    EXPECT_TRUE(isVisible());
}

TEST_F(PagesTest, AFadeLoadsBesideThePageAndWaitsForItsContinuation) {
    const auto view = CurrentPage<Red>()->View();
    const auto picture = view->GetComponentInChildren<Image>();
    const auto held = std::make_shared<Present::Action>();
    // The fade hands over its continuation instead of going on by itself. The test keeps it, to
    // see that the page waits for the call.
    CurrentPage<Red>()->SetStateGotoNextPresentWithFO("Green", 0.5f, 3, [held](Present::Action go) { *held = go; });
    StepSeconds(0.25f);
    // Half of the half-second fade has passed, so the alpha stands at about 0.5.
    EXPECT_NEAR(view->GroupAlpha(), 0.5f, 0.01f);
    StepSeconds(1);
    EXPECT_EQ(view->GroupAlpha(), 0);
    // The fade ended long ago, but until the continuation is called Green's scene is not among the
    // loaded ones.
    EXPECT_EQ(LoadedScenes(), "Red KeptAlive");

    (*held)();
    (*held)();
    // The old page gives up its sprite as soon as it may go on, before the new page is there.
    EXPECT_FALSE(picture->GetSprite());
    game.WaitForPage("Green");
    Step(5);
    // The continuation was called twice, yet the page changes only once.
    EXPECT_EQ(TakeCalls(), "close>Green open:Green3");
    EXPECT_EQ(LoadedScenes(), "Green KeptAlive");
}

TEST_F(PagesTest, APageCanFadeIntoItself) {
    const auto oldView = CurrentPage<Red>()->View();
    CurrentPage<Red>()->SetStateGotoNextPresentWithFO("Red", 0);
    Step(5);
    // The old view is gone although the page has the same name, and the new one starts fully
    // visible instead of taking over the faded alpha.
    EXPECT_FALSE(oldView);
    EXPECT_EQ(CurrentPage<Red>()->View()->GroupAlpha(), 1);
}

TEST_F(PagesTest, TwentySoftRestartsLeaveNothingBehind) {
    int64_t settled = 0;
    for (int restart = 1; restart <= 20; ++restart) {
        // In the middle of a fade, and with the view holding its page.
        const Ref<Red> page = CurrentPage<Red>();
        page->View()->BindEvent(0, {page, &Red::Discard});
        page->SetStateGotoNextPresentWithFO("Green", 5);
        Step(2);
        SoftRestart();
        // The first restart may still create objects that are made once and kept, so the count
        // after the second is the measure for all later ones.
        if (restart == 2) settled = Object::LiveCount();
        if (restart > 2) ASSERT_EQ(Object::LiveCount(), settled) << restart;
        // The restart closes Red towards no page and opens it afresh; Green, whose fade was
        // running, never appears.
        ASSERT_EQ(TakeCalls(), "close>Null open:Red");
    }
    EXPECT_EQ(View::BaseView::AllViews().FindAll([](const auto& view) { return !view; }).Count(), 0);
}

}
