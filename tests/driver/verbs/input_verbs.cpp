#include <fmt/format.h>

#include "engine/render/screen.h"
#include "runtime/enum_names.h"
#include "tests/driver/sight.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

void Drag(Session& game, Arguments& arguments, bool flings) {
    const std::string path = arguments.Word();
    const Engine::Vector2 distance{arguments.Number(), arguments.Number()};
    game.DragFrom(game.Reach(path), distance, flings);
}

const Verb tap("tap", "NODE [DURATION]", [](Session& game, Arguments& arguments) {
    const std::string path = arguments.Word();
    const double hold = arguments.IsEmpty() ? 0 : arguments.Duration();
    game.TapAt(game.Reach(path), hold);
});

/// Quick taps on one spot, `TIMES` of them `EVERY` apart. `over` taps the middle of the node whatever covers it, such
/// as a tab under a popup's dim; otherwise the node must be the one that takes them.
void TapsNow(Session& game, Arguments& arguments, bool over) {
    const std::string path = arguments.Word();
    const int times = arguments.IsEmpty() ? 1 : arguments.Integer();
    const double every = arguments.IsEmpty() ? 0 : arguments.Duration();
    if (times < 1) throw Failure("a tap is given at least once");
    if (!over) return game.TapsAt(game.Reach(path, false), times, static_cast<float>(every));
    const std::optional<Engine::Rect> area = Sight::VisibleRect(*game.Find(path));
    if (!area) throw Failure(path + " is not on the screen");
    game.TapsAt(area->Center(), times, static_cast<float>(every));
}

// A player who does not wait for the button to come to rest, or who taps again while the next step opens.
const Verb tapNow("tap now", "NODE [TIMES [EVERY]]",
                  [](Session& game, Arguments& arguments) { TapsNow(game, arguments, false); });

// An impatient player tapping a spot that something covers: whatever covers it, or whatever it leaves uncovered, takes
// the taps.
const Verb tapNowOver("tap now over", "NODE [TIMES [EVERY]]",
                      [](Session& game, Arguments& arguments) { TapsNow(game, arguments, true); });

// A finger that lands off the middle, as near the edge of a round button: whatever it lands on takes the tap.
const Verb tapOff("tap off", "NODE X Y", [](Session& game, Arguments& arguments) {
    const std::string path = arguments.Word();
    const Engine::Vector2 offset{arguments.Number(), arguments.Number()};
    game.Reach(path);
    const std::optional<Engine::Rect> area = Sight::VisibleRect(*game.Find(path));
    if (!area) throw Failure(path + " is not on the screen");
    game.TapAt(area->Center() + offset * (Engine::Screen::Size().x / Engine::Screen::DesignWidth));
});

const Verb tapOver("tap over", "NODE", [](Session& game, Arguments& arguments) {
    const std::string path = arguments.Word();
    game.Find(path);
    // Only overlays that pass touches on are tapped through: a dialog, as over a failed call in a guide, is answered
    // and gone first, as a player would have it.
    game.WaitWhile([] { return Sight::Find("SystemPopView").IsEmpty() ? "" : "a dialog covers the screen"; });
    // What a guide points at may still be on its way back, as the cells' grid after that dialog.
    std::optional<Engine::Vector2> point;
    game.WaitWhile([&]() -> std::string {
        const std::optional<Engine::Vector2> before = std::exchange(point, Sight::VisibleRect(*game.Find(path))->Center());
        return before && Engine::Vector2::Distance(*before, *point) < 0.5f ? "" : path + " is moving";
    });
    game.TapAt(*point);
});

const Verb drag("drag", "NODE X Y", [](Session& game, Arguments& arguments) { Drag(game, arguments, false); });

const Verb fling("fling", "NODE X Y", [](Session& game, Arguments& arguments) { Drag(game, arguments, true); });

const Verb wheel("wheel", "NODE NOTCHES", [](Session& game, Arguments& arguments) {
    const std::string path = arguments.Word();
    const int notches = arguments.Integer();
    game.WheelAt(game.Reach(path), notches);
});

const Verb type("type", "TEXT", [](Session& game, Arguments& arguments) { game.Type(arguments.Text()); });

const Verb key("key", "KEY [TIMES]", [](Session& game, Arguments& arguments) {
    const std::string name = arguments.Word();
    const std::optional<Engine::Key> named = ParseEnum<Engine::Key>(name, true);
    if (!named || !IsEnumDefined(*named)) throw Failure(fmt::format("there is no key \"{}\"", name));
    for (int times = arguments.IsEmpty() ? 1 : arguments.Integer(); times > 0; --times) game.Press(*named);
});

}

}
