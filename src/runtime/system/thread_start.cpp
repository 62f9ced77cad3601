/*
 * Keeps the record of threads that failed to start, and the callbacks that start them again.
 * ReportMissing adds names; ForgetMissing clears them and opens a new round of tries, which a
 * thread pool compares with its own before it asks again. TryAgain does the same and then runs the
 * callback of each living Restart. The record, the callbacks and the test settings each have a
 * mutex of their own.
 */
#include "runtime/system/thread_start.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

#include "runtime/format.h"
#include "runtime/log.h"

ThreadStartError::ThreadStartError(std::string_view name, std::error_code code)
    : std::system_error(code, "THREAD:START_FAILED:" + std::string(name)), name(name) {}

namespace ThreadStart {

namespace {

std::mutex mutex;
std::vector<std::string> missing;
std::mutex testMutex;
int failuresForTests = 0;
int startsBeforeFailures = 0;
std::string failingForTests;
std::atomic<int> tries = 0;
std::mutex restartsMutex;
int lastRestart = 0;
std::vector<std::pair<int, std::function<void()>>> restarts;

}

void ReportMissing(const ThreadStartError& error) {
    {
        const std::lock_guard lock(mutex);
        // A name already listed is neither added nor logged again until ForgetMissing empties the
        // list.
        if (std::ranges::find(missing, error.Name()) != missing.end()) return;
        missing.push_back(error.Name());
    }
    Log::Error(error.what());
}

void ReportShort(const ThreadStartError& error, int started, int wanted) {
    Log::Warning(Format("{0} ({1} of {2} started)", error.what(), started, wanted));
}

std::vector<std::string> Missing() {
    const std::lock_guard lock(mutex);
    return missing;
}

void ForgetMissing() {
    const std::lock_guard lock(mutex);
    missing.clear();
    ++tries;
}

int Tries() { return tries; }

Restart::Restart(std::function<void()> start) {
    const std::lock_guard lock(restartsMutex);
    // Ids only count up, so the destructor erases its own entry and no other.
    id = ++lastRestart;
    restarts.emplace_back(id, std::move(start));
}

Restart::~Restart() {
    const std::lock_guard lock(restartsMutex);
    std::erase_if(restarts, [this](const auto& restart) { return restart.first == id; });
}

void TryAgain() {
    ForgetMissing();
    std::vector<std::function<void()>> starts;
    {
        const std::lock_guard lock(restartsMutex);
        // Copied, because a start that makes or destroys a Restart changes the vector.
        for (const auto& [id, start] : restarts) starts.push_back(start);
    }
    // Outside the lock, so that a start may keep a Restart of its own.
    for (const std::function<void()>& start : starts) start();
}

void FailForTests(int count, int after, std::string_view only) {
    const std::lock_guard lock(testMutex);
    failuresForTests = std::max(0, count);
    startsBeforeFailures = std::max(0, after);
    failingForTests = only;
}

namespace Detail {

void CheckForTests(std::string_view name) {
    {
        const std::lock_guard lock(testMutex);
        // Starts under other names neither fail nor use up the counts. With a count of 2 after 1,
        // the first matching start passes, the next two throw and later ones pass again.
        if (failuresForTests == 0 || (!failingForTests.empty() && name != failingForTests)) return;
        if (startsBeforeFailures > 0) {
            --startsBeforeFailures;
            return;
        }
        --failuresForTests;
    }
    throw ThreadStartError(name, std::make_error_code(std::errc::resource_unavailable_try_again));
}

void Throw(std::string_view name, const std::system_error& error) { throw ThreadStartError(name, error.code()); }

}

}
