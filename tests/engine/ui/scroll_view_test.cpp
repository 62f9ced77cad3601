/*
 * Moves a scroll view by finger, wheel, scrollbar and a set velocity, and checks where the content
 * comes to rest. The viewport is 1000 high, so the usual content of 3000 can scroll by 2000 and
 * one of 400 not at all. ShowView also adds a listener that keeps the least speed seen during any
 * move.
 */
#include "engine/ui/controls/scroll_view.h"

#include "engine/ui/controls/scrollbar.h"
#include "tests/support/touch_test.h"

using namespace Engine;

namespace {

class ScrollViewTest : public TouchTest {
protected:
    void ShowView(const std::string& attributes = "", int contentHeight = 3000) {
        Show("<ScrollView name='view' size='600 1000' " + attributes + "><Node name='content' dock='top' size='600 " +
             std::to_string(contentHeight) + R"('/>
                <Scrollbar name='verticalScrollbar' direction='BottomToTop' size='40 1000' at='400 0'>
                  <Node name='handle' stretch='all'/>
                </Scrollbar>
              </ScrollView>)");
        view = On<ScrollView>("view");
        view->OnValueChanged().Add([this] { slowest = std::min(slowest, view->Velocity().y); });
    }

    // Zero is the top, and the value grows as the content moves up.
    float Position() const { return view->Content()->AnchoredPosition().y; }

    Handle<ScrollView> view;
    /// The least speed that a listener has seen.
    float slowest = INFINITY;
};

}

TEST_F(ScrollViewTest, AFlingCoastsAndARestingFingerDoesNot) {
    ShowView();
    Down({0, 0});
    MoveBy({0, 200});
    // The rest lets the drag's speed die away before the finger lifts.
    StepSeconds(0.6f);
    Up();
    StepSeconds(1);
    EXPECT_NEAR(Position(), 200, 1);

    Down({0, 0});
    MoveBy({0, 200});
    Up();
    StepSeconds(5);
    // The two drags account for 400, so the fling has to add more than that.
    EXPECT_GT(Position(), 800);
    EXPECT_EQ(view->Velocity(), Vector2());
}

TEST_F(ScrollViewTest, AnElasticEndResistsAndComesBack) {
    for (const int contentHeight : {3000, 400}) {
        ShowView("", contentHeight);
        Down({0, 300});
        MoveBy({0, -600});
        // The values fit 1000 * (1 - 1 / (0.55 * d / 1000 + 1)) for a finger d past the end: 600
        // gives 248, and 300 gives 142. The place depends on the finger's distance alone, not on
        // its path.
        EXPECT_NEAR(Position(), -248, 1);
        EXPECT_GT(view->VerticalNormalizedPosition(), 1);
        MoveBy({0, 300});
        EXPECT_NEAR(Position(), -142, 1) << "the way back is the way out";
        StepSeconds(0.5f);
        Up();
        StepSeconds(1.5f);
        EXPECT_EQ(Position(), 0);
        EXPECT_EQ(view->VerticalNormalizedPosition(), 1);
        EXPECT_EQ(view->Velocity(), Vector2());
    }
}

TEST_F(ScrollViewTest, AClampedEndStopsDragsAndFlings) {
    ShowView("movement='Clamped'");
    Down({0, 0});
    MoveBy({0, -200});
    EXPECT_EQ(Position(), 0);
    Up();
    // Such a speed would carry the content far past its end within the second.
    view->SetVelocity({0, 20000});
    StepSeconds(1);
    EXPECT_EQ(Position(), 2000);
    EXPECT_EQ(view->Velocity(), Vector2());
}

TEST_F(ScrollViewTest, ListenersSeeASpeedWhateverMovesTheContent) {
    ShowView();
    Wheel(2);
    StepSeconds(0.3f);
    EXPECT_NEAR(Position(), 480, 10);

    Down({0, 0});
    MoveBy({0, 60}, 60);
    Up();

    // This touch lands on the scrollbar, which stands beside the view at x = 400. Dragging it down
    // takes the content to its end.
    Down({400, 200});
    MoveBy({0, -900}, 3);
    EXPECT_EQ(Position(), 2000);
    // One bound covers the wheel, the slow drag and the scrollbar, since the listener was there
    // for all three.
    EXPECT_GT(slowest, 7.5f);
    EXPECT_NEAR(On<Scrollbar>("verticalScrollbar")->Size(), 1 / 3.0f, 0.001f);
}

TEST_F(ScrollViewTest, TheWheelTellsWhenItTurnsOnPastAnEnd) {
    for (const int contentHeight : {3000, 400}) {
        SCOPED_TRACE(contentHeight);
        ShowView("", contentHeight);
        List<Vector2> told;
        view->OnWheelPastEnd().Add([&](Vector2 direction) { told.Add(direction); });
        // On past the top; then down, which a long content has room for and a short one has not.
        Wheel(-1);
        StepSeconds(1);
        Wheel(1);
        StepSeconds(1);
        if (contentHeight > 1000) {
            EXPECT_EQ(told.Count(), 1);
            // Twenty notches overshoot the end, yet this turn is not told, as it had room when it
            // began. Only the next one, from the end itself, is.
            Wheel(20);
            StepSeconds(1);
            Wheel(1);
            StepSeconds(1);
        }
        // The direction has the opposite sign to the wheel's turn: up past the top is 1, down past
        // the bottom -1.
        EXPECT_EQ(told, List<Vector2>({{0, 1}, {0, -1}}));
    }
}
