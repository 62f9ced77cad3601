/*
 * Searches the descendants of a node by name, the node itself excluded. FindAll tests one level,
 * and the deeper searches apply it to a node before they descend into its children one by one.
 * GetHirarchyPath goes the other way and climbs from a node to its root.
 */
#include "foundation/scene/name_search.h"

#include "runtime/text/strings.h"

namespace Extension::Lumo3D::LumoExtension {

Handle<Node> Search(const Handle<Node>& target, std::string_view name, bool isPartial) {
    Handle<Node> found = FindAll(target, name, isPartial).GetOrDefault(0);
    // Each branch is searched to its bottom before the next one. Below a target with the children
    // A and C, A/B/x is therefore found before C/x, though it lies deeper.
    for (int i = 0; !found && i < target->ChildCount(); ++i) found = Search(target->Child(i), name, isPartial);
    return found;
}

Handle<Node> SearchPartial(const Handle<Node>& target, std::string_view name) { return Search(target, name, true); }

List<Handle<Node>> FindAll(const Handle<Node>& target, std::string_view name, bool isPartial) {
    return target->Children().FindAll([&](const Handle<Node>& child) {
        return isPartial ? ContainsText(child->Name(), name) : child->Name() == name;
    });
}

List<Handle<Node>> FindPartialAll(const Handle<Node>& target, std::string_view name) {
    return FindAll(target, name, true);
}

void Collect(const Handle<Node>& target, std::string_view name, List<Handle<Node>>& buffer, bool isPartial) {
    // Appends, so what the buffer already holds stays in front.
    buffer.AddRange(FindAll(target, name, isPartial));
}

List<Handle<Node>> SearchAll(const Handle<Node>& target, std::string_view name, bool isPartial) {
    List<Handle<Node>> found;
    CollectAll(target, name, found, isPartial);
    return found;
}

List<Handle<Node>> SearchPartialAll(const Handle<Node>& target, std::string_view name) {
    return SearchAll(target, name, true);
}

void CollectAll(const Handle<Node>& target, std::string_view name, List<Handle<Node>>& buffer, bool isPartial) {
    Collect(target, name, buffer, isPartial);
    for (const Ref<Node>& child : target->ChildSpan()) CollectAll(child, name, buffer, isPartial);
}

std::string GetHirarchyPath(const Start& start, int skipParent) {
    List<std::string> names{start.node->Name()};
    for (Handle<Node> node = start.node->Parent(); node; node = node->Parent()) names.Insert(0, node->Name());
    // The limit keeps at least the node's own name. For root/panel/icon, a skip of 1 gives
    // panel/icon, a skip of 9 gives icon, and a negative one removes nothing.
    names.RemoveRange(0, Clamp(skipParent, 0, names.Count() - 1));
    return Join("/", names);
}

}
