#include "widgets/toolkit/input/screen_touches.h"

#include "engine/input/input.h"
#include "foundation/screen/screen_area.h"
#include "tests/support/touch_test.h"

namespace Extension::Lumo3D::UI {
namespace {

using State = ScreenTouches::State;

/// Counts the handles that it gives back.
class CountingTouches : public ScreenTouches {
    COMPONENT(CountingTouches, ScreenTouches);

public:
    int removed = 0;
    int allocated = 0;

protected:
    Ref<Handle> OnAllocateTouchHandle(Pool& pool) override {
        ++allocated;
        return ScreenTouches::OnAllocateTouchHandle(pool);
    }
    void OnRemoveTouch(Handle&) override { ++removed; }
};

REGISTER_COMPONENT(CountingTouches);

class ScreenTouchesTest : public TouchTest {
protected:
    ScreenTouchesTest() {
        Show(R"(<Node name="input"><CountingTouches/></Node>)");
        touches = On<CountingTouches>("input");
    }
    /// The states of the active handles after a pass.
    std::vector<State> Pass() {
        touches->UpdateTouches();
        std::vector<State> states;
        for (auto node = touches->First(); node; node = node->Next()) states.push_back(node->Value()->state);
        return states;
    }

    Handle<CountingTouches> touches;
};

TEST_F(ScreenTouchesTest, AFingerStartsIsHeldMovesAndEnds) {
    EXPECT_EQ(touches->allocated, 32);  // reserved up front
    Down({0, 0});
    EXPECT_EQ(Pass(), std::vector{State::Start});
    Step();
    EXPECT_EQ(Pass(), std::vector{State::Held});
    MoveTo({100, 0});
    EXPECT_EQ(Pass(), std::vector{State::Moved});
    const auto handle = touches->First()->Value();
    const Vector2 pixels = handle->inputPosition;
    EXPECT_EQ(handle->screenPosition, (pixels - touches->ToAreaOffset()) * touches->ToArea());
    Up();
    EXPECT_EQ(Pass(), std::vector{State::End});
    EXPECT_EQ(touches->Count(), 1);
    EXPECT_EQ(touches->removed, 0);
    Step();
    EXPECT_TRUE(Pass().empty());
    EXPECT_EQ(touches->removed, 1);
    EXPECT_EQ(handle->id, -1);
    EXPECT_EQ(handle->state, State::None);
}

TEST_F(ScreenTouchesTest, TheCanvasAreaMapsPixelsOntoDesignUnits) {
    const Rect area = touches->AreaRect();
    const Vector2 screen = LumoExtension::ScreenSize();
    EXPECT_EQ(touches->ToAreaOffset(), Vector2());
    EXPECT_EQ(touches->ToArea(), Vector2(area.width / screen.x, area.height / screen.y));
    EXPECT_EQ(touches->ToScreen(), Vector2(screen.x / area.width, screen.y / area.height));
    // The whole screen across the area, from its lower left.
    touches->PressSimulate(1, screen);
    Pass();
    EXPECT_EQ(touches->Find(1)->Value()->screenPosition, area.Size());
}

TEST_F(ScreenTouchesTest, ASimulatedPressLastsOnePass) {
    touches->PressSimulate(7, {10, 20});
    EXPECT_TRUE(touches->Find(7) == nullptr);  // not before the pass
    EXPECT_EQ(Pass(), std::vector{State::Start});
    EXPECT_EQ(touches->First()->Value()->tapCount, 1);
    EXPECT_EQ(Pass(), std::vector{State::End});
    EXPECT_FALSE(touches->Find(7));  // an ended finger is not found, so its id starts afresh
    touches->PressSimulate(7, {10, 20});
    // A fresh handle for the id, while the ended one goes in the same pass.
    EXPECT_EQ(Pass(), std::vector{State::Start});
    EXPECT_EQ(touches->removed, 1);
    EXPECT_EQ(Pass(), std::vector{State::End});
    EXPECT_TRUE(Pass().empty());
    EXPECT_EQ(touches->removed, 2);
}

TEST_F(ScreenTouchesTest, ClearingEndsEveryFingerAndTheHandlesComeBack) {
    touches->PressSimulate(1, {10, 20});
    touches->PressSimulate(2, {30, 40});
    EXPECT_EQ(Pass().size(), 2u);
    touches->Clear();
    EXPECT_EQ(touches->removed, 2);
    EXPECT_EQ(touches->Count(), 0);
    for (int id = 0; id < 40; ++id) touches->PressSimulate(id, {1, 1});
    EXPECT_EQ(Pass().size(), 40u);
    EXPECT_EQ(touches->allocated, 40);  // the pool grows past its reserve
}

TEST_F(ScreenTouchesTest, ADestroyedComponentFreesItsFingers) {
    const int64_t alive = Object::LiveCount();
    touches->GetNode()->DestroyNow();
    Step();
    // The pool's allocator names the component: the pool must go with it, or each play would keep its 32 fingers.
    EXPECT_LE(Object::LiveCount(), alive - 2 * 32);
}

}
}
