#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "runtime/system/program_folder.h"
#include "tests/driver/journey.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define NUVO_LEAK_CHECK 1
#endif
#endif

namespace {

#ifdef NUVO_LEAK_CHECK
/// The check runs once the game has closed, from main, so that a leak fails the journey with a word of its own.
extern "C" const char* __lsan_default_options() { return "leak_check_at_exit=0"; }
#endif

/// Whether the game left memory behind that nothing owns any more. The sanitizer's report, printed before, gives each
/// leaked block with the calls that allocated it.
bool HasLeaked() {
#ifdef NUVO_LEAK_CHECK
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

}

int main(int argc, char** argv) {
    CLI::App command("Plays a journey against the whole game, without a display.");
    Driver::Session::Options options;
    std::string dataFolder;
    std::string file;
    command.add_option("--data-dir", dataFolder, "The player's files and the shots; a new folder by default");
    command.add_option("--seed", options.seed, "Decides everything that is random");
    command.add_option("--away-before-shots", options.awayBeforeShots,
                       "Seconds in the background before each shot, back on the same page");
    command.add_option("--reset-at-shot", options.resetAtShot,
                       "Restarts the game softly before that shot, counted from 1, and ends once a page is open");
    command.add_option("FILE", file, "The journey")->required();
    command.footer("Verbs:\n  include JOURNEY\n" + Driver::Verb::Summary());
    CLI11_PARSE(command, argc, argv);

    try {
        const Driver::Journey journey(file);
        options.dataFolder = dataFolder;
        if (dataFolder.empty()) {
            // Not a temporary folder, since the shots are wanted afterwards.
            options.dataFolder = ProgramFolder() / "journeys" / ("run-" + std::filesystem::path(file).stem().string());
            std::filesystem::remove_all(options.dataFolder);
        }
        std::optional<std::string> failure;
        {
            Driver::Session game(options);
            failure = journey.Play(game);
        }
        if (failure) {
            fmt::print(stderr, "FAILED with seed {} at {}", options.seed, *failure);
            return 1;
        }
        if (HasLeaked()) {
            fmt::print(stderr,
                       "FAILED with seed {}: once the game had closed, memory was left that nothing owns. Above, each "
                       "leaked block with the calls that allocated it; the first of our own frames is where to look.\n",
                       options.seed);
            return 1;
        }
        return 0;
    } catch (const std::exception& exception) {
        fmt::print(stderr, "{}\n", exception.what());
        return 2;
    }
}
