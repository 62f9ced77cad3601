/*
 * Creates, wakes and destroys nodes, components and resources, and ends the application. The
 * Destroy overloads check their argument first, so callers may pass an empty handle.
 */
#include "foundation/scene/object_life.h"

#include "engine/application.h"
#include "engine/assets/loaded_resources.h"
#include "engine/render/texture.h"
#include "runtime/log.h"

namespace Extension::Lumo3D::LumoExtension {

Handle<Node> CreateNode(std::string name, const Handle<Node>& parent, Vector3 localPos, Vector3 localScale,
                        Quaternion localRot) {
    Handle<Node> node = Node::Create(std::move(name), parent);
    // The node already has its parent here, so these values are relative to it.
    node->Placement().SetLocalPosition(localPos);
    node->Placement().SetLocalScale(localScale);
    node->Placement().SetLocalRotation(localRot);
    return node;
}

void ForceAwake(const Handle<Node>& node) {
    if (node->IsActiveSelf()) return;
    node->SetActive(true);
    // Code that runs on activation may destroy the node, hence the second test.
    if (node) node->SetActive(false);
}

void Destroy(const Handle<Node>& node) {
    if (node) node->Destroy();
}

void Destroy(const Handle<Component>& component) {
    if (component) component->DestroyComponent();
}

void Destroy(const Ref<Resource>& resource) {
    if (resource) resource->Destroy();
}

void DestroyChild(const Handle<Node>& parent, std::string_view name) {
    // The name goes to Find, and when it finds nothing, nothing happens.
    if (const Handle<Node> child = parent->Find(name)) child->DestroyNow();
}

void Unload(const Ref<Resource>& asset) { Destroy(asset); }

void TexturesForcedUnloading(const List<std::string>& names) {
    // A material's Ref to an unloaded texture tests false, so the materials need no visit of their own.
    for (const Ref<Resource>& resource : LoadedResources()) {
        // The type is checked as well, since another kind of resource may have the same name.
        // Every loaded texture with a listed name goes, not just the first.
        if (resource.As<Texture>() && names.Contains(resource->Name())) Unload(resource);
    }
    Resources::UnloadUnused();
}

void Quit() {
    Log::Info("LUMO_EXTENSION_QUIT");
    Application::Quit();
}

}
