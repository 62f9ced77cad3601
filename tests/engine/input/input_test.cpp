#include "engine/input/input.h"

#include <SDL.h>

#include "engine/input/window_input.h"
#include "engine/render/screen.h"
#include "tests/support/engine_test.h"

using namespace Engine;
using Kind = InputEvent::Kind;

using InputTest = EngineTest;

TEST_F(InputTest, TwoTapsInsideOneFrameAreBothSeen) {
    for (const Kind kind : {Kind::PointerDown, Kind::PointerUp, Kind::PointerDown, Kind::PointerUp}) {
        Input::Post({.kind = kind, .position = {10, 20}});
    }
    for (const int tap : {1, 2}) {
        Step();
        EXPECT_TRUE(Input::WasPointerPressed());
        EXPECT_EQ(Input::GetTouch(0).tapCount, tap);
        Step();
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    }
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, AQuickKeyDoesNotHoldBackAnother) {
    Input::Post({.kind = Kind::KeyDown, .key = Key::D});
    Input::Post({.kind = Kind::KeyUp, .key = Key::D});
    Input::Post({.kind = Kind::KeyDown, .key = Key::F});
    Step();
    EXPECT_TRUE(Input::WasKeyPressed(Key::D) && Input::IsKeyHeld(Key::D) && Input::WasKeyPressed(Key::F));

    Input::Post({.kind = Kind::KeyDown, .key = Key::F, .isRepeat = true});
    Step();
    EXPECT_TRUE(Input::WasKeyReleased(Key::D));
    EXPECT_FALSE(Input::WasKeyPressed(Key::F));
    EXPECT_TRUE(Input::IsKeyHeld(Key::F));
}

TEST_F(InputTest, ASecondFingerCountsOnlyWithMultiTouch) {
    for (const bool multiTouch : {true, false}) {
        Input::Reset();
        Input::SetMultiTouchEnabled(multiTouch);
        Input::Post({.kind = Kind::PointerDown, .finger = 1, .position = {1, 1}});
        Input::Post({.kind = Kind::PointerDown, .finger = 2, .position = {2, 2}});
        Step();
        EXPECT_EQ(Input::TouchCount(), multiTouch ? 2 : 1);
        EXPECT_EQ(Input::PointerPosition(), Vector2(1, 1));
    }
}

TEST_F(InputTest, WindowEventsArriveInScreenPointsAndLosingFocusLetsGo) {
    Screen::SetWindowSize({540, 960});
    WindowInput::Post({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 100, .y = 60}});
    WindowInput::Post({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_K}}});
    Step();
    EXPECT_EQ(Input::PointerPosition(), Vector2(200, 1800));
    EXPECT_TRUE(Input::IsKeyHeld(Key::K));

    WindowInput::Post({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_TRUE(Input::WasKeyReleased(Key::K));
}
