/*
 * Resolves a start and a path to a node, and fetches components from there through the header's
 * templates.
 */
#include "foundation/scene/path_lookup.h"

namespace Extension::Lumo3D::LumoExtension {

Handle<Node> FindObject(const Start& start, std::string_view path) {
    // The other lookups by path rely on this test for an empty start.
    return start.node ? start.node->Find(path) : nullptr;
}

Handle<RectTransform> FindTransform(const Start& start, std::string_view path) {
    return FindComponent<RectTransform>(start, path);
}

List<Handle<Node>> FindObjectsInChildren(const Start& start, std::string_view path) {
    // The nodes are reached through their RectTransforms, in the order in which those were found.
    return FindTransformsInChildren(start, path).Map([](const Handle<RectTransform>& found) {
        return found->GetNode();
    });
}

List<Handle<RectTransform>> FindTransformsInChildren(const Start& start, std::string_view path) {
    return FindComponentsInChildren<RectTransform>(start, path);
}

Handle<Canvas> GetParentCanvas(const Start& start) {
    return start.node ? start.node->GetComponentInParent<Canvas>() : nullptr;
}

}
