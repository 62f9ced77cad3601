#pragma once

#include <string>
#include <string_view>

// Paths as the authoring tools write them: "Assets/..." for a file below the game's assets folder.
namespace Extension::Lumo3D::LumoExtension {

/// False for hidden, backup and temporary names.
bool CheckValidAssetName(std::string_view name, bool folder);
/// Checks the last name, and with `recursive` the folders above it up to "Assets".
bool CheckValidAssetPath(std::string_view path, bool folder, bool recursive);

/// From a path on the disk to an asset path, and back. Empty stays empty; a path that is too short throws.
std::string ToAssetPath(std::string_view path);
std::string ToIoPath(std::string_view assetPath);

}
