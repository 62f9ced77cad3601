#pragma once

#include "engine/assets/markup.h"
#include "engine/scene/node.h"

namespace Engine {

enum class TreeKind { Template, Scene };

/// Builds the nodes of a file, with their fields loaded and their references bound, in no scene. For a scene the result
/// only holds the roots. Throws a LoadException with file and line.
Ref<Node> BuildTree(const Markup& root, TreeKind kind);

}
