#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "runtime/system/program_folder.h"
#include "tests/driver/journey.h"

/// Of the whole game only growth counts, which a journey checks with `expect no growth`; unit tests look for leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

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
    command.add_option("--screen", options.screen, "The screen that the game sees, such as 1080x2400 or 1440x1920")
        ->type_name("WxH");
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
        Driver::Session game(options);
        const std::optional<std::string> failure = journey.Play(game);
        if (failure) fmt::print(stderr, "FAILED with seed {} at {}", options.seed, *failure);
        return failure ? 1 : 0;
    } catch (const std::exception& exception) {
        fmt::print(stderr, "{}\n", exception.what());
        return 2;
    }
}
