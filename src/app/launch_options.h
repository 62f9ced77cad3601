#pragma once

#include <optional>
#include <string>

#include "tools/loadtest/bot_command_line.h"

/// What the game was started with. Whatever is empty or 0 was not given.
struct LaunchOptions {
    std::string dataFolder;
    std::string manifestUrl;
    std::string link;
    /// Empty for the game's own start.
    std::string firstPage;
    /// A developer scene to start in instead of the game's own first scene; empty for the game.
    std::string firstScene;
    int windowWidth = 0;
    int windowHeight = 0;
    /// What the load-test bot plays, and for how long, when the scene is its own.
    Program::Test::BotCommandLine bot;
    /// Prints the log from this level on: "info", "warning" (the default) or "error".
    std::string logLevel;

    /// A developer's run, which keeps its files apart from the player's and plays against this machine only: a scene,
    /// or one of the developer pages, whose test accounts and made-up scores would spoil a player's own.
    bool IsToolRun() const;

    /// When the program is to end at once, after help or a mistake was printed, this gives its exit code.
    std::optional<int> Parse(int argc, const char* const* argv);
};
