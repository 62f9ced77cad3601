#pragma once

#include <map>
#include <memory>

#include "engine/assets/template.h"

namespace Engine {

/// One downloadable file that holds templates and the resources they use, under paths like those of Resources. What a
/// bundled template names is looked for in its bundle first, then among the game's own resources.
class Bundle final : public Resource {
public:
    /// The bytes of a bundle of these files, given by path with extension.
    static std::string Pack(const std::map<std::string, std::string>& files);
    /// The files of such bytes, by path in lower case. Throws as FromMemory does.
    static std::map<std::string, std::string> Unpack(std::string_view bytes, const std::string& name);

    /// These throw a LoadException that names the bundle when it is missing, cut short or no bundle.
    static Ref<Bundle> FromMemory(std::string_view bytes, std::string name);
    static Ref<Bundle> FromFile(const std::string& path);

    /// Sorted, in lower case, with their extensions.
    List<std::string> Paths() const;

    /// As Resources::Load.
    template <class T>
    Ref<T> Load(std::string_view path) {
        const Scope scope(this);
        return Holds(path) ? Resources::Load<T>(path) : nullptr;
    }
    /// As Template::LoadAhead, for a template of this bundle.
    Ref<Waitable> LoadAhead(std::string_view path) {
        const Scope scope(this);
        return Holds(path) ? Template::LoadAhead(path) : nullptr;
    }
    /// Every template in it, in the order of their paths.
    List<Ref<Template>> LoadTemplates();

    /// Ends the bundle. What was loaded from it is destroyed too, or else left to those who hold it.
    void Unload(bool destroyLoaded);

    /// The one whose resource is being loaded, if any.
    static Handle<Bundle> Current() { return current; }

    /// While one exists, Resources looks into that bundle first; with none, into no bundle.
    class Scope {
    public:
        explicit Scope(Bundle* bundle) : outer(std::exchange(current, bundle)) {}
        Scope(const Scope&) = delete;
        ~Scope() { current = outer; }

    private:
        Bundle* outer;
    };

private:
    friend class Resources;

    /// Whether a file has this path, with or without its extension.
    bool Holds(std::string_view path) const;
    void OnDestroy() override;

    static inline Bundle* current = nullptr;

    std::map<std::string, std::string> files;
    std::map<std::string, Ref<Resource>> loaded;
    /// Shared by its drawings, so that a bundle of many costly ones costs what one does.
    std::shared_ptr<DrawingBudget> drawingBudget;
};

}
