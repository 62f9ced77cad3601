#include <algorithm>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/format.h"
#include "server/http_server.h"
#include "server/store/store.h"
#include "tests/server/call_flood.h"
#include "tests/server/raw_request.h"
#include "tests/support/engine_test.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/process.h"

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

// Floods keep every place of the store's line full: another player's, the crowd's, or both. The store takes its turns
// by caller as the server tells them apart, so that a player's call waits for about one call of each caller that
// floods, where it waited behind every call that they had sent before it.
TEST_F(StoreTurnsTest, APlayersCallWaitsForAboutOneCallOfEachCallerThatFloodsTheStore) {
    const struct {
        const char* name;
        std::vector<const char*> floods;
    } cases[] = {
        {"another player", {"/player"}},
        {"the crowd", {"/crowd"}},
        {"the crowd and another player", {"/crowd", "/player"}},
    };
    Store store(TempFolder());
    for (const auto& [name, floods] : cases) {
        HttpServer server({.mostCalls = 160,
                           .mostCallsOfOneClient = 64,
                           .mostWaiting = 512,
                           .callerOf = [](const HttpRequest& request) -> std::optional<uint64_t> {
                               if (request.path == "/crowd") return std::nullopt;
                               return request.path == "/player" ? 2 : 1;
                           }});
        for (const char* flood : {"/crowd", "/player"}) {
            // Long enough that each caller's 64 threads all wait for the store.
            server.Post(flood, [&](const HttpRequest&, HttpResponse&) {
                store.InTransaction([](Database&) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
            });
        }
        server.Post("/call", [&](const HttpRequest&, HttpResponse& response) {
            const uint64_t ahead = store.TurnsAhead();
            const uint64_t waited = store.InTransaction([&](Database&) { return store.TurnsWaitedFor(); });
            response.body = Format("{0} {1}", waited, ahead);
        });
        const int port = server.Listen("127.0.0.1", 0);
        std::vector<std::unique_ptr<CallFlood>> flooding;
        for (const char* flood : floods) {
            flooding.push_back(std::make_unique<CallFlood>(
                port, "127.0.0.1", Format("POST {0} HTTP/1.1\r\nContent-Length: 0\r\n\r\n", flood), 100));
        }
        ASSERT_TRUE(Eventually([&] { return store.TurnsAhead() >= 32 * floods.size(); })) << name;

        uint64_t mostWaited = 0, mostAhead = 0;
        for (int call = 0; call < 20; ++call) {
            const std::string answer =
                RawExchange(port, "POST /call HTTP/1.1\r\nContent-Length: 0\r\n\r\n", std::chrono::minutes(1));
            ASSERT_EQ(StatusOf(answer), 200) << name;
            const std::string body = BodyOf(answer);
            mostWaited = std::max<uint64_t>(mostWaited, std::stoull(body));
            mostAhead = std::max<uint64_t>(mostAhead, std::stoull(body.substr(body.find(' ') + 1)));
        }
        // One call of each caller that waits in the round, where the flood's 64 threads each had one waiting.
        EXPECT_LE(mostWaited, floods.size()) << name;
        EXPECT_GE(mostAhead, 32u) << name;
        RecordProperty(Format("mostStoreTurnsWaitedFor {0}", name), static_cast<int>(mostWaited));
    }
}

}
}
