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

constexpr const char* Labels[] = {"info", "warning", "error", "exception"};

void Print(Level level, std::string_view message, std::string_view origin = {}) noexcept {
    std::fprintf(stderr, "[%s] %.*s%s%.*s\n", Labels[static_cast<int>(level)], static_cast<int>(message.size()),
                 message.data(), origin.empty() ? "" : " ", static_cast<int>(origin.size()), origin.data());
}

void Write(const Entry& entry) {
    State& state = Shared();
    std::scoped_lock lock(state.mutex);
    if (entry.level >= state.printLevel) Print(entry.level, entry.message, entry.origin);
    if (std::exchange(state.isInsideHook, true)) return;
    try {
        state.hooks(entry);
    } catch (const std::exception& exception) {
        try {
            Print(Level::Exception, Describe(exception), OriginOf(exception));
        } catch (...) {
            Print(Level::Exception, exception.what());
        }
    } catch (...) {
        Print(Level::Exception, "a log hook failed");
    }
    state.isInsideHook = false;
}

/// Logging is how a failure is answered, in a catch block as often as not: when memory runs out it must not become a
/// failure of its own. What cannot be made into an entry is printed as it stands, notes aside, and reaches no hook.
void WriteOrPrint(Level level, std::string_view message, const auto& makeEntry) noexcept {
    try {
        Write(makeEntry());
    } catch (...) {
        if (level != Level::Info) Print(level, message);
    }
}

}

void Info(std::string_view message) noexcept {
    WriteOrPrint(Level::Info, message, [&] { return Entry{.level = Level::Info, .message = std::string(message)}; });
}

void Warning(std::string_view message) noexcept {
    WriteOrPrint(Level::Warning, message,
                 [&] { return Entry{.level = Level::Warning, .message = std::string(message)}; });
}

void Error(std::string_view message) noexcept {
    WriteOrPrint(Level::Error, message, [&] { return Entry{.level = Level::Error, .message = std::string(message)}; });
}

void Exception(const std::exception& exception) noexcept {
    WriteOrPrint(Level::Exception, exception.what(),
                 [&] { return Entry{Level::Exception, Describe(exception), OriginOf(exception)}; });
}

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
