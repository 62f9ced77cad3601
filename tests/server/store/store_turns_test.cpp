#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "server/store/store.h"
#include "tests/support/engine_test.h"
#include "tests/support/failing_allocation.h"

namespace Program::Server {
namespace {

using StoreTurnsTest = EngineTest;

/// Until the store holds or awaits that many calls.
void AwaitTurnsAhead(Store& store, uint64_t count) {
    while (store.TurnsAhead() != count) std::this_thread::yield();
}

// A call that runs out of memory while it waits for the store fails alone: the calls after it still get their turns.
TEST_F(StoreTurnsTest, AnAllocationThatFailsWhileACallWaitsStopsNoLaterCall) {
    auto store = std::make_unique<Store>(TempFolder());
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::future<void> holding = std::async(std::launch::async, [&store, released] {
        store->InTransaction([&](Database&) { released.wait(); });
    });
    AwaitTurnsAhead(*store, 1);
    std::future<bool> failing = std::async(std::launch::async, [&store] {
        FailingAllocation::FailOnThisThread();
        try {
            store->InTransaction([](Database& db) { db.Execute("CREATE TABLE IF NOT EXISTS waited (x)"); });
        } catch (const std::bad_alloc&) {
        }
        return FailingAllocation::HasFailed();
    });
    // It has taken its place in the line behind the one that holds the store.
    AwaitTurnsAhead(*store, 2);
    release.set_value();
    holding.get();
    EXPECT_TRUE(failing.get());

    // Bounded loosely, and only so that the test ends: a call that would wait for good never comes back at all.
    auto later = std::make_shared<std::promise<int64_t>>();
    std::future<int64_t> answered = later->get_future();
    std::thread([&store, later] {
        later->set_value(store->InTransaction([](Database& db) {
            Statement count = db.Prepare("SELECT COUNT(*) FROM users");
            count.Step();
            return count.Integer(0);
        }));
    }).detach();
    if (answered.wait_for(std::chrono::minutes(2)) != std::future_status::ready) {
        // The waiting thread still holds the store: it is left to the process's end.
        store.release();
        FAIL() << "a later call still waits";
    }
    EXPECT_GE(answered.get(), 0);
    EXPECT_EQ(store->TurnsAhead(), 0u);
}

}
}
