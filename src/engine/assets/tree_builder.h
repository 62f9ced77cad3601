#pragma once

#include "engine/assets/markup.h"
#include "engine/assets/node_plan.h"
#include "engine/scene/node.h"

namespace Engine {

enum class TreeKind { Template, Scene };

/// Builds the nodes of a file, with their fields loaded and their references bound, in no scene. For a scene the result
/// only holds the roots. Throws a LoadException with file and line.
Ref<Node> BuildTree(const Markup& root, TreeKind kind);
/// The first half of that: the file checked and expanded, with no node made yet.
NodePlan PlanTree(const Markup& root, TreeKind kind);
/// The second half.
Ref<Node> BuildTree(const NodePlan& plan);

}
