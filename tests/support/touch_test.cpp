/*
 * Turns finger and key actions into input events and runs frames after them, so that a test can
 * check the effect at once. `finger` keeps the last point, from which Up, MoveBy and Wheel go on.
 */
#include "tests/support/touch_test.h"

#include "engine/render/screen.h"

using namespace Engine;
using Kind = InputEvent::Kind;

void TouchTest::Show(const std::string& nodes) {
    canvas = Load("<Canvas name='canvas'>" + nodes + "</Canvas>");
    Step();
}

void TouchTest::Post(Kind kind) {
    // Moves the origin from the middle to the corner: on an 800 by 600 screen, (0, 0) is posted as
    // (400, 300).
    Input::Post({.kind = kind, .position = finger + Screen::Size() / 2});
    Step();
}

void TouchTest::Down(Vector2 point) {
    finger = point;
    Post(Kind::PointerDown);
}

void TouchTest::MoveTo(Vector2 point) {
    finger = point;
    Post(Kind::PointerMove);
}

void TouchTest::Up() { Post(Kind::PointerUp); }

void TouchTest::Tap(Vector2 point) {
    Down(point);
    Up();
}

void TouchTest::MoveBy(Vector2 distance, int frames) {
    for (int frame = 0; frame < frames; ++frame) MoveTo(finger + distance / frames);
}

void TouchTest::Wheel(float notches) {
    // This event runs no frame itself; the move after it does, with the pointer at `finger`.
    Input::Post({.kind = Kind::Wheel, .wheel = {0, -notches}});
    Post(Kind::PointerMove);
}

void TouchTest::Press(Key key) {
    Input::Post({.kind = Kind::KeyDown, .key = key});
    Input::Post({.kind = Kind::KeyUp, .key = key});
    Step(2);
}

void TouchTest::Type(std::string text) {
    Input::Post({.kind = Kind::Text, .text = std::move(text)});
    Step();
}
