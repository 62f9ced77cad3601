/*
 * Holds the two writable folders and maps a file in either of them to its place in the built-in
 * content. An empty string means that no folder was set, so the getters then ask the engine, and
 * the Close phase returns both to that state. The mapping goes through the getters, so it follows
 * the folders set at the time of the call.
 */
#include "foundation/system/storage_paths.h"

#include "engine/application.h"
#include "engine/scene/world.h"
#include "foundation/namespaces.h"
#include "foundation/text/make_file_uri.h"
#include "runtime/text/strings.h"

namespace Extension::Lumo3D::LumoExtension {

namespace {

std::string persistentDataPath;
std::string temporaryCachePath;

const PhaseHook reset(Phase::Close, [] {
    persistentDataPath.clear();
    temporaryCachePath.clear();
});

}

std::string GetPersistentDataPath() {
    return persistentDataPath.empty() ? Application::DataFolder() : persistentDataPath;
}

void SetPersistentDataPath(std::string value) { persistentDataPath = std::move(value); }

std::string GetTemporaryCachePath() {
    return temporaryCachePath.empty() ? Application::CacheFolder() : temporaryCachePath;
}

void SetTemporaryCachePath(std::string value) { temporaryCachePath = std::move(value); }

std::string GetBuiltInPath() { return Application::ProgramFolder() + "/content/builtin"; }

std::optional<std::string> ToBuiltInPath(std::string_view filename) {
    if (ContainsText(filename, GetBuiltInPath())) return std::string(filename);
    // The cache may lie inside the data folder, so it is tried first, and only as a whole name.
    const std::string cache = GetTemporaryCachePath();
    // The added slash keeps a cache folder "/data/cache" from matching "/data/cache2/a.txt", which
    // is then looked up in the data folder.
    const std::string folder = ContainsText(filename, cache + "/") ? cache : GetPersistentDataPath();
    const size_t place = filename.find(folder);
    if (place == filename.npos) return std::nullopt;
    // With "/data" as the data folder, "/data/img/a.png" keeps "/img/a.png" behind the built-in
    // path. Whatever stood before the folder, such as a URI scheme, falls away.
    return GetBuiltInPath().append(filename.substr(place + folder.size()));
}

std::string ToBuiltInUri(std::string_view filename) {
    return MakeFileUri::Rebuild(ToBuiltInPath(filename).value_or(""));
}

}
