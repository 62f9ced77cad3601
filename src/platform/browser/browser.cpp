#include "platform/browser/browser.h"

#include <SDL.h>

#include <array>
#include <cstdlib>

#if defined(__unix__) && !defined(__ANDROID__)
#include <unistd.h>
#endif

#include "runtime/log.h"
#include "runtime/text/strings.h"

namespace Platform::Browser {
namespace {

Delegate<void(const std::string&)> replacement;

bool HasWindow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && driver != std::string_view("offscreen");
}

/// Whether the system has the program through which SDL hands a page to the browser. On a Unix desktop SDL starts
/// xdg-open in a process of its own and reports success whether or not that program exists, so a machine without it
/// would be told of a page opened that never showed.
bool HasOpener() {
#if defined(__unix__) && !defined(__ANDROID__)
    const char* path = std::getenv("PATH");
    if (!path) return false;
    for (const std::string& folder : Split(path, ":")) {
        if (folder.empty()) continue;
        if (access((folder + "/xdg-open").c_str(), X_OK) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

/// The host of a web address, in lower case, without its user, port or final dot.
std::string HostOf(std::string_view address) {
    const size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = address.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t user = rest.rfind('@'); user != std::string_view::npos) rest.remove_prefix(user + 1);
    if (const size_t port = rest.rfind(':'); port != std::string_view::npos) rest = rest.substr(0, port);
    std::string host = ToLower(rest);
    if (host.ends_with('.')) host.pop_back();
    return host;
}

bool IsOrUnder(std::string_view host, std::string_view name) {
    return host == name || (host.size() > name.size() && host.ends_with(name) && host[host.size() - name.size() - 1] == '.');
}

}

bool IsReservedHost(std::string_view address) {
    static constexpr std::array<std::string_view, 6> Reserved = {"example", "invalid", "test",
                                                                 "example.com", "example.net", "example.org"};
    const std::string host = HostOf(address);
    if (host.empty()) return false;
    for (const std::string_view name : Reserved) {
        if (IsOrUnder(host, name)) return true;
    }
    return false;
}

Result Open(const std::string& address) {
    if (!StartsWithIgnoreCase(address, "http://") && !StartsWithIgnoreCase(address, "https://")) {
        Log::Warning("BROWSER:NOT_A_WEB_ADDRESS:" + address);
        return Result::Refused;
    }
    if (replacement) {
        replacement(address);
        return Result::Opened;
    }
    // A browser would only show that the site cannot be found.
    if (IsReservedHost(address)) return Result::NoSuchSite;
    if (!HasWindow()) return Result::Opened;
    if (!HasOpener()) {
        Log::Info("BROWSER:NONE:no xdg-open");
        return Result::NoBrowser;
    }
    if (SDL_OpenURL(address.c_str()) == 0) return Result::Opened;
    Log::Info("BROWSER:NONE:" + std::string(SDL_GetError()));
    return Result::NoBrowser;
}

void Replace(Delegate<void(const std::string&)> receiver) { replacement = std::move(receiver); }

}
