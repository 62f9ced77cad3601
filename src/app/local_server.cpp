#include "app/local_server.h"

#include "runtime/system/program_folder.h"
#include "server/stand_in.h"

namespace Program {

std::filesystem::path LocalServer::PackedContent() { return ProgramFolder() / "content"; }

LocalServer::LocalServer(const std::filesystem::path& dataFolder, std::filesystem::path contentFolder)
    : standIn(std::make_unique<Server::StandIn>(
          Server::StandIn::Options{.port = 0,
                                   .dataFolder = dataFolder / "server",
                                   .contentFolder = contentFolder.empty() ? PackedContent() : std::move(contentFolder),
                                   .startThreads = false})) {
    StartThreads();
}

LocalServer::LocalServer(const std::filesystem::path& dataFolder, int32_t startCashBonus, int32_t startGoldBonus)
    : standIn(std::make_unique<Server::StandIn>(Server::StandIn::Options{.port = 0,
                                                                         .dataFolder = dataFolder / "server",
                                                                         .contentFolder = PackedContent(),
                                                                         .startCashBonus = startCashBonus,
                                                                         .startGoldBonus = startGoldBonus,
                                                                         .startThreads = false})) {
    StartThreads();
}

LocalServer::~LocalServer() = default;

// Only a failed thread start is caught; any other exception leaves through the constructor.
void LocalServer::StartThreads() {
    // The game goes on to its title, which tells the player and offers to try again; its calls meanwhile fail at once,
    // refused.
    try {
        standIn->StartThreads();
    } catch (const ThreadStartError& error) {
        ThreadStart::ReportMissing(error);
    }
}

std::string LocalServer::Address() const { return standIn->Address(); }

void LocalServer::AwaitReady() const { standIn->AwaitReady(); }

std::string LocalServer::LoadLine(double seconds) const { return standIn->Load().Line(seconds); }

}
