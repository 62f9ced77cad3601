/*
 * Turns the command line into the fields of LaunchOptions and decides whether the launch goes on.
 * Plain options are bound straight to their fields, while the size passes through a callback that
 * checks both sides. Rules that tie several options together are checked after parsing, when every
 * field has its value. A broken rule is thrown as a CLI::ParseError, so one handler prints it and
 * gives the exit code; an empty result lets the game start.
 */
#include "app/launch_options.h"

#include <CLI/CLI.hpp>

#include "runtime/text/parse_number.h"
#include "runtime/text/strings.h"

namespace {

constexpr int LeastSide = 90;
constexpr std::string_view BotScene = "StressBot";
constexpr int MostSide = 8192;

/// The pages that sign in with test accounts or play with developer settings.
constexpr std::string_view ToolPages[] = {"DevPresent", "OptionTest", "StageExt", "MemoryCheck", "ScratchTest"};

// Anything but two parts, or a side that is no number, counts as 0 and so fails the same range
// check: "540x960" gives 540 at index 0, "540" is refused.
int SideOf(const List<std::string>& sides, int index) {
    const int side = sides.Count() == 2 ? TryParseNumber<int>(sides[index]).value_or(0) : 0;
    if (side < LeastSide || side > MostSide) {
        throw CLI::ValidationError("--size", "expected a width and a height from 90 to 8192, such as 540x960");
    }
    return side;
}

// The prefix must be followed by the end, a port or a path, or a longer host name that begins with
// the same digits would match.
bool IsLoopback(std::string_view url) {
    constexpr std::string_view Loopback = "http://127.0.0.1";
    return url.starts_with(Loopback) && (url.size() == Loopback.size() || url[Loopback.size()] == ':' ||
                                         url[Loopback.size()] == '/');
}

}

std::optional<int> LaunchOptions::Parse(int argc, const char* const* argv) {
    CLI::App command("A four-lane music game.", "nuvo");
    command.add_option("--data-dir", dataFolder, "Where the player's files are kept; $XDG_DATA_HOME/nuvo by default");
    command.add_option("--manifest-url", manifestUrl, "Use these servers instead of the built-in stand-in");
    const auto readSize = [this](const std::string& size) {
        const List<std::string> sides = Split(size, 'x');
        windowWidth = SideOf(sides, 0);
        windowHeight = SideOf(sides, 1);
    };
    command.add_option_function<std::string>("--size", readSize, "The window's size")->type_name("WxH");
    command.add_option("--page", firstPage, "Open this page first, such as Gallery");
    command.add_option("--scene", firstScene,
                       "Start in this developer scene, such as ScriptSequencer; its files are kept in "
                       "$XDG_DATA_HOME/nuvo-tools unless --data-dir is given");
    // The group counts the bot's options together, so that one given without the bot's scene is
    // noticed below.
    CLI::App* botGroup = command.add_option_group("StressBot", "What the load-test bot plays, with --scene StressBot");
    bot.AddTo(*botGroup);
    command.add_option("--log", logLevel, "Print the log from this level on")
        ->check(CLI::IsMember({"info", "warning", "error"}));
    command.add_option("LINK", link, "A link to open in the game");
    try {
        command.parse(argc, argv);
        // A tool signs up made-up players and may spoil an account: it never speaks to real servers.
        if (IsToolRun() && !manifestUrl.empty() && !IsLoopback(manifestUrl)) {
            throw CLI::ValidationError("--manifest-url", "a developer scene only plays against http://127.0.0.1");
        }
        if (firstScene == BotScene) {
            bot.Read();
        } else if (botGroup->count_all() > 0) {
            throw CLI::ValidationError("--flow", "the bot's options go with --scene StressBot");
        }
    } catch (const CLI::ParseError& error) {
        // A request for help arrives here too, as CLI11 throws it like an error; its exit code is
        // 0.
        return command.exit(error);
    }
    return std::nullopt;
}

bool LaunchOptions::IsToolRun() const {
    return !firstScene.empty() || std::ranges::find(ToolPages, firstPage) != std::end(ToolPages);
}
