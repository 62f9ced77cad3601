#include "app/local_server.h"

#include <gtest/gtest.h>

#include "net/net_stat.h"
#include "tests/driver/local_server_hook.h"
#include "tests/server/raw_request.h"
#include "tests/support/app_test.h"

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

}
}
