#include "engine/render/main_loop.h"

#include <chrono>
#include <thread>

#include <SDL.h>

#include "engine/application.h"
#include "engine/input/window_input.h"
#include "engine/scene/world.h"

namespace Engine {

namespace {

using Steady = std::chrono::steady_clock;

void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED: return Application::SetPaused(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return Application::SetPaused(false);
        case SDL_WINDOWEVENT_FOCUS_LOST: return Application::SetFocused(false);
        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetPaused(false); return Application::SetFocused(true);
    }
}

void HandleEvent(const SDL_Event& event) {
    const FrameScope scope;
    WindowInput::Post(event);
    switch (event.type) {
        case SDL_QUIT: return Application::Quit();
        case SDL_WINDOWEVENT: return HandleWindowEvent(event.window);
        case SDL_APP_WILLENTERBACKGROUND: return Application::SetPaused(true);
        case SDL_APP_DIDENTERFOREGROUND: return Application::SetPaused(false);
        case SDL_APP_LOWMEMORY: return Application::LowMemory()();
    }
}

}

void RunMainLoop() {
    // SDL starts with the input method on, which would swallow the keys of the lanes.
    WindowInput::EndTyping();
    Steady::time_point lastFrame = Steady::now(), due = lastFrame;
    while (!Application::IsQuitRequested()) {
        SDL_Event event;
        if (Application::IsPaused() && SDL_WaitEvent(&event)) HandleEvent(event);
        while (SDL_PollEvent(&event)) HandleEvent(event);
        if (Application::IsPaused()) continue;

        const Steady::time_point now = Steady::now();
        World::Step(std::chrono::duration<float>(now - std::exchange(lastFrame, now)).count());

        // Counting from when the frame was due keeps the rate exact. After a late frame, or one that waited for the
        // display, the next begins at once, and lost time is not made up.
        const auto period =
            std::chrono::nanoseconds(std::chrono::seconds(1)) / std::max(Application::TargetFrameRate(), 1);
        due = std::max(due + period, Steady::now());
        std::this_thread::sleep_until(due);
    }
}

}
