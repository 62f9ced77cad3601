#pragma once

#include "foundation/scene/path_lookup.h"

// Finding descendants by their whole name, or with "Partial" by a part of it. A node's own children come before
// anything below them. A missing target throws.
namespace Extension::Lumo3D::LumoExtension {

Handle<Node> Search(const Handle<Node>& target, std::string_view name, bool isPartial = false);
Handle<Node> SearchPartial(const Handle<Node>& target, std::string_view name);

/// Among the children only.
List<Handle<Node>> FindAll(const Handle<Node>& target, std::string_view name, bool isPartial = false);
List<Handle<Node>> FindPartialAll(const Handle<Node>& target, std::string_view name);
void Collect(const Handle<Node>& target, std::string_view name, List<Handle<Node>>& buffer, bool isPartial);

/// At any depth.
List<Handle<Node>> SearchAll(const Handle<Node>& target, std::string_view name, bool isPartial = false);
List<Handle<Node>> SearchPartialAll(const Handle<Node>& target, std::string_view name);
void CollectAll(const Handle<Node>& target, std::string_view name, List<Handle<Node>>& buffer, bool isPartial);

/// The node's path without its first `skipParent` ancestors.
std::string GetHirarchyPath(const Start& start, int skipParent = 0);

}
