#pragma once

#include "engine/input/input.h"
#include "tests/support/engine_test.h"

/// An engine test with a canvas and a finger. Points count from the middle of the screen, as `at` does in a file.
class TouchTest : public EngineTest {
protected:
    /// Places the nodes on the canvas and runs a frame.
    void Show(const std::string& nodes);
    Handle<Engine::Node> Named(std::string_view name) const { return canvas->FindDescendant(name); }
    template <class T>
    Handle<T> On(std::string_view name) const {
        return Named(name)->GetComponent<T>();
    }

    /// Each of these takes a frame.
    void Down(Engine::Vector2 point);
    void MoveTo(Engine::Vector2 point);
    void Up();

    void Tap(Engine::Vector2 point);
    /// With the finger down, in even steps.
    void MoveBy(Engine::Vector2 distance, int frames = 10);
    /// Positive notches scroll toward the end of a list.
    void Wheel(float notches);
    static void Press(Engine::Key key);
    static void Type(std::string text);

private:
    void Post(Engine::InputEvent::Kind kind);

    Handle<Engine::Node> canvas;
    Engine::Vector2 finger;
};
