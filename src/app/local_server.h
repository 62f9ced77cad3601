#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <cstdint>

#include "runtime/system/thread_start.h"

namespace Program::Server {
class StandIn;
}

namespace Program {

/// The stand-in for the game's servers inside the game's own process, so that a fresh checkout plays without
/// anything else running. It takes a free loopback port and keeps its store under "server/" in the data folder.
class LocalServer {
public:
    /// The content tree that `nuvo-pack` writes beside the program.
    static std::filesystem::path PackedContent();

    /// Without a content folder it serves the packed content. It reads the content and opens its store while the game
    /// starts; when the store cannot be opened, every call is answered with a server error. Its address holds from
    /// the start; when its threads cannot start, it is reported missing (ThreadStart::Missing) and refuses every
    /// call as a server that is down, until the player's retry (ThreadStart::TryAgain) starts them.
    explicit LocalServer(const std::filesystem::path& dataFolder, std::filesystem::path contentFolder = {});
    /// A load test's: every new account starts with this much more cash and gold.
    LocalServer(const std::filesystem::path& dataFolder, int32_t startCashBonus, int32_t startGoldBonus);
    ~LocalServer();

    /// The manifest's base address.
    std::string Address() const;
    Server::StandIn& StandIn() { return *standIn; }
    /// Until it has read its content and opened its store; throws what kept it from them.
    void AwaitReady() const;
    /// Its load over `seconds`: calls, calls a second, round trips, refusals by call and code, and time-outs.
    std::string LoadLine(double seconds) const;

    /// What nuvo-bot and the journeys' bot give each new account, so that a pass never runs out of money.
    static constexpr int32_t LoadTestCash = 10'000;
    static constexpr int32_t LoadTestGold = 100'000;

private:
    /// Reports what cannot start; the port stays taken meanwhile.
    void StartThreads();

    std::unique_ptr<Server::StandIn> standIn;
    ThreadStart::Restart restart{[this] { StartThreads(); }};
};

}
