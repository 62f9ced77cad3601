#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/json/json.h"

namespace Program::Server {

/// The content network: the manifest that says where the servers are, and the content tree as plain files.
namespace ContentFiles {

/// What content replies give as their server's name, which the manifest lists as the one to trust.
inline constexpr const char* ServerName = "nuvo-stand-in";

/// The manifest of every client version, for a stand-in at `address` ("http://127.0.0.1:PORT").
Json Manifest(const std::string& address);

/// The file below `root` that the decoded path names, or nothing when there is none or it lies outside `root`, through
/// "..", an absolute path or a link.
std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root, std::string_view path);

/// The content type by the file's extension.
std::string ContentType(const std::filesystem::path& file);

}

}
