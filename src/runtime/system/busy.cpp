/*
 * Keeps one count of holds for the process behind a mutex, while each Busy remembers in `held`
 * whether it accounts for one of them. Waiters sleep on `idle` until the count is zero.
 */
#include "runtime/system/busy.h"

#include <condition_variable>
#include <mutex>
#include <utility>

namespace {

struct Counter {
    std::mutex mutex;
    std::condition_variable idle;
    int holds = 0;
};

// Never destroyed: a worker may let go of its hold while the program exits.
Counter& TheCounter() {
    static Counter* counter = new Counter;
    return *counter;
}

void ChangeHolds(int change) {
    Counter& counter = TheCounter();
    std::lock_guard lock(counter.mutex);
    counter.holds += change;
    if (counter.holds == 0) counter.idle.notify_all();
}

}

Busy::Busy() : held(true) { ChangeHolds(1); }

Busy::Busy(const Busy& other) : held(other.held) {
    if (held) ChangeHolds(1);
}

// The hold changes hands without touching the count, so no waiter sees a moment of zero.
Busy::Busy(Busy&& other) noexcept : held(std::exchange(other.held, false)) {}

// The old hold ends with `other`, after the new one was counted.
Busy& Busy::operator=(Busy other) noexcept {
    std::swap(held, other.held);
    return *this;
}

void Busy::Release() {
    if (std::exchange(held, false)) ChangeHolds(-1);
}

int Busy::Count() {
    std::lock_guard lock(TheCounter().mutex);
    return TheCounter().holds;
}

bool Busy::WaitUntilIdle(std::chrono::milliseconds timeout) {
    Counter& counter = TheCounter();
    std::unique_lock lock(counter.mutex);
    return counter.idle.wait_for(lock, timeout, [&] { return counter.holds == 0; });
}
