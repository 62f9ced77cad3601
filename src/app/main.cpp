/*
 * Starts the game, runs it and takes it down in a fixed order. Run applies the parsed options,
 * opens the window, chooses the servers, wires the game and steps the world until the first scene
 * has loaded, then stays in the main loop. A standard exception from any of these steps becomes a
 * LaunchFailure, with a line on standard error and exit code 1.
 */
#include <cstdio>
#include <optional>

#include "app/launch_failure.h"
#include "app/launch_options.h"
#include "app/local_server.h"
#include "app/wiring.h"
#include "core/app/startup.h"
#include "engine/application.h"
#include "engine/render/main_loop.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "platform/bridge/platform_api_desktop.h"
#include "runtime/log.h"

namespace {

// The server belongs to the caller, so that it outlives this function even when an exception
// leaves it.
void Run(const LaunchOptions& options, std::unique_ptr<Program::LocalServer>& server) {
    using namespace Engine;
    if (options.logLevel == "info") Log::SetPrintLevel(Log::Level::Info);
    if (options.logLevel == "error") Log::SetPrintLevel(Log::Level::Error);
    const auto firstPage = Program::Core::PresentType::Find(options.firstPage);
    // Checked before the window opens, so a misspelt page name ends the launch without one.
    if (!firstPage && !options.firstPage.empty()) throw ArgumentException("there is no page " + options.firstPage);
    Program::Startup::SetForceStartPresent(firstPage);
    if (options.IsToolRun()) {
        // Named before SetDataFolder is called, so that a tool run without --data-dir gets this
        // folder.
        Application::SetDefaultDataFolderName("nuvo-tools");
        if (!options.firstScene.empty()) Scenes::SetFirst(options.firstScene);
        Program::Test::StressBotOptions::Current() = options.bot.options;
    }
    Application::SetDataFolder(options.dataFolder);
    Extension::PlatformApiDesktop::SetLaunchLink(options.link);
    Window::Open("Nuvo", options.windowWidth, options.windowHeight);

    Program::Model::Service::BuildSettings build;
    build.manifestBaseUrl = options.manifestUrl;
    // Without servers of its own the game plays against the stand-in.
    if (build.manifestBaseUrl.empty()) {
        // Needs the data folder set above. The address holds at once, so nothing waits here for
        // the content to be read.
        server = std::make_unique<Program::LocalServer>(Engine::Application::DataFolder());
        build.manifestBaseUrl = server->Address();
    }
    Program::Wire(build);

    const Ref<SceneOperation> load = Scenes::LoadFirst();
    while (!load->IsDone() && load->Error().empty()) World::Step(0, false);
    // Tested before the general error, because only this type leads to the message box about
    // memory; a LoadException gets just its line.
    if (load->IsMachineShort()) throw MachineShortException(load->Error());
    if (!load->Error().empty()) throw LoadException(load->Error());
    RunMainLoop();
}

}

int main(int argc, char** argv) {
    LaunchOptions options;
    if (const std::optional<int> exitCode = options.Parse(argc, argv)) return *exitCode;

    std::optional<LaunchFailure> failure;
    // The game's requests end with the world, before the server that answers them.
    std::unique_ptr<Program::LocalServer> server;
    try {
        Run(options, server);
    } catch (const std::exception& exception) {
        failure = LaunchFailure::Of(exception);
        std::fprintf(stderr, "nuvo: %s\n", failure->line.c_str());
    }
    // Reached after a normal end and after a failure alike.
    Engine::World::Close();
    server.reset();
    // Once the game has let go of its memory, so that the box finds some.
    if (failure && failure->isShortOfMemory) Engine::Window::ShowMessage(failure->title, failure->text);
    return failure ? 1 : 0;
}
