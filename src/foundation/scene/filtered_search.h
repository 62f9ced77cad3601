/*
 * Combines the path lookup with a keyword test, in two forms. The list searches collect every
 * candidate below the path and then pass it through one of the filters. The single searches walk
 * the tree themselves and stop at the first node that is accepted and has a T. Both forms leave
 * the matching to Keyword, and the path only chooses where the search begins, so the node at the
 * path is itself a candidate.
 */
#pragma once

#include "foundation/scene/path_lookup.h"
#include "foundation/system_extension.h"

// Finding by a node's name, its tag or the words of its OptionalComponents. Inactive nodes are searched too.
namespace Extension::Lumo3D::LumoExtension {

/// A keyword and how a text must relate to it. Callers write `{"star", Filter::Contains}`.
struct Keyword {
    bool PassesName(const Start& start) const;
    bool PassesTag(const Start& start) const;
    /// With `specific`, only those words count that are about that component.
    bool PassesOptional(const Start& start, const Handle<Component>& specific = {}) const;

    // Only a view: the caller's string has to live until the search returns. A literal or a
    // temporary within the same call is fine, a stored Keyword needs more care.
    std::string_view text;
    SystemExtension::Filter filter = SystemExtension::Filter::Equals;
};

/// In these three T is Node or a component. What is destroyed never passes.
template <class T>
List<Handle<T>> ToNameFilter(const List<Handle<T>>& items, Keyword keyword) {
    // The item converts to a Start implicitly, which is how one test serves nodes and components
    // alike.
    return items.FindAll([&](const Handle<T>& item) { return keyword.PassesName(item); });
}
template <class T>
List<Handle<T>> ToTagFilter(const List<Handle<T>>& items, Keyword keyword) {
    return items.FindAll([&](const Handle<T>& item) { return keyword.PassesTag(item); });
}
template <class T>
List<Handle<T>> ToOptionalFilter(const List<Handle<T>>& items, Keyword keyword) {
    // The item is also passed as the specific component, so words that are only about another
    // component of the same node do not let it through.
    return items.FindAll(
        [&](const Handle<T>& item) { return keyword.PassesOptional(item, item.template As<Component>()); });
}

List<Handle<Node>> FindObjectsInChildrenWithName(const Start& start, Keyword keyword, std::string_view path = {});
List<Handle<Node>> FindObjectsInChildrenWithTag(const Start& start, Keyword keyword, std::string_view path = {});
List<Handle<Node>> FindObjectsInChildrenWithOptional(const Start& start, Keyword keyword, std::string_view path = {});

template <class T>
List<Handle<T>> FindComponentsInChildrenWithName(const Start& start, Keyword keyword, std::string_view path = {}) {
    return ToNameFilter(FindComponentsInChildren<T>(start, path), keyword);
}
template <class T>
List<Handle<T>> FindComponentsInChildrenWithTag(const Start& start, Keyword keyword, std::string_view path = {}) {
    return ToTagFilter(FindComponentsInChildren<T>(start, path), keyword);
}
template <class T>
List<Handle<T>> FindComponentsInChildrenWithOptional(const Start& start, Keyword keyword, std::string_view path = {}) {
    return ToOptionalFilter(FindComponentsInChildren<T>(start, path), keyword);
}

/// The first handle that `command` gives for a node: depth first, parents first, and with `left` first child first.
template <class T>
Handle<T> FindTraversal(const Handle<Node>& node, const auto& command, bool left = true) {
    // Also ends the search when the path led to no node.
    if (!node) return nullptr;
    Handle<T> found = command(node);
    // The test of `found` comes before each step, so no sibling is visited after a match. With
    // three children and `left` false the order is 2, 1, 0, but the node itself still comes before
    // them.
    for (int i = 0, count = node->ChildCount(); !found && i < count; ++i) {
        found = FindTraversal<T>(node->Child(left ? i : count - 1 - i), command, left);
    }
    return found;
}

/// The first T on a node that `accepts`.
template <class T>
Handle<T> FindComponentWhere(const Start& start, std::string_view path, bool left, const auto& accepts) {
    // A node that is accepted but has no T gives an empty handle, and the traversal goes on below
    // it. A refused node does not close off its branch either. Of several T on one node, only the
    // one that GetComponent returns can be found.
    const auto command = [&](const Handle<Node>& node) { return accepts(node) ? node->GetComponent<T>() : nullptr; };
    return FindTraversal<T>(FindObject(start, path), command, left);
}

template <class T>
Handle<T> FindComponentInChildren(const Start& start, std::string_view path = {}, bool left = true) {
    return FindComponentWhere<T>(start, path, left, [](const Start&) { return true; });
}
template <class T>
Handle<T> FindComponentInChildrenWithName(const Start& start, Keyword keyword, std::string_view path = {},
                                          bool left = true) {
    return FindComponentWhere<T>(start, path, left, [&](const Start& node) { return keyword.PassesName(node); });
}
template <class T>
Handle<T> FindComponentInChildrenWithTag(const Start& start, Keyword keyword, std::string_view path = {},
                                         bool left = true) {
    return FindComponentWhere<T>(start, path, left, [&](const Start& node) { return keyword.PassesTag(node); });
}
template <class T>
Handle<T> FindComponentInChildrenWithOptional(const Start& start, Keyword keyword, std::string_view path = {},
                                              bool left = true) {
    // The node is tested before a T is fetched, so no specific component is given and the words
    // about any of its components count.
    return FindComponentWhere<T>(start, path, left, [&](const Start& node) { return keyword.PassesOptional(node); });
}

Handle<Node> FindObjectInChildrenWithName(const Start& start, Keyword keyword, std::string_view path = {},
                                          bool left = true);
Handle<Node> FindObjectInChildrenWithTag(const Start& start, Keyword keyword, std::string_view path = {},
                                         bool left = true);
Handle<Node> FindObjectInChildrenWithOptional(const Start& start, Keyword keyword, std::string_view path = {},
                                              bool left = true);

}
