/*
 * Tests a node against a keyword by name, tag or optional words, and offers the searches that
 * return nodes. The list searches gather the whole subtree and then filter it. The single ones
 * look for a Transform with the header's traversal, which stops at the first match, and take its
 * node.
 */
#include "foundation/scene/filtered_search.h"

#include "foundation/components/optional_component.h"

namespace Extension::Lumo3D::LumoExtension {

bool Keyword::PassesName(const Start& start) const {
    return start.node && SystemExtension::ToFilter(start.node->Name(), text, filter);
}

bool Keyword::PassesTag(const Start& start) const {
    return start.node && SystemExtension::ToFilter(start.node->Tag(), text, filter);
}

bool Keyword::PassesOptional(const Start& start, const Handle<Component>& specific) const {
    // One OptionalComponent has to meet both conditions by itself: its words match, and it is
    // about `specific`. One that lists no subjects counts for whichever component is asked about.
    return FindComponents<OptionalComponent>(start).Exists([&](const Handle<OptionalComponent>& optional) {
        const List<Handle<Component>>& subjects = optional->SpecificComponents();
        return SystemExtension::ToFilter(optional->Options(), text, filter) &&
               (!specific || subjects.IsEmpty() || subjects.Contains(specific));
    });
}

List<Handle<Node>> FindObjectsInChildrenWithName(const Start& start, Keyword keyword, std::string_view path) {
    return ToNameFilter(FindObjectsInChildren(start, path), keyword);
}

List<Handle<Node>> FindObjectsInChildrenWithTag(const Start& start, Keyword keyword, std::string_view path) {
    return ToTagFilter(FindObjectsInChildren(start, path), keyword);
}

List<Handle<Node>> FindObjectsInChildrenWithOptional(const Start& start, Keyword keyword, std::string_view path) {
    return ToOptionalFilter(FindObjectsInChildren(start, path), keyword);
}

Handle<Node> FindObjectInChildrenWithName(const Start& start, Keyword keyword, std::string_view path, bool left) {
    // Start turns the component back into its node, and an empty result into an empty node.
    return Start(FindComponentInChildrenWithName<Transform>(start, keyword, path, left)).node;
}

Handle<Node> FindObjectInChildrenWithTag(const Start& start, Keyword keyword, std::string_view path, bool left) {
    return Start(FindComponentInChildrenWithTag<Transform>(start, keyword, path, left)).node;
}

Handle<Node> FindObjectInChildrenWithOptional(const Start& start, Keyword keyword, std::string_view path, bool left) {
    return Start(FindComponentInChildrenWithOptional<Transform>(start, keyword, path, left)).node;
}

}
