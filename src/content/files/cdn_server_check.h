#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/object.h"

namespace Engine {
class WebRequest;
}

namespace Program::Core {
class NetManifest;
}

namespace Extension::Lumo3D::Cdn {

/// Accepts a download only from a content server that the network manifest names, once the manifest names any. The
/// header check runs on the downloader's worker thread, so the manifest it reads is swapped under a lock.
class CdnServerCheck {
public:
    /// Nothing accepts every server.
    static void SetManifest(std::shared_ptr<const Program::Core::NetManifest> manifest);

    static bool OnValidChecker(std::string uri, Ref<Engine::WebRequest> request);
    static bool OnCheckHeader(const std::string& uri, const std::string& headerText);

    /// The value of the "server" header in a block of header lines, trimmed; nothing without one. Only a line that
    /// begins with the name counts.
    static std::optional<std::string> ServerName(const std::string& headerText);

private:
    static bool Accepts(const std::optional<std::string>& serverName);
};

}
