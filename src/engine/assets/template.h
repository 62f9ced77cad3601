#pragma once

#include "engine/assets/resources.h"
#include "engine/scene/component.h"

namespace Engine {

/// A tree of nodes that is in no scene and exists to be copied. docs/scenes.md describes the file.
class Template final : public Resource {
public:
    explicit Template(Ref<Node> root);
    ~Template() override;

    static Ref<Template> LoadResource(std::string_view path);
    /// Starts loading on workers what the file at `path` names, so that loading it on a later frame finds that ready.
    /// Empty when it is loaded already, there is no such file, it is broken (the load reports that), or it names
    /// nothing to start.
    static Ref<Waitable> LoadAhead(std::string_view path);
    /// Throws a LoadException that names `fileName` and the line.
    static Ref<Template> Parse(std::string_view xml, std::string_view fileName);

    /// Its components can be read and measured, but their hooks never run.
    Handle<Node> Root() const { return root; }

    /// Without a parent, the copy is a root of the current scene.
    Handle<Node> Instantiate(const Handle<Node>& parent = {}) const { return root->Clone(parent); }
    /// The T on the copy's root. Throws, and copies nothing, when there is none.
    template <class T>
    Handle<T> Instantiate(const Handle<Node>& parent = {}) const {
        return Engine::Instantiate(root->GetComponent<T>(), parent);
    }

private:
    void OnDestroy() override;

    Ref<Node> root;
};

}
