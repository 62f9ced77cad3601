/*
 * Drives presses, drags and taps through small loaded scenes and checks which element gets the
 * click. Tests load markup with Show, add click handlers to the loaded nodes, then move a finger
 * and count what arrived. Positions are measured from the screen's centre, so {0, 0} meets
 * whatever lies in the middle. Handlers write to a counter that the test body reads, so they have
 * to be added before the first touch that should count.
 */
#include "engine/input/event_system.h"

#include "engine/render/screen.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "tests/support/touch_test.h"

using namespace Engine;

namespace {

class EventSystemTest : public TouchTest {
protected:
    void CountClicksOn(std::string_view name) {
        // The button must be loaded already, so Show comes first. A second call for the same
        // button would count its clicks twice.
        On<Button>(name)->OnClick().Add([this] { ++clicks; });
    }

    int clicks = 0;
};

/// Hands each click on to the first element behind it that takes one, as a tutorial's overlay does.
class PassingOverlay : public Component, public PointerClickHandler {
    void OnPointerClick(PointerEvent& event) override {
        for (const Handle<Node>& hit : EventSystem::HitsAt(event.position)) {
            // The hits include the overlay's own node, and delivering to that would call this
            // method again without end. Deliver tells whether the element took the click, so the
            // walk ends at the first taker.
            if (hit != GetNode() && EventSystem::Deliver(hit, &PointerClickHandler::OnPointerClick, event)) return;
        }
    }
};

}

TEST_F(EventSystemTest, AClickBubblesFromAChildAndNeedsTheReleaseOnTheSameButton) {
    // The icon takes raycasts and covers the button's middle, so the press lands on the icon and
    // has to climb to its parent.
    Show("<Button name='button' size='200'><Image name='icon' size='50' raycastTarget='true'/></Button>");
    CountClicksOn("button");
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    Down({0, 0});
    // The button reaches 100 from the centre, so at 300 the finger has left it: it lets go before
    // the release.
    MoveTo({300, 0});
    EXPECT_FALSE(On<Button>("button")->IsPressed());
    Up();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ADragOfTheListTakesTheFingerFromItsButton) {
    Show(R"(<ScrollView name='view' size='400'>
              <Node name='content' size='400 2000'><Button name='button' size='400'/></Node>
            </ScrollView>)");
    CountClicksOn("button");
    Down({0, 0});
    MoveBy({0, 8});
    Up();
    EXPECT_EQ(clicks, 1) << "a trembling finger still clicks";

    Down({0, 0});
    MoveBy({0, 100});
    EXPECT_FALSE(On<Button>("button")->IsPressed());
    Up();
    EXPECT_EQ(clicks, 1);
    // Half of the finger's 100 units is enough here, which leaves room for travel used up before
    // the drag begins.
    EXPECT_GT(Named("content")->Placement().AnchoredPosition().y, 50);
}

TEST_F(EventSystemTest, AnOverlayShieldsUnlessItPassesTheClickOn) {
    Show("<Button name='button' size='200'/><Image name='overlay' stretch='all' raycastTarget='true'/>");
    CountClicksOn("button");
    Tap({0, 0});
    EXPECT_EQ(clicks, 0);
    Named("overlay")->AddComponent<PassingOverlay>();
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SwitchingItOffLetsGoOfAHeldButtonWithoutAClick) {
    Show("<EventSystem name='events'/><Button name='button' size='200'/>");
    CountClicksOn("button");
    Down({0, 0});
    On<EventSystem>("events")->SetEnabled(false);
    // The held press is given up during this frame, so the release that follows the switching on
    // has nothing to complete.
    Step();
    EXPECT_FALSE(On<Button>("button")->IsPressed());
    On<EventSystem>("events")->SetEnabled(true);
    Up();
    EXPECT_EQ(clicks, 0);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AHandlerMayThrowOrDestroyItsOwnNode) {
    Show("<Button name='throws' size='100' at='-200 0'/><Button name='goes' size='100'/>");
    On<Button>("throws")->OnClick().Add([] { throw Exception("broken handler"); });
    // The handler holds the node itself and destroys it in the middle of its own click, so the
    // event system must not touch the node once the handler returns.
    On<Button>("goes")->OnClick().Add([node = Named("goes")] { node->DestroyNow(); });
    Tap({-200, 0});
    // The exception ends up in the log once instead of leaving Tap, and the next tap still works.
    EXPECT_EQ(TakeLog("broken handler"), 1);
    Tap({0, 0});
    EXPECT_FALSE(Named("goes"));
}

TEST_F(EventSystemTest, APressTakenWhileLockedIsNoClickWhenTheLockLiftsBeforeTheRelease) {
    Show("<Button name='button' size='200'/>");
    CountClicksOn("button");
    On<Button>("button")->SetInteractable(false);
    Down({0, 0});
    // The button is interactable again at the release; what counts is that it was not when the
    // press came.
    On<Button>("button")->SetInteractable(true);
    Up();
    EXPECT_EQ(clicks, 0);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheRestOfATapSeriesThatPutSomethingAwayReachesNothing) {
    // A cover over two buttons, which goes with the press that it takes, as a popup does.
    Show(R"(<Button name='under' size='200'/><Button name='aside' at='400 0' size='200'/>
            <Button name='cover' stretch='all'/>)");
    int underClicks = 0, asideClicks = 0;
    On<Button>("under")->OnClick().Add([&] { ++underClicks; });
    On<Button>("aside")->OnClick().Add([&] { ++asideClicks; });
    const auto putAway = [this] {
        Named("cover")->SetActive(false);
        EventSystem::EndTapSeries();
    };
    On<Button>("cover")->OnClick().Add(putAway);

    Tap({0, 0});
    EXPECT_TRUE(EventSystem::IgnoresPressAt(Screen::Size() / 2));
    Tap({0, 0});
    Step(8);
    Tap({0, 0});
    EXPECT_EQ(underClicks, 0) << "the second and third of a quick triple tap";

    // At 60 frames a second, the last release and these 38 frames make about 0.65 s since the last
    // press, still ignored. The next 7 make about 0.77 s, which is past the limit.
    Step(38);
    EXPECT_TRUE(EventSystem::IgnoresPressAt(Screen::Size() / 2)) << "two thirds of a second after its last press";
    Step(7);
    EXPECT_FALSE(EventSystem::IgnoresPressAt(Screen::Size() / 2));
    Tap({0, 0});
    EXPECT_EQ(underClicks, 1) << "a tap once the series is over";

    Named("cover")->SetActive(true);
    Tap({0, 0});
    Tap({400, 0});
    EXPECT_EQ(asideClicks, 1) << "a quick tap elsewhere starts a series of its own";
    Tap({400, 0});
    EXPECT_EQ(asideClicks, 2);
}

TEST_F(EventSystemTest, TheRestOfTheSeriesFallsAtAFingersPaceAndAPauseEndsIt) {
    Show("<Button name='under' size='200'/><Button name='cover' stretch='all'/>");
    int underClicks = 0;
    On<Button>("under")->OnClick().Add([&] { ++underClicks; });
    On<Button>("cover")->OnClick().Add([this] {
        Named("cover")->SetActive(false);
        EventSystem::EndTapSeries();
    });
    // A tap takes two frames: its press, then its release.
    for (const float apart : {0.25f, 0.3f, 0.4f, 0.45f, 0.5f, 0.6f}) {
        SCOPED_TRACE(apart);
        Named("cover")->SetActive(true);
        Tap({0, 0});
        for (int tap = 0; tap < 3; ++tap) {
            // Taking off the two frames of a tap makes `apart` the time from press to press: for
            // 0.25 s the wait is about 0.217 s.
            StepSeconds(apart - 2 * FrameSeconds);
            Tap({0, 0});
        }
        EXPECT_EQ(underClicks, 0) << "the rest of a quadruple tap";
        // Ends the series, so that the next round's first tap counts for the cover again. The
        // count is not reset between rounds and must stay zero through all of them.
        StepSeconds(0.8f);
    }
    EXPECT_FALSE(EventSystem::IgnoresPressAt(Screen::Size() / 2));
    Tap({0, 0});
    EXPECT_EQ(underClicks, 1) << "a tap after a pause";
}
