#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

/// A thread of ours that the machine would not start: it has run out of processes for the user, or of memory. Its
/// text names the thread, as "THREAD:START_FAILED:web: Resource temporarily unavailable".
class ThreadStartError : public std::system_error {
public:
    ThreadStartError(std::string_view name, std::error_code code);
    const std::string& Name() const { return name; }

private:
    std::string name;
};

/// Every thread of the game starts here, under a name that the log and the player's dialog can give, so that a
/// machine out of processes is told rather than found out as a hang. The threads that could not be started are
/// remembered until the launch tries again.
namespace ThreadStart {

/// Throws ThreadStartError.
template <class Thread = std::thread, class Run>
Thread Start(std::string_view name, Run&& run);

/// Logs the failure as an error and remembers it: something the game needs cannot run until it is started again.
void ReportMissing(const ThreadStartError& error);
/// Logs as a warning that fewer threads than asked were started; the rest go on with those.
void ReportShort(const ThreadStartError& error, int started, int wanted);

/// The names of what could not be started since the last Forget, each once, in the order of their first failure.
std::vector<std::string> Missing();
/// Before the launch tries again: what fails again is reported again, and the pools that are short of threads try
/// to start them once more.
void ForgetMissing();
/// How many times ForgetMissing has been called: a pool tries to start its missing threads once in each round.
int Tries();

/// Starts what it keeps going again as soon as the player tries the launch again, for threads that the launch needs
/// at once rather than at their next use: the stand-in inside the game, whose calls would otherwise only be refused.
/// Holds while it lives; its start reports what fails again.
class Restart {
public:
    explicit Restart(std::function<void()> start);
    Restart(const Restart&) = delete;
    Restart& operator=(const Restart&) = delete;
    ~Restart();

private:
    int id;
};

/// The player's retry: forgets what was missing, then starts what each Restart keeps. What still cannot start is
/// missing again.
void TryAgain();

/// From here on, after `after` more starts, each of the next `count` starts fails as on a machine out of processes;
/// a count of 0 lets them start again. With a name, only the threads of that name fail, and only they are counted.
void FailForTests(int count, int after = 0, std::string_view only = {});

namespace Detail {
/// Throws ThreadStartError when a test has asked for failures.
void CheckForTests(std::string_view name);
[[noreturn]] void Throw(std::string_view name, const std::system_error& error);
}

template <class Thread, class Run>
Thread Start(std::string_view name, Run&& run) {
    Detail::CheckForTests(name);
    try {
        return Thread(std::forward<Run>(run));
    } catch (const std::system_error& error) {
        Detail::Throw(name, error);
    }
}

}
