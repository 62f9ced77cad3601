#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/hit_test.h"
#include "features/story/screens/tutorial/tutorial_blind_root.h"
#include "tests/driver/sight.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

using Program::View::Tutorial::TutorialBlindRoot;

std::string Describe(const Engine::Rect& rect) {
    return fmt::format("({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", rect.XMin(), rect.YMin(), rect.XMax(), rect.YMax());
}

/// Why the guide's spotlight is not on the node, or nothing when it is: the clear cell of the dimming covers the node's
/// rectangle on the screen and reaches no further than a little margin around it, and the eight cells around it dim
/// the rest of the screen.
std::string NotLit(const Handle<Engine::Node>& node) {
    const Handle<TutorialBlindRoot> guide = TutorialBlindRoot::Instance();
    if (!guide || !guide->CurrentStep()) return "no guide step is shown";
    const Handle<Engine::Node> blinds = guide->GetNode()->FindDescendant("blinds");
    if (!blinds || blinds->ChildCount() != 9) return "the guide has no dimming";
    for (int index = 0; index < 9; ++index) {
        if (index != 4 && !blinds->Child(index)->IsActiveInHierarchy()) return "the guide dims nothing";
    }
    const Handle<Engine::Node> clear = blinds->Child(4);
    if (clear->IsActiveInHierarchy()) return "the guide dims the whole screen";
    const Engine::Rect lit = Engine::HitTest::ScreenRect(*clear->GetTransform());
    if (lit.width < 1 || lit.height < 1) return "the guide dims the whole screen evenly and lights nothing";

    const Engine::Rect wanted = Engine::HitTest::ScreenRect(*node->GetTransform());
    const Engine::Rect screen = Engine::HitTest::ScreenRect(*guide->GetTransform());
    // A pixel of rounding either way, and a margin of a twentieth of the screen's width for a light that frames the
    // node: more than that lights its neighbours too.
    const float slack = 1, margin = screen.width / 20;
    const bool covers = lit.XMin() <= wanted.XMin() + slack && lit.YMin() <= wanted.YMin() + slack &&
                        lit.XMax() >= wanted.XMax() - slack && lit.YMax() >= wanted.YMax() - slack;
    const bool close = lit.XMin() >= wanted.XMin() - margin && lit.YMin() >= wanted.YMin() - margin &&
                       lit.XMax() <= wanted.XMax() + margin && lit.YMax() <= wanted.YMax() + margin;
    if (covers && close) return "";
    return fmt::format("the guide lights {}, the node is at {}", Describe(lit), Describe(wanted));
}

const Verb expectLit("expect lit", "NODE", [](Session& game, Arguments& arguments) {
    const std::string path = arguments.Word();
    game.WaitWhile([&] {
        const List<Handle<Engine::Node>> found = Sight::Find(path);
        if (found.IsEmpty()) return path + " is not visible";
        if (found.Count() > 1) return fmt::format("{} nodes fit {}", found.Count(), path);
        const std::string reason = NotLit(found[0]);
        return reason.empty() ? reason : path + ": " + reason;
    });
});

}

}
