/*
 * Remembers the latest choice even without a window, but passes it to SDL only while one is open.
 */
#include "platform/bridge/screen_saver.h"

#include <SDL.h>

#include "engine/render/window.h"

namespace Extension::ScreenSaver {

namespace {

bool isAllowed = true;

}

bool IsAllowed() { return isAllowed; }

void SetAllowed(bool allowed) {
    isAllowed = allowed;
    if (Engine::Window::IsOpen()) allowed ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
}

}
