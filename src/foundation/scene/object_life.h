#pragma once

#include "engine/scene/rect_transform.h"
#include "foundation/namespaces.h"

namespace Extension::Lumo3D::LumoExtension {

Handle<Node> CreateNode(std::string name, const Handle<Node>& parent, Vector3 localPos, Vector3 localScale,
                        Quaternion localRot);

/// A new node that is placed before its T is added.
template <class T>
Handle<T> CreateObject(std::string name, const Handle<Node>& parent = {}, Vector3 localPos = {},
                       Vector3 localScale = Vector3::One(), Quaternion localRot = {}) {
    return CreateNode(std::move(name), parent, localPos, localScale, localRot)->template AddComponent<T>();
}
template <class T>
Handle<T> CreateObject(std::string name, const Handle<Node>& parent, Quaternion localRot) {
    return CreateObject<T>(std::move(name), parent, {}, Vector3::One(), localRot);
}
template <class T>
Handle<T> CreateObject(std::string name, Vector3 localPos, Vector3 localScale = Vector3::One()) {
    return CreateObject<T>(std::move(name), nullptr, localPos, localScale);
}
template <class T>
Handle<T> CreateObject(std::string name, Quaternion localRot) {
    return CreateObject<T>(std::move(name), nullptr, localRot);
}

/// Switches an inactive node on and off again, so that its components are created.
void ForceAwake(const Handle<Node>& node);

/// These ignore what is already gone. A node or component goes at the end of the frame, a resource at once.
void Destroy(const Handle<Node>& node);
void Destroy(const Handle<Component>& component);
void Destroy(const Ref<Resource>& resource);
/// At once.
void DestroyChild(const Handle<Node>& parent, std::string_view name);

/// Frees a loaded resource, even if others still hold it; the next load reads it again.
void Unload(const Ref<Resource>& asset);
/// Unloads the loaded textures of these names, then whatever nobody holds.
void TexturesForcedUnloading(const List<std::string>& names);

void Quit();

}
