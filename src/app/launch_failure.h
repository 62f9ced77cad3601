#pragma once

#include <exception>
#include <string>

/// What a launch that cannot go on tells the player, chosen by what stopped it. A machine with too little free memory
/// is told in words of its own, in a box over the window where one is open; every failure has its line on standard
/// error.
struct LaunchFailure {
    static LaunchFailure Of(const std::exception& exception);

    bool isShortOfMemory = false;
    /// For standard error, after "nuvo: ".
    std::string line;
    /// The box's title and text, for a machine short of memory; empty otherwise.
    std::string title;
    std::string text;
};
