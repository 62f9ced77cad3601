/*
 * Reads the command line and builds the content stage by stage with one Builder, which carries the
 * ledger and the errors from stage to stage. A stage's steps are planned only after the stage
 * before has succeeded. The first stage with an error ends the build with exit code 1.
 */
#include <chrono>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "pack/builder.h"
#include "pack/maps/map_steps.h"
#include "pack/music/music_steps.h"
#include "pack/pictures/picture_steps.h"
#include "pack/sheets/sheet_steps.h"
#include "pack/stories/story_steps.h"
#include "runtime/system/program_folder.h"

namespace {

/// Each stage is planned when the one before has ended, so it can list and read what that one made.
using Stage = std::vector<Pack::Step> (*)(const Pack::Folders&);
constexpr Stage Stages[] = {
    Pack::Music::PlanSteps,
    Pack::Pictures::PlanSteps,
    Pack::Stories::PlanSteps,
    Pack::Maps::PlanSteps,
    Pack::Sheets::PlanSteps,
};

int Build(const Pack::Folders& folders, int threadCount) {
    const auto start = std::chrono::steady_clock::now();
    Pack::Builder builder(folders.content, threadCount);
    for (Stage plan : Stages) {
        if (builder.Run(plan(folders))) continue;
        for (const std::string& error : builder.Errors()) fmt::print(stderr, "{}\n", error);
        return 1;
    }
    // Reached only when all stages have succeeded. Earlier, the steps of stages not yet planned
    // would look gone, and their files would be deleted.
    builder.RemoveLeftovers();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    if (builder.RunCount() > 0) fmt::print("-- nuvo-pack: {} steps in {:.1f} s\n", builder.RunCount(), taken.count());
    return 0;
}

}

int main(int argc, char** argv) {
    // Links are resolved before the parent is taken, so if "assets" is a link, the project is the
    // folder that holds its target.
    Pack::Folders folders{std::filesystem::weakly_canonical(ProgramFolder() / "assets").parent_path(),
                          ProgramFolder() / "content"};
    // hardware_concurrency may return 0 when the number is unknown.
    int threadCount = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));

    CLI::App app("Builds the game's content from its sources. Only what has changed is built again.");
    app.add_option("--project", folders.project, "The checkout")->check(CLI::ExistingDirectory);
    app.add_option("--content", folders.content, "The folder to build into");
    app.add_option("-j,--jobs", threadCount, "Steps to run at once")->check(CLI::Range(1, 256));
    CLI11_PARSE(app, argc, argv);

    try {
        // Catches what fails outside a step's run, such as planning; failures inside one are
        // collected by the Builder.
        return Build(folders, threadCount);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "nuvo-pack: error: {}\n", failure.what());
        return 1;
    }
}
