#pragma once

#include "engine/assets/markup.h"
#include "engine/scene/node.h"

namespace Engine {

/// Whether an attribute of that name belongs to the node rather than to a component or a template's parameters.
bool IsNodeAttribute(std::string_view name);

/// Lays the node attributes of `changes` over `attributes`, dropping the older ones that they contradict.
void OverrideNodeAttributes(Markup& attributes, const Markup& changes);

void ApplyNodeAttributes(const Markup& attributes, Node& node);

}
