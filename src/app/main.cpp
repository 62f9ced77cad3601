#include <cstdio>

#include "app/launch_options.h"
#include "app/wiring.h"
#include "core/app/startup.h"
#include "engine/application.h"
#include "engine/render/main_loop.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "platform/bridge/platform_api_desktop.h"

namespace {

void Run(const LaunchOptions& options) {
    using namespace Engine;
    const auto firstPage = Program::Core::PresentType::Find(options.firstPage);
    if (!firstPage && !options.firstPage.empty()) throw ArgumentException("there is no page " + options.firstPage);
    Program::Startup::SetForceStartPresent(firstPage);
    Application::SetDataFolder(options.dataFolder);
    Extension::PlatformApiDesktop::SetLaunchLink(options.link);
    Window::Open("Nuvo", options.windowWidth, options.windowHeight);

    Program::Model::Service::BuildSettings build;
    build.manifestBaseUrl = options.manifestUrl;
    Program::Wire(build);

    const Ref<SceneOperation> load = Scenes::LoadFirst();
    while (!load->IsDone() && load->Error().empty()) World::Step(0, false);
    if (!load->Error().empty()) throw LoadException(load->Error());
    RunMainLoop();
}

}

int main(int argc, char** argv) {
    LaunchOptions options;
    if (const std::optional<int> exitCode = options.Parse(argc, argv)) return *exitCode;

    int exitCode = 0;
    try {
        Run(options);
    } catch (const std::exception& exception) {
        std::fprintf(stderr, "nuvo: %s\n", exception.what());
        exitCode = 1;
    }
    Engine::World::Close();
    return exitCode;
}
