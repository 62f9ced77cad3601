#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Extension::Lumo3D::LumoExtension {

/// The two writable folders: the engine's, until another is set. An empty path returns to the engine's.
std::string GetPersistentDataPath();
void SetPersistentDataPath(std::string value);
std::string GetTemporaryCachePath();
void SetTemporaryCachePath(std::string value);

/// The read-only folder of the content that ships with the game.
std::string GetBuiltInPath();
/// Where the shipped copy of a file in a writable folder would lie; nothing for a file that lies elsewhere.
std::optional<std::string> ToBuiltInPath(std::string_view filename);
std::string ToBuiltInUri(std::string_view filename);

}
