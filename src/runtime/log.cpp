#include "runtime/log.h"

#include <cstdio>
#include <mutex>

#include "runtime/listeners.h"

namespace Log {
namespace {

struct State {
    std::recursive_mutex mutex;
    Listeners<void(const Entry&)> hooks;
    Level printLevel = Level::Warning;
    bool isInsideHook = false;
};

State& Shared() {
    // Never freed: workers and static destructors may still log while the program exits.
    static auto* state = new State;
    return *state;
}

void Print(const Entry& entry) {
    constexpr const char* Labels[] = {"info", "warning", "error", "exception"};
    std::fprintf(stderr, "[%s] %s%s%s\n", Labels[static_cast<int>(entry.level)], entry.message.c_str(),
                 entry.origin.empty() ? "" : " ", entry.origin.c_str());
}

void Write(const Entry& entry) {
    State& state = Shared();
    std::scoped_lock lock(state.mutex);
    if (entry.level >= state.printLevel) Print(entry);
    if (std::exchange(state.isInsideHook, true)) return;
    try {
        state.hooks(entry);
    } catch (const std::exception& exception) {
        Print({Level::Exception, Describe(exception), OriginOf(exception)});
    }
    state.isInsideHook = false;
}

}

void Info(std::string_view message) { Write({.level = Level::Info, .message = std::string(message)}); }

void Warning(std::string_view message) { Write({.level = Level::Warning, .message = std::string(message)}); }

void Error(std::string_view message) { Write({.level = Level::Error, .message = std::string(message)}); }

void Exception(const std::exception& exception) { Write({Level::Exception, Describe(exception), OriginOf(exception)}); }

void AddHook(Hook hook) {
    std::scoped_lock lock(Shared().mutex);
    Shared().hooks.Add(std::move(hook));
}

void RemoveHook(const Hook& hook) {
    std::scoped_lock lock(Shared().mutex);
    Shared().hooks.Remove(hook);
}

void SetPrintLevel(Level level) {
    std::scoped_lock lock(Shared().mutex);
    Shared().printLevel = level;
}

}
