#pragma once

#include <filesystem>
#include <memory>
#include <string>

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
    /// starts; when the store cannot be opened, every call is answered with a server error.
    explicit LocalServer(const std::filesystem::path& dataFolder, std::filesystem::path contentFolder = {});
    ~LocalServer();

    /// The manifest's base address.
    std::string Address() const;
    Server::StandIn& StandIn() { return *standIn; }

private:
    std::unique_ptr<Server::StandIn> standIn;
};

}
