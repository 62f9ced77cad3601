#pragma once

#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "foundation/namespaces.h"
#include "runtime/delegate.h"

// Finding by a child path such as "panel/icon", where an empty path is the start itself. A missing start or path gives
// an empty handle or list, and never throws.
namespace Extension::Lumo3D::LumoExtension {

/// Where a search begins: a node, or any component of it.
struct Start {
    Start(const Component* component) : node(component ? component->GetNode() : nullptr) {}
    Start(Handle<Node> node) : node(std::move(node)) {}
    template <class T>
    Start(const Handle<T>& component) : Start(component.template As<Component>().Get()) {}

    Handle<Node> node;
};

Handle<Node> FindObject(const Start& start, std::string_view path);
Handle<RectTransform> FindTransform(const Start& start, std::string_view path);
/// The node at the path and all below it, depth first, inactive ones too.
List<Handle<Node>> FindObjectsInChildren(const Start& start, std::string_view path = {});
List<Handle<RectTransform>> FindTransformsInChildren(const Start& start, std::string_view path = {});

/// On its own node or the nearest ancestor.
Handle<Canvas> GetParentCanvas(const Start& start);

template <class T>
Handle<T> FindComponent(const Start& start, std::string_view path = {}) {
    const Handle<Node> node = FindObject(start, path);
    return node ? node->GetComponent<T>() : nullptr;
}

template <class T>
List<Handle<T>> FindComponents(const Start& start, std::string_view path = {}) {
    const Handle<Node> node = FindObject(start, path);
    return node ? node->GetComponents<T>() : List<Handle<T>>();
}

template <class T>
List<Handle<T>> FindComponentsInChildren(const Start& start, std::string_view path = {}) {
    const Handle<Node> node = FindObject(start, path);
    return node ? node->GetComponentsInChildren<T>(true) : List<Handle<T>>();
}

/// `createCallback` is called only for a new one.
template <class T>
Handle<T> GetOrAddComponent(const Start& start, const Delegate<void(Handle<T>)>& createCallback = nullptr) {
    Handle<T> component = FindComponent<T>(start);
    if (component || !start.node) return component;
    component = start.node->AddComponent<T>();
    createCallback.CallIfSet(component);
    return component;
}

template <class T>
Handle<T> FindOrAddComponent(const Start& start, std::string_view path,
                             const Delegate<void(Handle<T>)>& createCallback = nullptr) {
    return GetOrAddComponent<T>(FindObject(start, path), createCallback);
}

/// The one nearest to the root.
template <class T>
Handle<T> GetComponentInParentRoot(const Start& start) {
    Handle<T> highest;
    for (Handle<Node> node = start.node; node; node = node->Parent()) {
        if (const Handle<T> component = node->GetComponent<T>()) highest = component;
    }
    return highest;
}

/// The first T on each branch; nothing below it is looked at.
template <class T>
List<Handle<T>> GetComponentsInFirstChildren(const Start& start, bool childrenOnly, bool includeInactive) {
    if (!start.node) return {};
    if (!childrenOnly) {
        if (!includeInactive && !start.node->IsActiveSelf()) return {};
        if (const Handle<T> own = start.node->GetComponent<T>()) return {own};
    }
    List<Handle<T>> found;
    for (const Handle<Node>& child : start.node->Children()) {
        found.AddRange(GetComponentsInFirstChildren<T>(child, false, includeInactive));
    }
    return found;
}

}
