#include "platform/browser/browser.h"

#include <SDL.h>

#include "runtime/log.h"
#include "runtime/text/strings.h"

namespace Platform::Browser {
namespace {

Delegate<void(const std::string&)> replacement;

bool HasWindow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && driver != std::string_view("offscreen");
}

}

bool Open(const std::string& address) {
    if (!StartsWithIgnoreCase(address, "http://") && !StartsWithIgnoreCase(address, "https://")) {
        Log::Warning("BROWSER:NOT_A_WEB_ADDRESS:" + address);
        return false;
    }
    if (replacement) {
        replacement(address);
        return true;
    }
    return !HasWindow() || SDL_OpenURL(address.c_str()) == 0;
}

void Replace(Delegate<void(const std::string&)> receiver) { replacement = std::move(receiver); }

}
