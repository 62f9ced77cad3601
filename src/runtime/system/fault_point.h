#pragma once

#include <string>
#include <string_view>

/// A step of the game that tests may make fail, as a low memory limit, a damaged install or a driver that gives up
/// would make it fail, so that the code which answers such a failure is played and not only read. Each place names
/// itself and asks `Strikes` as it runs; nothing in the game arms one. Safe from any thread.
class FaultPoint {
public:
    /// Given to `Arm` for a step that fails each time from then on.
    static constexpr int ForGood = -1;

    /// The next `times` passes of the step named so fail.
    static void Arm(std::string_view name, int times);
    static void DisarmAll();
    /// Whether this pass of the step fails; a strike of a step armed for a number of times uses one up.
    static bool Strikes(std::string_view name);
};
