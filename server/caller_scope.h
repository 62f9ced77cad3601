#pragma once

#include <cstdint>
#include <limits>
#include <utility>

namespace Program::Server {

/// Whom the work that this thread does now is for, as the lines that share their turns out by caller tell callers
/// apart (`TurnLine`): the server sets it where it answers a request, for the caller that sent it, and it is put back
/// as it was when the scope ends. Work that no request asked for, such as start-up, timers and tests, is `Unnamed`'s,
/// one caller of its own.
class CallerScope {
public:
    static constexpr uint64_t Unnamed = std::numeric_limits<uint64_t>::max();

    explicit CallerScope(uint64_t caller) : outer(std::exchange(current, caller)) {}
    ~CallerScope() { current = outer; }
    CallerScope(const CallerScope&) = delete;
    CallerScope& operator=(const CallerScope&) = delete;

    static uint64_t Current() { return current; }

private:
    static inline thread_local uint64_t current = Unnamed;
    uint64_t outer;
};

}
