#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "tests/driver/sight.h"
#include "tests/driver/verb.h"

namespace Driver {

using namespace Engine;

namespace {

/// Plays at random and in a hurry: it waits for no animation, and sometimes uses two fingers at once.
class Monkey {
public:
    explicit Monkey(Session& game) : game(game), dice(game.Dice()) {}

    void Play(int frames) {
        const TimeSpan end = game.Time().Elapsed() + TimeSpan::FromSeconds(frames * Session::FrameSeconds);
        while (game.Time().Elapsed() < end) {
            Act();
            game.Step(dice.Range(0, 12));
            // A back key too many is a fair way to leave the game.
            game.Launch();
        }
    }

private:
    void Act() {
        static constexpr Key Keys[] = {Key::Escape, Key::Escape, Key::Return, Key::Backspace, Key::Left,
                                       Key::D,      Key::F,      Key::J,      Key::K};
        static constexpr std::string_view Words[] = {"누보", "a", " ", "42", "<b>", "{0}", "😀", "'\"%\\"};
        const int roll = dice.Range(0, 100);
        if (roll < 40 && EventSystem::Focused() && EventSystem::IsDelivering()) {
            game.Type(Pick(Words));
        } else if (roll < 60) {
            game.TapAt(SomethingClickable());
        } else if (roll < 66) {
            TapWithTwoFingers();
        } else if (roll < 74) {
            game.TapAt(Anywhere());
        } else if (roll < 88) {
            const Vector2 start = Anywhere();
            game.DragFrom(start, Anywhere() - start, true);
        } else if (roll < 92) {
            const Vector2 point = Anywhere();
            game.WheelAt(point, dice.Range(-4, 5));
        } else {
            game.Press(Pick(Keys));
        }
    }

    void TapWithTwoFingers() {
        const InputEvent second{.kind = InputEvent::Kind::PointerDown, .finger = 1, .position = SomethingClickable()};
        Input::Post(second);
        Input::Post({.kind = InputEvent::Kind::PointerUp, .finger = second.finger, .position = second.position});
        game.TapAt(SomethingClickable());
    }

    Vector2 Anywhere() { return Vector2{dice.FloatValue(), dice.FloatValue()} * Screen::Size(); }

    Vector2 SomethingClickable() {
        List<Handle<PointerClickHandler>> handlers = Scenes::FindComponents<PointerClickHandler>();
        dice.Shuffle(handlers);
        for (const Handle<PointerClickHandler>& handler : handlers) {
            if (const auto point = Sight::TouchPoint(handler.Cast<Component>()->GetNode())) return *point;
        }
        return Anywhere();
    }

    template <class T, int Count>
    T Pick(const T (&choices)[Count]) {
        return choices[dice.Range(0, Count)];
    }

    Session& game;
    Random& dice;
};

const Verb monkey("monkey", "FRAMES",
                  [](Session& game, Arguments& arguments) { Monkey(game).Play(arguments.Integer()); });

}

}
