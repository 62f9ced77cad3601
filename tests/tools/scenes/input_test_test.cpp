#include "tools/scenes/input_test.h"

#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "tests/support/engine_test.h"

using Engine::InputEvent;
using Engine::TouchPhase;
using Program::Test::InputTest;
using testing::ElementsAre;

namespace {

class InputTestTest : public EngineTest {
protected:
    Handle<InputTest> touches = Load<InputTest>(R"(<Node name="touches" size="1080 1920"><InputTest/></Node>)");

    static void Finger(InputEvent::Kind kind, int finger, Engine::Vector2 at = {100, 100}) {
        Engine::Input::Post({.kind = kind, .finger = finger, .position = at});
    }

    float AlphaOf(int element) const { return touches->Elements()[element].image->GetColor().a; }
    Engine::Color ColourOf(int element) const { return touches->Elements()[element].image->GetColor().WithAlpha(1); }
    bool IsShown(int element) const { return touches->Elements()[element].image->GetNode()->IsActiveSelf(); }
};

}

// Two fingers in turn take the first free disks with the next numbers; the newer one is drawn brighter, and both stay
// where they were, greyed, once lifted, their disks free again in the order they were let go.
TEST_F(InputTestTest, NumbersFingersInTurnAndKeepsLiftedOnes) {
    Step();
    EXPECT_FALSE(IsShown(0));
    Finger(InputEvent::Kind::PointerDown, 1);
    Step();
    EXPECT_EQ(ColourOf(0), InputTest::PhaseColor(TouchPhase::Began));
    Finger(InputEvent::Kind::PointerDown, 2, {300, 300});
    Step();
    EXPECT_EQ(touches->Elements()[0].id, 0);
    EXPECT_EQ(touches->Elements()[1].id, 1);
    EXPECT_FLOAT_EQ(AlphaOf(0), 0.6f);
    EXPECT_FLOAT_EQ(AlphaOf(1), 0.7f);
    EXPECT_THAT(touches->Orders(), ElementsAre(1, 0));

    Finger(InputEvent::Kind::PointerUp, 2, {300, 300});
    Step();
    Finger(InputEvent::Kind::PointerUp, 1);
    Step(3);
    EXPECT_TRUE(IsShown(0));
    EXPECT_TRUE(IsShown(1));
    EXPECT_EQ(ColourOf(0), InputTest::PhaseColor(TouchPhase::Ended));
    EXPECT_EQ(ColourOf(1), InputTest::PhaseColor(TouchPhase::Ended));
    EXPECT_TRUE(touches->Activates().empty());
    EXPECT_THAT(touches->Caches(), ElementsAre(2, 3, 4, 5, 6, 1, 0));

    // The next finger takes the first free disk, not a lifted one, and the next number.
    Finger(InputEvent::Kind::PointerDown, 3);
    Step();
    EXPECT_EQ(touches->Elements()[2].id, 2);
    EXPECT_THAT(touches->Orders(), ElementsAre(2, 1, 0));
    EXPECT_FLOAT_EQ(AlphaOf(0), 0.5f);
}

// Seven disks serve seven fingers: the eighth is reported and ends the frame's work before the fading.
TEST_F(InputTestTest, ReportsAnEighthFinger) {
    for (int finger = 1; finger <= 8; ++finger) Finger(InputEvent::Kind::PointerDown, finger, {50.0f * finger, 100});
    Step();
    EXPECT_EQ(TakeLog("OVERFLOW:8, S:Began"), 1);
    Step();
    EXPECT_EQ(TakeLog("OVERFLOW:8, S:Stationary"), 1) << "each frame that it is down";
    EXPECT_EQ(touches->Activates().size(), 7u);
    EXPECT_TRUE(touches->Caches().empty());
    for (int element = 0; element < InputTest::ElementCount; ++element) EXPECT_TRUE(IsShown(element));
}

TEST(InputTestColours, FollowTheTouchPhase) {
    const std::pair<TouchPhase, Engine::Color> cases[] = {
        {TouchPhase::Began, {0, 0, 1, 1}},
        {TouchPhase::Moved, {1, 0.2f, 0.2f, 1}},
        {TouchPhase::Stationary, {0.2f, 0.2f, 1, 1}},
        {TouchPhase::Ended, {0.4f, 0.4f, 0.4f, 1}},
        {TouchPhase::Cancelled, {0.8f, 0.8f, 0.3f, 1}},
        {static_cast<TouchPhase>(9), {0, 0, 0, 1}},
    };
    for (const auto& [phase, colour] : cases) EXPECT_EQ(InputTest::PhaseColor(phase), colour);
}
