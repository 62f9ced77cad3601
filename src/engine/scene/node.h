#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component_type.h"
#include "runtime/list.h"
#include "runtime/object.h"

namespace Engine {

class RectTransform;
class Scene;

template <class T>
T* ComponentCast(Component* component);

/// A scene object: a name, a rectangle, components and ordered children. Its parent or its scene owns it; everyone
/// else holds a Handle. The nodes of a template are in no scene, so they are never active and their hooks never run.
class Node final : public Object {
public:
    /// An active node with an empty rectangle; without a parent, a root of the current scene.
    static Handle<Node> Create(std::string name, const Handle<Node>& parent = {});

    /// Copies the subtree with its described fields and its local placement. References to something inside the
    /// subtree point into the copy. Without a parent, the copy is a root of the current scene.
    Handle<Node> Clone(const Handle<Node>& parent = {}) const;

    /// At the end of the frame; until then the node stays as it is.
    void Destroy();
    void DestroyAfter(float seconds);
    void DestroyNow();

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    /// The names from the root down to this node, joined by "/".
    std::string Path() const;
    std::string ToString() const override { return name; }

    /// The node's own flag.
    bool IsActiveSelf() const { return activeSelf; }
    /// Its own flag and those of all its ancestors, in a loaded scene.
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    /// The creation, enable and disable hooks run inside this call, children before their parents.
    void SetActive(bool active);

    /// Every node has a RectTransform, which is its first component.
    Handle<RectTransform> GetTransform() const;
    /// The same without the cost of a handle, for hot loops.
    RectTransform& Placement() const { return *transform; }

    Handle<Node> Parent() const { return parent; }
    Handle<Node> Root() const;
    /// Empty for the nodes of a template.
    Handle<Scene> GetScene() const;
    /// Becomes the last child; an empty parent makes it a root. Throws when that would form a loop.
    void SetParent(const Handle<Node>& newParent, bool keepWorldPlace = true);
    /// True for the node itself too.
    bool IsChildOf(const Handle<Node>& ancestor) const;

    int ChildCount() const { return static_cast<int>(children.size()); }
    Handle<Node> Child(int index) const;
    /// A copy, so the walk may move or destroy them.
    List<Handle<Node>> Children() const;
    /// For hot loops that change nothing in the tree.
    std::span<const Ref<Node>> ChildSpan() const { return children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

    /// One level for each name in "a/b/c"; ".." is the parent, and an empty path the node itself.
    Handle<Node> Find(std::string_view path) const;
    /// The least deep descendant of that name, active or not.
    Handle<Node> FindDescendant(std::string_view descendantName) const;

    /// On an active node its creation and enable hooks run inside this call.
    template <class T>
    Handle<T> AddComponent() {
        return AddComponent(ComponentType::Of<T>()).template As<T>();
    }
    Handle<Component> AddComponent(const ComponentType& type);

    /// In all of these T may be a base class or an interface. Searches start with the node itself; those through
    /// descendants go depth first, and those through parents take inactive ones too.
    template <class T>
    Handle<T> GetComponent() const {
        return ComponentCast<T>(First(&Is<T>, Reach::Own));
    }
    template <class T>
    Handle<T> GetComponentInParent() const {
        return ComponentCast<T>(First(&Is<T>, Reach::Parents));
    }
    template <class T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const {
        return ComponentCast<T>(First(&Is<T>, includeInactive ? Reach::Descendants : Reach::ActiveDescendants));
    }
    template <class T>
    List<Handle<T>> GetComponents() const {
        return All<T>(Reach::Own);
    }
    template <class T>
    List<Handle<T>> GetComponentsInParent() const {
        return All<T>(Reach::Parents);
    }
    template <class T>
    List<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return All<T>(includeInactive ? Reach::Descendants : Reach::ActiveDescendants);
    }
    /// For hot loops that add and destroy no component.
    std::span<const Ref<Component>> ComponentSpan() const { return components; }

    /// Rises whenever any node or component is added, removed, reordered, activated or enabled, or the reverse, so a
    /// list gathered from the tree is good for as long as this stays the same.
    static uint64_t StructureVersion();

    /// Use Create.
    explicit Node(std::string name);
    ~Node() override;

private:
    friend class Component;
    friend class Lifecycle;
    friend class RectTransform;
    friend class Scene;
    friend class Transform;

    enum class Reach { Own, Parents, ActiveDescendants, Descendants };
    using Matcher = bool (*)(Component*);

    template <class T>
    static bool Is(Component* component) {
        return ComponentCast<T>(component) != nullptr;
    }
    template <class T>
    List<Handle<T>> All(Reach reach) const {
        List<Handle<T>> found;
        for (Component* component : Gather(&Is<T>, reach)) found.Add(ComponentCast<T>(component));
        return found;
    }
    Component* First(Matcher matches, Reach reach) const;
    std::vector<Component*> Gather(Matcher matches, Reach reach) const;
    template <class Visitor>
    Component* Search(Reach reach, const Visitor& stopsAt) const;
    std::vector<Ref<Node>>* Siblings() const;

    std::string name;
    std::string tag;
    std::vector<Ref<Node>> children;
    std::vector<Ref<Component>> components;
    // Links back to the owner, which clears them before it lets go. Only a root has a scene.
    Node* parent = nullptr;
    Scene* scene = nullptr;
    RectTransform* transform = nullptr;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool isDying = false;
};

}
