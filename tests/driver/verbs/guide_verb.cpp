#include <algorithm>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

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

/// Why the guide's spotlight is not on the nodes, or nothing when it is: the clear cell of the dimming covers the
/// rectangle that holds all of them on the screen and reaches no further than a little margin around it, and the eight
/// cells around it dim the rest of the screen.
std::string NotLit(const std::vector<Handle<Engine::Node>>& nodes) {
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

    Engine::Rect wanted = Engine::HitTest::ScreenRect(*nodes[0]->GetTransform());
    for (const Handle<Engine::Node>& node : nodes) {
        const Engine::Rect rect = Engine::HitTest::ScreenRect(*node->GetTransform());
        wanted = Engine::Rect::FromMinMax({std::min(wanted.XMin(), rect.XMin()), std::min(wanted.YMin(), rect.YMin())},
                                          {std::max(wanted.XMax(), rect.XMax()), std::max(wanted.YMax(), rect.YMax())});
    }
    const Engine::Rect screen = Engine::HitTest::ScreenRect(*guide->GetTransform());
    // A pixel of rounding either way, and a margin of a twentieth of the screen's width for a light that frames the
    // node: more than that lights its neighbours too.
    const float slack = 1, margin = screen.width / 20;
    const bool covers = lit.XMin() <= wanted.XMin() + slack && lit.YMin() <= wanted.YMin() + slack &&
                        lit.XMax() >= wanted.XMax() - slack && lit.YMax() >= wanted.YMax() - slack;
    const bool close = lit.XMin() >= wanted.XMin() - margin && lit.YMin() >= wanted.YMin() - margin &&
                       lit.XMax() <= wanted.XMax() + margin && lit.YMax() <= wanted.YMax() + margin;
    if (covers && close) return "";
    return fmt::format("the guide lights {}, the {} at {}", Describe(lit), nodes.size() > 1 ? "nodes are" : "node is",
                       Describe(wanted));
}

/// A step that speaks of several parts of the screen lights one window around all of them.
const Verb expectLit("expect lit", "NODE...", [](Session& game, Arguments& arguments) {
    std::vector<std::string> paths;
    do paths.push_back(arguments.Word());
    while (!arguments.IsEmpty());
    const std::string named = fmt::format("{}", fmt::join(paths, " and "));
    game.WaitWhile([&]() -> std::string {
        std::vector<Handle<Engine::Node>> nodes;
        for (const std::string& path : paths) {
            const List<Handle<Engine::Node>> found = Sight::Find(path);
            if (found.IsEmpty()) return path + " is not visible";
            if (found.Count() > 1) return fmt::format("{} nodes fit {}", found.Count(), path);
            nodes.push_back(found[0]);
        }
        const std::string reason = NotLit(nodes);
        return reason.empty() ? reason : named + ": " + reason;
    });
});

}

}
