/*
 * Plays simulated fingers against touch components loaded from markup and checks what each one
 * reports. The swipe sensor speaks through the shared Observer, while the reactor and the detector
 * call back through events bound on the component itself. The companion test uses no finger and
 * only switches nodes on and off.
 */
#include "widgets/common/touch/touch_sensors.h"

#include "core/events/observer.h"
#include "tests/support/touch_test.h"

namespace Program::View::Extensions {
namespace {

using Core::Observer;

class TouchSensorsTest : public TouchTest {};

TEST_F(TouchSensorsTest, OnlyAQuickFlickToTheRightSaysSwipeBack) {
    Observer::Open();
    int swipes = 0;
    // Held in a named delegate because Remove below is given the same one that Add received.
    const Delegate<void()> receiver = [&swipes] { ++swipes; };
    Observer::Add(SwipeSensor::SwipeBack, receiver);
    Show(R"(<SwipeSensor name="sensor" size="100 100"/>)");
    struct Case {
        Vector2 move;
        int frames;
        int swipes;
    };
    // One frame of 99 is too short and 150 is enough; 300 over ten frames is only 30 a frame and
    // says nothing, and neither does 150 to the right with 200 along y.
    for (const Case& test : {Case{{-300, 0}, 1, 0}, Case{{99, 0}, 1, 0}, Case{{300, 0}, 10, 0}, Case{{150, 0}, 1, 1},
                             Case{{150, 200}, 1, 0}}) {
        swipes = 0;
        Down({-300, 0});
        MoveBy(test.move, test.frames);
        Up();
        EXPECT_EQ(swipes, test.swipes) << test.move.x << " " << test.move.y << " in " << test.frames;
    }
    Observer::Remove(SwipeSensor::SwipeBack, receiver);
    Observer::Close();
}

TEST_F(TouchSensorsTest, AReactorIgnoresTheFirstReleaseAndReportsTapsInsideOrOut) {
    // The finger goes down before the reactor exists, so the Up that follows belongs to no press
    // the reactor saw.
    Down({0, 0});
    Show(R"(<TouchReactor name="reactor" size="200 200"/>)");
    List<std::string> heard;
    On<TouchReactor>("reactor")->BindEvent(TouchReactor::Event::OnTouchDown,
                                           [&heard](bool inside) { heard.Add(inside ? "down in" : "down out"); });
    On<TouchReactor>("reactor")->BindEvent(TouchReactor::Event::OnTouchUp,
                                           [&heard](bool inside) { heard.Add(inside ? "up in" : "up out"); });
    Up();
    EXPECT_TRUE(heard.IsEmpty());
    Tap({0, 0});
    Tap({400, 400});
    // A press that moves before it lifts is no tap.
    Down({0, 0});
    MoveTo({30, 0});
    Up();
    // The last "down in" has no partner: that press moved 30 before lifting, so no "up in" follows
    // although it ended inside.
    EXPECT_EQ(heard, (List<std::string>{"down in", "up in", "down out", "up out", "down in"}));
}

TEST_F(TouchSensorsTest, DetectTouchRaisesOncePerNewFinger) {
    Show(R"(<DetectTouch name="detector" size="10 10"/>)");
    int touches = 0;
    On<DetectTouch>("detector")->BindEvent(DetectTouch::Event::Touch, [&touches] { ++touches; });
    Down({300, 300});
    MoveBy({0, 50}, 5);
    Up();
    Tap({-300, 0});
    // Both presses land outside the 10 by 10 node and still count; the five frames of movement add
    // nothing.
    EXPECT_EQ(touches, 2);
}

TEST_F(TouchSensorsTest, CompanionsFollowTheirNodesActivation) {
    Show(R"(<Node name="holder"><ActiveCompanion name="owner" companionList="shadow"/></Node><Node name="shadow" active="false"/>)");
    // The markup has the shadow inactive, so it is the active owner that switched it on during
    // loading.
    EXPECT_TRUE(Named("shadow")->IsActiveSelf());
    Named("owner")->SetActive(false);
    EXPECT_FALSE(Named("shadow")->IsActiveSelf());
    Named("owner")->SetActive(true);
    EXPECT_TRUE(Named("shadow")->IsActiveSelf());
}

}
}
