#include "app/local_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "net/api_code.h"
#include "net/net_stat.h"
#include "runtime/system/thread_start.h"
#include "server/chat/chat_service.h"
#include "server/store/store.h"
#include "tests/driver/local_server_hook.h"
#include "tests/server/raw_request.h"
#include "tests/server/wire_client.h"
#include "tests/support/app_test.h"
#include "tests/support/engine_test.h"

namespace Program {
namespace {

/// The game's own stand-in listens on a loopback port that any program of the machine can reach.
class LocalServerTest : public AppTest {};

TEST_F(LocalServerTest, ALongAddressSentToTheGamesPortLeavesTheGamePlaying) {
    const Server::StandIn& server = Driver::LocalServer(game);
    Start();
    server.AwaitReady();
    // Long enough to have taken all of a thread's stack to match, short enough to be read whole.
    for (const std::string start : {"GET /content/", "GET /manifest/", "POST /api/Account/", "POST /chat/"}) {
        const std::string request =
            start + std::string(60'000, 'a') + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
        EXPECT_EQ(Server::RawRequest(server.Port(), request), 414) << start;
    }
    // The game goes on, and finds its servers through the same port.
    Core::NetStat::Start();
    game.WaitWhile([] { return Core::NetStat::IsDone() ? "" : "the network check runs"; });
    EXPECT_TRUE(Core::NetStat::IsAvailable());
}

TEST_F(LocalServerTest, AClubChannelsMetadataStaysWithinItsBoundWhateverAMemberWrites) {
    Server::StandIn& server = Driver::LocalServer(game);
    Start();
    server.AwaitReady();
    // A member of a club of their own, in its chat, as any program of the machine can be.
    Server::WireClient wire(server.Address());
    const std::string token = Server::SignUp(wire, "낙서꾼");
    const Json club = wire.Call("Community/create", Json::Array({"낙서클럽", 1, "", 0, 1}), token);
    ASSERT_EQ(club["status"].As<int>(), ApiCode::SUCCESS) << club.ToString();
    const std::string url = club["result"]["chatUrl"].As<std::string>();
    const Json me = wire.Call("Community/getMyUser", Json::Array(), token)["result"];
    httplib::Client chat(server.Address());
    const auto act = [&chat](const std::string& action, const Json& body, const std::string& session) {
        httplib::Headers headers;
        if (!session.empty()) headers.emplace("X-Chat-Session", session);
        const httplib::Result reply = chat.Post("/chat/" + action, headers, body.ToString(), "application/json");
        return reply && reply->status == 200 ? reply->body : std::string();
    };
    const Json connect = Json::Object(
        {{"userId", "production-" + me["user"]["owner"].ToString()}, {"accessToken", me["chatAccessToken"]}});
    const std::string session = Json::Parse(act("connect", connect, ""))["session"].As<std::string>();
    const auto stored = [&server, url] {
        return server.Store().InTransaction([&url](Server::Database& database) {
            Server::Statement row = database.Prepare(
                "SELECT COUNT(*), COALESCE(SUM(length(key) + length(value)), 0) FROM chat_metadata WHERE url = ?");
            row.Bind(1, url).Step();
            return std::pair(row.Integer(0), row.Integer(1));
        });
    };
    const auto write = [&](int firstKey, size_t valueSize) {
        Json values = Json::Object();
        for (int key = firstKey; key < firstKey + 32; ++key) {
            values.Set("k" + std::to_string(key), std::string(valueSize, 'x'));
        }
        return act("updateMetadata", Json::Object({{"url", url}, {"values", values}}), session);
    };

    ASSERT_NE(Json::Parse(write(0, 2 * 1024)).Find("metadata"), nullptr);
    const auto full = stored();
    EXPECT_EQ(full.first, 32);
    // Hundreds of writes of new keys of 8 KB each, which once grew the game by gigabytes: each refused in a few bytes.
    for (int call = 1; call <= 200; ++call) {
        const std::string answer = write(32 * call, 8 * 1024);
        ASSERT_LT(answer.size(), 200u) << call;
        ASSERT_EQ(Json::Parse(answer)["error"]["code"].As<int>(), Server::ChatService::BadRequest) << call;
    }
    EXPECT_EQ(stored(), full);
    // The game goes on, and finds its servers through the same port.
    Core::NetStat::Start();
    game.WaitWhile([] { return Core::NetStat::IsDone() ? "" : "the network check runs"; });
    EXPECT_TRUE(Core::NetStat::IsAvailable());
}

/// The game's stand-in on a machine out of threads at the launch.
class LocalServerStartTest : public EngineTest {
protected:
    LocalServerStartTest() { std::filesystem::create_directories(folder / "content"); }
    ~LocalServerStartTest() override {
        ThreadStart::FailForTests(0);
        ThreadStart::ForgetMissing();
    }

    const std::filesystem::path folder = TempFolder();
};

TEST_F(LocalServerStartTest, ThreadsThatCannotStartAreToldAndTheRetryStartsThemOnTheSamePort) {
    struct Case {
        const char* name;
        /// The stand-in's thread starts that fail, after how many of its own that start first.
        int failures;
        int after;
        /// The player's retries that still find them missing.
        int retriesFailing;
    };
    for (const Case given : {Case{"no thread at all", 1000, 0, 0}, Case{"the reading but not the listener", 1, 1, 0},
                             Case{"none on the first retry either", 2, 0, 1},
                             Case{"the listener on the first retry", 2, 1, 1}}) {
        SCOPED_TRACE(given.name);
        ThreadStart::ForgetMissing();
        ThreadStart::FailForTests(given.failures, given.after, "stand-in");
        std::optional<LocalServer> server;
        // The launch goes on to its title.
        ASSERT_NO_THROW(server.emplace(folder / given.name, folder / "content"));
        const std::string address = server->Address();
        const int port = server->StandIn().Port();
        ASSERT_GT(port, 0);
        for (int retry = 0; retry <= given.retriesFailing; ++retry) {
            EXPECT_EQ(ThreadStart::Missing(), std::vector<std::string>{"stand-in"}) << retry;
            // Refused at once, as by a server that is down: nothing waits for a thread that never started.
            EXPECT_EQ(Server::ConnectLoopback(port), -1) << retry;
            EXPECT_FALSE(server->StandIn().IsUp());
            if (given.after == 0) EXPECT_THROW(server->AwaitReady(), InvalidOperationException);
            if (retry == given.retriesFailing) ThreadStart::FailForTests(0);
            ThreadStart::TryAgain();
        }
        EXPECT_TRUE(ThreadStart::Missing().empty());
        // The log names it, once for the launch and once for each retry that found it missing again.
        EXPECT_EQ(TakeLog("THREAD:START_FAILED:stand-in: Resource temporarily unavailable"), 1 + given.retriesFailing);
        EXPECT_EQ(server->Address(), address);
        server->AwaitReady();
        Server::WireClient wire(address);
        EXPECT_EQ(wire.Call("Platform/getTimestamp")["status"].As<int>(), ApiCode::SUCCESS);
        // Once gone, it asks for nothing at the next retry.
        server.reset();
        ThreadStart::TryAgain();
        EXPECT_TRUE(ThreadStart::Missing().empty());
    }
}

}
}
