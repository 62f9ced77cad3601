#include "tests/driver/local_server_hook.h"

#include "app/local_server.h"

namespace Driver {

namespace {

struct Running {
    std::unique_ptr<Program::LocalServer> server;
    std::filesystem::path content;
    bool loadTestMoney = false;
};

Running& Current() {
    static Running running;
    return running;
}

// Runs before the launch wires the build, so the address that LocalServer sets is in time. On a
// restart the address is set already, and the running server stays.
void StartForOwnStart(Session& game) {
    if (game.Build().manifestBaseUrl.empty() && game.FirstPage().empty()) LocalServer(game);
}

void Stop(Session&) { Current() = {}; }

const SessionHook startForOwnStart(SessionHook::Moment::BeforeLaunch, &StartForOwnStart);
const SessionHook stop(SessionHook::Moment::Close, &Stop);

}

Program::Server::StandIn& LocalServer(Session& game) {
    Running& running = Current();
    if (!running.server) {
        running.server =
            running.loadTestMoney
                ? std::make_unique<Program::LocalServer>(game.DataFolder(), Program::LocalServer::LoadTestCash,
                                                         Program::LocalServer::LoadTestGold)
                : std::make_unique<Program::LocalServer>(game.DataFolder(), running.content);
        game.Build().manifestBaseUrl = running.server->Address();
    }
    return running.server->StandIn();
}

bool HasLocalServer() { return static_cast<bool>(Current().server); }

void GiveLoadTestMoney() {
    if (Current().server) throw Failure("the stand-in has started already");
    Current().loadTestMoney = true;
}

std::filesystem::path OwnContent(Session& game) {
    Running& running = Current();
    if (running.content.empty() && !running.server) {
        running.content = game.DataFolder() / "content";
        // A data folder that is used again may still hold the damaged copy of an earlier run.
        std::filesystem::remove_all(running.content);
        std::filesystem::create_directories(running.content.parent_path());
        std::filesystem::copy(Program::LocalServer::PackedContent(), running.content,
                              std::filesystem::copy_options::recursive);
    }
    return running.content;
}

}
