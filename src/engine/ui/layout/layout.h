#pragma once

#include "engine/ui/layout/layout_source.h"

namespace Engine {

class Node;

/// The layout pass. It runs once a frame, after the late hooks and before meshes are built, on what was marked.
namespace Layout {

/// Tells whichever group or fitter depends on this node's wishes to run again. Cheap when there is none.
void MarkDirty(Node& node);

/// Lays out the node and the groups below it at once, for a caller that needs the sizes now.
void RebuildNow(Node& node);

/// Lays out everything that was marked.
void Flush();

/// What the node's sources ask for together; no figure is negative, and the preferred size is at least the least.
LayoutSizes Measure(Node& node, int axis);

}

}
