/*
 * Posts raw input events and checks what the game can read after each frame. Input::Post only
 * queues an event; a Step makes it visible, and a release that would hide a press of the same
 * frame waits for the next one. Series of taps are told apart by time and place, and window events
 * are turned into screen points and keys before they join the same path.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include "engine/input/window_input.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "tests/support/engine_test.h"

using namespace Engine;
using Kind = InputEvent::Kind;

using InputTest = EngineTest;

TEST_F(InputTest, TwoTapsInsideOneFrameAreBothSeen) {
    for (const Kind kind : {Kind::PointerDown, Kind::PointerUp, Kind::PointerDown, Kind::PointerUp}) {
        Input::Post({.kind = kind, .position = {10, 20}});
    }
    for (const int tap : {1, 2}) {
        // The four events play out over four frames: press 1, release, press 2, release. An ended
        // touch can still be read for its one frame, and the fifth step removes it.
        Step();
        EXPECT_TRUE(Input::WasPointerPressed());
        EXPECT_EQ(Input::GetTouch(0).tapCount, tap);
        Step();
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    }
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, APressIsTheNextOfItsSeriesUpToHalfASecondAndMoreAfterTheLastWhateverTheFramesTook) {
    struct Case {
        const char* what;
        int framesApart;
        /// How long the frame lasted in which the second press came; the game hears of it only once that has ended.
        float arrivalFrameSeconds;
        float distance;
        int tapCount;
    };
    // In the third case 27 frames are 0.45 s. With the 0.3 s frame added it would be 0.75 s, the
    // pause that starts a new series further down, so the length of the frame must not count.
    const Case cases[] = {
        {"a third of a second apart", 20, FrameSeconds, 0, 2},
        {"half a second apart", 30, FrameSeconds, 0, 2},
        {"0.45 s apart, the second during a frame of 0.3 s", 27, 0.3f, 0, 2},
        {"half a second apart, the second during a frame of 0.1 s", 30, 0.1f, 0, 2},
        {"0.6 s apart, the second during a frame of 0.08 s", 36, 0.08f, 0, 2},
        {"after a pause of 0.75 s", 45, FrameSeconds, 0, 1},
        {"a tenth of a second apart on another spot", 6, FrameSeconds, 200, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Drops the finger that the case before left down, and its series, which would otherwise
        // raise this tap count.
        Input::Reset();
        Input::Post({.kind = Kind::PointerDown, .position = {100, 100}});
        Step();
        Input::Post({.kind = Kind::PointerUp, .position = {100, 100}});
        Step(each.framesApart - 1);
        Input::Post({.kind = Kind::PointerDown, .position = {100 + each.distance, 100}});
        World::Step(each.arrivalFrameSeconds, false);
        // Stops here on failure, since without a press there may be no touch 0 to read.
        ASSERT_TRUE(Input::WasPointerPressed());
        EXPECT_EQ(Input::GetTouch(0).tapCount, each.tapCount);
    }
}

TEST_F(InputTest, AQuickKeyDoesNotHoldBackAnother) {
    Input::Post({.kind = Kind::KeyDown, .key = Key::D});
    Input::Post({.kind = Kind::KeyUp, .key = Key::D});
    Input::Post({.kind = Kind::KeyDown, .key = Key::F});
    Step();
    // Only D's own release waits for the next frame. F's press, though queued behind it, is seen
    // at once.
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
        // The pointer stays with the first finger, whether the second is counted or dropped.
        EXPECT_EQ(Input::PointerPosition(), Vector2(1, 1));
    }
}

TEST_F(InputTest, WindowEventsArriveInScreenPointsAndLosingFocusLetsGo) {
    Screen::SetWindowSize({540, 960});
    WindowInput::Post({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 100, .y = 60}});
    WindowInput::Post({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_K}}});
    Step();
    // The window is half the screen's size and counts y from the top: x is 100 * 2 = 200, y is
    // 1920 - 60 * 2 = 1800.
    EXPECT_EQ(Input::PointerPosition(), Vector2(200, 1800));
    EXPECT_TRUE(Input::IsKeyHeld(Key::K));

    WindowInput::Post({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
    Step();
    // The touch is cancelled, not ended, so that it can be told from a real release. The key is
    // released although no key-up event came.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_TRUE(Input::WasKeyReleased(Key::K));
}
