#include "tests/driver/local_server_hook.h"

#include "app/local_server.h"

namespace Driver {

namespace {

std::unique_ptr<Program::LocalServer>& Running() {
    static std::unique_ptr<Program::LocalServer> server;
    return server;
}

void StartForOwnStart(Session& game) {
    if (game.Build().manifestBaseUrl.empty() && game.FirstPage().empty()) LocalServer(game);
}

void Stop(Session&) { Running().reset(); }

const SessionHook startForOwnStart(SessionHook::Moment::BeforeLaunch, &StartForOwnStart);
const SessionHook stop(SessionHook::Moment::Close, &Stop);

}

Program::Server::StandIn& LocalServer(Session& game) {
    if (!Running()) {
        Running() = std::make_unique<Program::LocalServer>(game.DataFolder());
        game.Build().manifestBaseUrl = Running()->Address();
    }
    return Running()->StandIn();
}

}
