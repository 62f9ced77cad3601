/*
 * Drives page changes whose scene cannot be built and checks where the player ends up. The traced
 * pages write their opens and closes into one shared list, and each test compares that list with
 * the whole expected path, so an extra or missing change shows up. Faults are armed by scene name
 * before the request; the helpers then wait for the dialog, read its texts, answer it and prove
 * that the page under it still takes requests.
 */
#include "core/pages/contents_present.h"
#include "engine/scene/scene.h"
#include "popup/system/system_pop.h"
#include "runtime/system/fault_point.h"
#include "runtime/text/strings.h"
#include "tests/driver/sight.h"
#include "tests/support/app_test.h"
#include "view/base/present_view.h"
#include "view/overlays/fade.h"

namespace {

using namespace Program;
using namespace Core;
using Rule = Present::LoadRuleData;
namespace Sight = Driver::Sight;

List<std::string> calls;

// Empties the list as it reads it, so each check sees only the calls since the last one.
std::string TakeCalls() { return Join(" ", std::exchange(calls, {})); }

/// Notes its opens and closes. Opened with a page's name, it leads on there by itself, as the title leads on to the
/// lobby; like every page of the game, it lifts the cover that its caller put up.
class TracedPage : public ContentsPresent<View::PresentView> {
    void OnOpen(const Any& openArg) override {
        ContentsPresent::OnOpen(openArg);
        // An open is noted as page name and argument run together: Hall opened with 7 gives
        // "open:Hall7", and a page without an argument gives only its name.
        calls.Add("open:" + ShortTypeName(typeid(*this)) + openArg.ToString());
        if (View::Fade::IsActive()) View::Fade::In(0.1f);
        if (openArg.Is<std::string>()) OpenNextPresent(PresentType(openArg.As<std::string>()), Rule::FlushGarbage);
    }
    void OnClose(const PresentType& next) override {
        calls.Add(ShortTypeName(typeid(*this)) + ">" + next.Name());
        ContentsPresent::OnClose(next);
    }
};

class Home : public TracedPage {};
class Hall : public TracedPage {};
class Broken : public TracedPage {};
/// As a play or a result, which must not run again because the page after it failed.
class Passage : public TracedPage {
    bool MayOpenAgain() const override { return false; }
};

REGISTER_PRESENT(Home);
REGISTER_PRESENT(Hall);
REGISTER_PRESENT(Broken);
REGISTER_PRESENT(Passage);

constexpr const char* Title = "SystemPopView/panel/title";

class PageLoadFailureTest : public AppTest {
protected:
    PageLoadFailureTest() {
        for (const char* page : {"Home", "Hall", "Broken", "Passage"}) AddPageScene(page);
    }

    // Fault points are global, and one armed for good or never reached would otherwise strike in
    // the next test.
    void TearDown() override { FaultPoint::DisarmAll(); }

    /// Opens the page as a player's tap would: behind the cover.
    void Go(const char* page, Any openArg = {}, const std::optional<Rule>& rule = Rule::FlushGarbage) {
        View::Fade::Out(Engine::Color::Black(), 0, View::Fade::FadeType::Default);
        Present::OpenNextPresent(page, rule, std::move(openArg));
    }

    // Leaves the page standing and the list empty, so that a test's expected calls begin with the
    // request that is to fail.
    void GoAndWait(const char* page, Any openArg = {}) {
        Go(page, std::move(openArg));
        game.WaitForPage(page);
        StepSeconds(0.5f);
        calls.Clear();
    }

    /// The title of the one dialog on screen, once it stands.
    std::string Dialog() {
        game.WaitWhile([] { return Sight::Find(Title).Count() == 1 ? "" : "no dialog tells of the page"; });
        StepSeconds(0.5f);
        return game.TextOf(Title);
    }

    void Answer() {
        game.Tap("SystemPopView/yesBtn");
        game.WaitWhile([] { return Sight::Find(Title).IsEmpty() ? "" : "the dialog is still there"; });
    }

    /// The player reads that the page will be tried again, with the cover gone, and says so.
    void ExpectRetry(const std::string& expectedCalls) {
        EXPECT_EQ(Dialog(), "화면을 열지 못했어요");
        EXPECT_EQ(game.TextOf("SystemPopView/panel/messageText"), "잃은 것은 없어요. 다시 열어 볼게요.");
        EXPECT_EQ(game.TextOf("SystemPopView/yesBtn"), "다시 시도");
        EXPECT_FALSE(View::Fade::IsActive());
        EXPECT_EQ(TakeCalls(), expectedCalls);
        EXPECT_GE(TakeLog("bad_alloc"), 1);
        TakeLog("VIEW_NOT_FOUND");
        Answer();
    }

    /// No cover, no page on its way, and the open page takes the next request.
    void ExpectSettledOn(const char* page) {
        EXPECT_TRUE(Present::IsCurrent(page) && Present::CurrentPresent());
        EXPECT_FALSE(Present::IsChanging());
        EXPECT_FALSE(View::Fade::IsActive());
        // Another change is the real proof that nothing is stuck. It also leaves every caller on
        // Home, from where the next round of a loop can start.
        Go("Home");
        game.WaitForPage("Home");
        calls.Clear();
    }
};

TEST_F(PageLoadFailureTest, APageThatCannotBeBuiltSendsThePlayerBackToThePageBeforeAsItWas) {
    struct Kind {
        const char* name;
        std::string scene;
        const char* fault;
        const char* logged;
    };
    const std::string view = "<Scene><Use template='kit/page' name='Broken'><PresentView/></Use></Scene>";
    // Only the first kind needs an armed fault; the others fail through their scene text alone.
    const List<Kind> kinds = {
        {"memory runs out while it is built", view, "scene Broken", "std::bad_alloc"},
        {"a template that it names is missing", "<Scene><Use template='kit/nowhere'/></Scene>", "", "kit/nowhere"},
        {"no root of its name", "<Scene><Node name='other'/></Scene>", "", "VIEW_NOT_FOUND:Broken"},
        {"a root without a view", "<Scene><Node name='Broken'/></Scene>", "", "VIEW_COMPONENT_NOT_FOUND:Broken"},
    };
    Start("Home");
    for (const Kind& kind : kinds) {
        for (const auto rule : EnumValues<Present::LoadRule>()) {
            SCOPED_TRACE(std::string(kind.name) + " under " + EnumName(rule));
            // The scene is set anew in each round, since every kind uses the same page name.
            AddResource("scenes/Broken.xml", kind.scene);
            if (*kind.fault) FaultPoint::Arm(kind.fault, 1);
            GoAndWait("Hall", 7);

            // A preloaded scene is reached through the page's own fade, which loads beside the
            // page; the other rules go through a plain request behind the cover.
            if (rule == Present::LoadRule::PreloadedScene) {
                CurrentPage<Hall>()->SetStateGotoNextPresentWithFO("Broken", 0.1f, 8);
            } else {
                Go("Broken", 8, Rule(rule == Present::LoadRule::Direct));
            }
            EXPECT_EQ(Dialog(), "화면을 열지 못했어요");
            EXPECT_EQ(game.TextOf("SystemPopView/panel/messageText"),
                      "쓴 것도 잃은 것도 없어요. 잠시 후 다시 해 주세요.");
            // Broken is closed without ever having been opened, and Hall opens again with its
            // first argument, 7, not with the 8 meant for Broken.
            EXPECT_EQ(TakeCalls(), "Hall>Broken Broken>Hall open:Hall7");
            EXPECT_GE(TakeLog(kind.logged), 1);
            TakeLog("PRESENT:ERROR:VIEW_NOT_FOUND:Broken");
            Answer();
            ExpectSettledOn("Hall");
        }
    }
}

TEST_F(PageLoadFailureTest, AWayBackPassesOverAPageThatWouldPlayOrCountAgain) {
    Start("Home");
    GoAndWait("Hall", 7);
    GoAndWait("Passage", 3);
    FaultPoint::Arm("scene Broken", 1);
    Go("Broken");
    EXPECT_EQ(Dialog(), "화면을 열지 못했어요");
    // Passage refuses to open again, so the way back skips it and reaches Hall, with the 7 that
    // Hall was opened with two pages earlier.
    EXPECT_EQ(TakeCalls(), "Passage>Broken Broken>Hall open:Hall7");
    TakeLog("bad_alloc");
    TakeLog("VIEW_NOT_FOUND:Broken");
    Answer();
    ExpectSettledOn("Hall");
}

TEST_F(PageLoadFailureTest, TheFirstPageOfTheLaunchHasNothingToGoBackToAndTheDialogTriesAgain) {
    // Passage is the launch page and may not open again, so no page is left to return to. The
    // dialog then offers another try instead of a way back.
    Start("Passage");
    calls.Clear();
    FaultPoint::Arm("scene Broken", 1);
    Go("Broken", 8);
    ExpectRetry("Passage>Broken");
    game.WaitForPage("Broken");
    // The retry keeps the request's argument, 8, and closes the failed Broken towards itself. The
    // fault was armed for one load, so this one succeeds.
    EXPECT_EQ(TakeCalls(), "Broken>Broken open:Broken8");
    StepSeconds(0.5f);
    ExpectSettledOn("Broken");
}

TEST_F(PageLoadFailureTest, AWayBackThatFailsTooIsTriedAgainWhenThePlayerSaysSo) {
    Start("Home");
    calls.Clear();
    FaultPoint::Arm("scene Broken", 1);
    // Each fault strikes once: Broken fails, then Home fails on the way back, and only the load
    // after the player's answer finds no fault left.
    FaultPoint::Arm("scene Home", 1);
    Go("Broken", 8);
    ExpectRetry("Home>Broken Broken>Home");
    game.WaitForPage("Home");
    EXPECT_EQ(TakeCalls(), "Home>Home open:Home");
    StepSeconds(0.5f);
    ExpectSettledOn("Home");
}

TEST_F(PageLoadFailureTest, APageThatLeadsOnByItselfWaitsForThePlayerBeforeItGoesRoundAgain) {
    Start("Home");
    calls.Clear();
    FaultPoint::Arm("scene Passage", FaultPoint::ForGood);
    Go("Hall", "Passage");
    // Hall asks for Passage at every open, so an automatic return would go round without end. Ten
    // seconds give such a loop time to show in the calls.
    StepSeconds(10);
    EXPECT_EQ(Dialog(), "화면을 열지 못했어요");
    EXPECT_EQ(game.TextOf("SystemPopView/yesBtn"), "다시 시도");
    // Once back, and once more when the player answers: never by itself.
    EXPECT_EQ(TakeCalls(), "Home>Hall open:HallPassage Hall>Passage Passage>Hall open:HallPassage Hall>Passage");
    EXPECT_EQ(TakeLog("VIEW_NOT_FOUND:Passage"), 2);
    TakeLog("bad_alloc");

    // The fault has to go before the answer, or the retry would fail like the two loads before it.
    FaultPoint::DisarmAll();
    Answer();
    game.WaitForPage("Passage");
    EXPECT_EQ(TakeCalls(), "Passage>Passage open:Passage");
}

}
