#include "app/local_server.h"

#include "runtime/system/program_folder.h"
#include "server/stand_in.h"

namespace Program {

LocalServer::LocalServer(const std::filesystem::path& dataFolder)
    : standIn(std::make_unique<Server::StandIn>(Server::StandIn::Options{
          .port = 0, .dataFolder = dataFolder / "server", .contentFolder = ProgramFolder() / "content"})) {}

LocalServer::~LocalServer() = default;

std::string LocalServer::Address() const { return standIn->Address(); }

}
