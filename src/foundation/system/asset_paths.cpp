/*
 * Judges the names in asset paths and converts between disk paths and paths below the root name.
 * Both conversions cut off a prefix by its length without comparing it, so callers must pass a
 * path that really begins with it. Backslashes count as slashes throughout.
 */
#include "foundation/system/asset_paths.h"

#include "engine/application.h"
#include "runtime/text/strings.h"

namespace Extension::Lumo3D::LumoExtension {

namespace {

constexpr std::string_view Root = "Assets";

std::string WithSlashes(std::string_view path) { return Replace(path, "\\", "/"); }

}

bool CheckValidAssetName(std::string_view name, bool folder) {
    if (name.empty() || name.starts_with('.') || name.ends_with('~') || name == "cvs") return false;
    return folder || !name.ends_with(".tmp");
}

bool CheckValidAssetPath(std::string_view path, bool folder, bool recursive) {
    List<std::string> names = Split(WithSlashes(path), '/');
    // A slash at either end leaves an empty piece, which the name check would reject.
    if (names.Count() > 1 && names.Last().empty()) names.RemoveAt(names.Count() - 1);
    if (names.Count() > 1 && names.First().empty()) names.RemoveAt(0);
    names.Reverse();
    for (const std::string& name : names) {
        if (name == Root) break;
        // Names run from the last to the first, so `folder` describes just the first one tested,
        // and the exchange makes those above it folders. Thus "x.tmp/b.png" passes a recursive
        // check although a file "x.tmp" would not.
        if (!CheckValidAssetName(name, std::exchange(folder, true))) return false;
        if (!recursive) break;
    }
    return true;
}

std::string ToAssetPath(std::string_view path) {
    if (path.empty()) return {};
    return std::string(Root) + WithSlashes(path.substr(Engine::Application::AssetsFolder().size()));
}

std::string ToIoPath(std::string_view assetPath) {
    if (assetPath.empty()) return {};
    return WithSlashes(Engine::Application::AssetsFolder().append(assetPath.substr(Root.size())));
}

}
