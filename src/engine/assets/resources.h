#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "runtime/list.h"
#include "runtime/object.h"

namespace Engine {

/// A broken or unusable file. The message begins with the file and, where there is one, the line.
NUVO_EXCEPTION(LoadException, Exception);
/// A file that may well be whole, which the machine lacked the processes or memory to read just now: it is not to be
/// held against the file, and may be read again later.
NUVO_EXCEPTION(MachineShortException, LoadException);

class DrawingBudget;

/// The base of what is loaded by path: templates, clips, sprites, textures, fonts, texts. A subclass T with
///
///     static Ref<T> LoadResource(std::string_view path);   // empty when there is none; throws when it is broken
///
/// can be had from `Resources::Load<T>`, and a `Ref<T>` is then a field that scene files fill by path.
class Resource : public Object {
public:
    /// The last part of its path, unless it was given another.
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    std::string ToString() const override { return name; }

    /// Frees what it holds; every Ref to it tests false from now on, and a later Load reads it again.
    void Destroy();

protected:
    virtual void OnDestroy() {}

private:
    std::string name;
};

struct ResourceFile {
    /// For messages: the path with its extension.
    std::string name;
    /// The one that matched, such as ".png".
    std::string extension;
    std::string bytes;
    /// From a downloaded bundle: what it costs to draw is not ours to vouch for (FencedDrawing).
    bool isDownloaded = false;
    /// What the drawings of that bundle may cost together; none outside a bundle.
    std::shared_ptr<DrawingBudget> drawingBudget = nullptr;
};

/// The files that ship with the game: `assets/` and `content/builtin/` beside the program. Paths have no extension,
/// and their case does not matter. Main thread only.
class Resources {
public:
    /// The same object for the same path until it is unloaded. Empty when there is none; throws when it is broken.
    template <class T>
    static Ref<T> Load(std::string_view path) {
        return LoadCached(typeid(T), path, [](std::string_view name) { return Ref<Resource>(T::LoadResource(name)); })
            .template As<T>();
    }
    /// As Load, but a missing resource throws too.
    template <class T>
    static Ref<T> Require(std::string_view path) {
        Ref<T> resource = Load<T>(path);
        if (!resource) ThrowMissing(typeid(T), path);
        return resource;
    }

    /// Whether Load would give one that exists already, so that nothing need be loaded.
    template <class T>
    static bool IsLoaded(std::string_view path) {
        return IsCached(typeid(T), path);
    }

    /// The file at `path` plus the first of the extensions that exists; "" takes the path as it is. While a bundle
    /// loads one of its resources, its own files come first.
    static std::optional<ResourceFile> Read(std::string_view path, std::initializer_list<std::string_view> extensions);
    /// Where that file is on the disk, for libraries that open it themselves.
    static std::optional<std::string> Locate(std::string_view path, std::initializer_list<std::string_view> extensions);
    /// The sorted paths, with their extension, of the files at any depth below `folder` ("" for all) that end in it.
    static List<std::string> ListFiles(std::string_view folder, std::string_view extension);

    /// Searched before the earlier ones, until the world closes. Calling it again finds files added since.
    static void AddFolder(const std::string& folder);

    /// Frees the loaded resources that nobody holds. Templates stay, since handles to their nodes do not hold them.
    static void UnloadUnused();

private:
    using Loader = Ref<Resource> (*)(std::string_view path);

    static Ref<Resource> LoadCached(const std::type_info& type, std::string_view path, Loader load);
    static bool IsCached(const std::type_info& type, std::string_view path);
    [[noreturn]] static void ThrowMissing(const std::type_info& type, std::string_view path);
};

/// A ".txt", ".json", ".csv" or ".bytes" file.
class TextResource final : public Resource {
public:
    explicit TextResource(std::string text) : text(std::move(text)) {}
    static Ref<TextResource> LoadResource(std::string_view path);

    const std::string& Text() const { return text; }

private:
    std::string text;
};

}
