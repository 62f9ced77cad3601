/*
 * Sizes a node to its own measured wishes. FittedSize works the figure out without applying it, so
 * a parent group can ask ahead of time; Arrange applies it and leaves an unconstrained axis as it
 * is.
 */
#include "engine/ui/layout/size_fitter.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/layout/layout.h"

namespace Engine {

REGISTER_COMPONENT(SizeFitter, horizontal, vertical);

void SizeFitter::FitNow() { Layout::RebuildNow(*GetNode()); }

std::optional<float> SizeFitter::FittedSize(int axis) const {
    const Fit fit = axis == 0 ? horizontal : vertical;
    if (fit == Fit::Unconstrained) return std::nullopt;
    const LayoutSizes sizes = Layout::Measure(*GetNode(), axis);
    return fit == Fit::Least ? sizes.least : sizes.preferred;
}

void SizeFitter::Arrange(int axis) {
    if (const std::optional<float> size = FittedSize(axis)) Placement().SetSizeAlong(axis, *size);
}

}
