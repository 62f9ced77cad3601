/*
 * Finds the game's files by path and keeps what is loaded from them, so that one path and type
 * give one shared object. Folders are listed once and searched in order, with added ones first; a
 * current bundle is asked before them when a file is read. LoadCached looks in the bundle or the
 * shared cache and leaves the actual loading to LoadOnce, which calls the type's own loader and
 * may be entered again for the resources that this one needs. Folders, cache and the stack of
 * running loads share one State.
 */
#include "engine/assets/resources.h"

#include "engine/application.h"
#include "engine/assets/bundle.h"
#include "engine/assets/loaded_resources.h"
#include "engine/scene/world.h"
#include "runtime/system/file.h"
#include "runtime/text/strings.h"
#include "runtime/type_name.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// Only what this lists is ever opened, so no path can lead out of the folder.
struct Folder {
    // Lists the files once, so later ones are not seen by this Folder. A missing root gives an
    // empty list, and an error on the way ends the listing with what was found. Of two paths that
    // differ only in case, the first one met is kept.
    explicit Folder(const fs::path& root) : root(root) {
        std::error_code error;
        for (fs::recursive_directory_iterator entry(root, error), end; !error && entry != end; entry.increment(error)) {
            if (std::error_code ignored; !entry->is_regular_file(ignored)) continue;
            const std::string path = entry->path().lexically_relative(root).generic_string();
            paths.emplace(ToLower(path), path);
        }
    }

    fs::path root;
    /// As they are spelled on the disk, by their lower-case form.
    std::map<std::string, std::string> paths;
};

struct Cached {
    /// Emptied by UnloadUnused, after which the resource lives only as long as others hold it.
    Ref<Resource> held;
    // Does not keep the resource alive, but finds it again while something else does.
    Handle<Resource> resource;
};

struct State {
    // The order is the order of search: a file in the assets folder hides a built-in one of the
    // same path and extension.
    std::deque<Folder> folders{Folder(Application::AssetsFolder()),
                               Folder(Application::ProgramFolder() + "/content/builtin")};
    std::map<std::string, Cached> cache;
    std::vector<std::string> loading;
};

State& Shared() {
    // Never destroyed, so code that runs while the program ends can still use it.
    static State& state = *new State;
    return state;
}

struct Found {
    std::string name;
    // A view of the caller's text, so it must not outlive the extensions passed to Search.
    std::string_view extension;
    fs::path file;
};

std::optional<Found> Search(std::string_view path, std::initializer_list<std::string_view> extensions) {
    // Folders come before extensions: asked for ".png" then ".jpg", an earlier folder's ".jpg"
    // wins over a later folder's ".png".
    for (const Folder& folder : Shared().folders) {
        for (std::string_view extension : extensions) {
            const auto entry = folder.paths.find(ToLower(std::string(path).append(extension)));
            if (entry != folder.paths.end()) return Found{entry->second, extension, folder.root / entry->second};
        }
    }
    return {};
}

// The key holds the type as well as the path, so a resource may load another type from its own
// path; only the same pair met again is a circle.
Ref<Resource> LoadOnce(const std::string& key, std::string_view path, Ref<Resource> (*load)(std::string_view)) {
    auto& loading = Shared().loading;
    if (std::ranges::count(loading, key) > 0) throw LoadException(std::string(path) + ": it refers back to itself");
    loading.push_back(key);
    Ref<Resource> resource;
    try {
        resource = load(path);
    } catch (...) {
        // Without this a failed load would leave its key behind, and the next try would be
        // reported as a circle.
        loading.pop_back();
        throw;
    }
    loading.pop_back();
    // "ui/star" is named "star". Without a slash, npos + 1 is 0 and the whole path is the name.
    if (resource && resource->Name().empty()) resource->SetName(std::string(path.substr(path.rfind('/') + 1)));
    return resource;
}

void Forget() {
    // Has to match the number of folders that State starts with. Added folders sit in front of
    // those, so dropping from the front leaves the game's own.
    constexpr size_t OwnFolderCount = 2;
    Shared().cache.clear();
    while (Shared().folders.size() > OwnFolderCount) Shared().folders.pop_front();
}

const PhaseHook forget(Phase::Close, &Forget, 100);

}

void Resource::Destroy() {
    if (IsDestroyed()) return;
    // Runs before the mark is set, so a subclass frees its content while it does not yet count as
    // destroyed.
    OnDestroy();
    MarkDestroyed();
}

Ref<Resource> Resources::LoadCached(const std::type_info& type, std::string_view path, Loader load) {
    const std::string key = ToLower(path) + ":" + type.name();
    if (Bundle* bundle = Bundle::current; bundle && bundle->Holds(path)) {
        // A null result is tried again at the next call, as is a resource destroyed since.
        if (!bundle->loaded[key]) bundle->loaded[key] = LoadOnce(bundle->Name() + ":" + key, path, load);
        return bundle->loaded[key];
    }

    auto& cache = Shared().cache;
    if (const auto entry = cache.find(key); entry != cache.end() && entry->second.resource) {
        // Holds the resource again if UnloadUnused had let go of it while others still used it.
        return entry->second.held = entry->second.resource;
    }
    // Everyone shares the game's own resources, so no bundle's files may get into one.
    const Bundle::Scope noBundle(nullptr);
    const Ref<Resource> resource = LoadOnce(key, path, load);
    // A missing resource is not remembered, so a file from a folder added later can still be
    // found.
    if (resource) cache[key] = {resource, resource};
    return resource;
}

bool Resources::IsCached(const std::type_info& type, std::string_view path) {
    const std::string key = ToLower(path) + ":" + type.name();
    if (Bundle* bundle = Bundle::current; bundle && bundle->Holds(path)) {
        const auto loaded = bundle->loaded.find(key);
        return loaded != bundle->loaded.end() && loaded->second && !loaded->second->IsDestroyed();
    }
    const auto entry = Shared().cache.find(key);
    return entry != Shared().cache.end() && entry->second.resource;
}

void Resources::ThrowMissing(const std::type_info& type, std::string_view path) {
    throw LoadException(std::string(path) + ": there is no such " + ShortTypeName(type));
}

std::optional<ResourceFile> Resources::Read(std::string_view path, std::initializer_list<std::string_view> extensions) {
    if (const Bundle* bundle = Bundle::current) {
        // The bundle is tried with every extension before any folder is, so its last choice wins
        // over the game's first. Its name goes in front of the file's, which keeps the two apart
        // in messages and in UsedFile.
        for (std::string_view extension : extensions) {
            const auto file = bundle->files.find(ToLower(std::string(path).append(extension)));
            if (file == bundle->files.end()) continue;
            return ResourceFile{bundle->Name() + "/" + file->first, std::string(extension), file->second, true,
                                bundle->drawingBudget};
        }
    }
    const std::optional<Found> found = Search(path, extensions);
    if (!found) return {};
    return ResourceFile{found->name, std::string(found->extension), File::ReadAll(found->file)};
}

std::optional<std::string> Resources::Locate(std::string_view path,
                                             std::initializer_list<std::string_view> extensions) {
    // Looks in the folders only; a bundle's files are held in memory and have no place on the disk
    // to give.
    const std::optional<Found> found = Search(path, extensions);
    return found ? std::optional(found->file.string()) : std::nullopt;
}

List<std::string> Resources::ListFiles(std::string_view folder, std::string_view extension) {
    // The added slash keeps "ui" from matching "uikit/a.png".
    const std::string start = ToLower(folder) + (folder.empty() || folder.ends_with('/') ? "" : "/");
    const std::string ending = ToLower(extension);
    std::set<std::string> paths;
    for (const Folder& searched : Shared().folders) {
        for (const auto& [key, path] : searched.paths) {
            // Compared in lower case but listed as spelled on the disk; the set sorts the paths
            // and lists one found in several folders once.
            if (key.starts_with(start) && key.ends_with(ending)) paths.insert(path);
        }
    }
    return List<std::string>::From(paths);
}

// Resources in the cache already stay as they are; the new folder matters to later loads.
void Resources::AddFolder(const std::string& folder) { Shared().folders.emplace_front(folder); }

List<Ref<Resource>> LoadedResources() {
    List<Ref<Resource>> loaded;
    for (const auto& [key, cached] : Shared().cache) {
        if (cached.resource) loaded.Add(cached.resource);
    }
    return loaded;
}

void Resources::UnloadUnused() {
    // The entries stay in the map, so a resource that is still held elsewhere is found again
    // instead of being loaded twice.
    for (auto& [key, cached] : Shared().cache) {
        if (!cached.held.As<Template>()) cached.held = nullptr;
    }
}

Ref<TextResource> TextResource::LoadResource(std::string_view path) {
    std::optional<ResourceFile> file = Resources::Read(path, {".txt", ".json", ".csv", ".bytes"});
    if (!file) return nullptr;
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // The mark would otherwise become part of the text; ".bytes" files are kept byte for byte.
    if (file->extension != ".bytes" && file->bytes.starts_with(ByteOrderMark))
        file->bytes.erase(0, ByteOrderMark.size());
    return MakeRef<TextResource>(std::move(file->bytes));
}

}
