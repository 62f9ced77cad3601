/*
 * Turns a progress per axis into layout: one tracker writes the size delta, the other collapses
 * the anchors to a point. Setters and component events lead into Calculate or CalcAnchor, which
 * rewrite the rectangle and then call the listeners. Both hold isCalculating until the listeners
 * return, so a rectangle change reported meanwhile does not start another pass.
 */
#include "widgets/toolkit/layout/size_trackers.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(UIProgressTracker, progress);
REGISTER_COMPONENT(UISizeTracker, axisOption);
REGISTER_COMPONENT(UIStretchTracker, axisOption, margin);

void UISizeTracker::SetUseHorizontal(bool value) {
    axisOption.useHorizontal = value;
    Calculate();
}

void UISizeTracker::SetUseVertical(bool value) {
    axisOption.useVertical = value;
    Calculate();
}

void UISizeTracker::OnRectChanged() {
    if (!isCalculating) Calculate();
}

void UISizeTracker::Calculate() {
    const Handle<Node> parent = GetNode() ? GetNode()->Parent() : Handle<Node>();
    if (!parent) return;
    isCalculating = true;
    RectTransform& rect = Placement();
    const Vector2 parentSize = parent->Placement().Size();
    // Starting from the current delta leaves a switched-off axis as it was. With a parent 200
    // wide, anchors spanning 0 to 1 and progress 0.5, x becomes 200 * (0.5 - 1) = -100, which
    // gives a width of 100.
    Vector2 size = rect.SizeDelta();
    const Vector2 span = rect.AnchorMax() - rect.AnchorMin();
    // The anchors already give their share of the parent; the size delta adds the rest.
    if (axisOption.useHorizontal) size.x = parentSize.x * (progress.x - span.x);
    if (axisOption.useVertical) size.y = parentSize.y * (progress.y - span.y);
    rect.SetSizeDelta(size);
    sizeChanged(this);
    isCalculating = false;
}

void UIStretchTracker::SetUseHorizontal(bool value) {
    axisOption.useHorizontal = value;
    CalcAnchor();
}

void UIStretchTracker::SetUseVertical(bool value) {
    axisOption.useVertical = value;
    CalcAnchor();
}

void UIStretchTracker::SetIsStartLeft(bool value) {
    axisOption.startLeft = value;
    CalcAnchor();
}

void UIStretchTracker::SetIsStartBottom(bool value) {
    axisOption.startBottom = value;
    CalcAnchor();
}

void UIStretchTracker::SetMargin(const Margin& value) {
    margin = value;
    Dirty();
}

void UIStretchTracker::Dirty() {
    CalcArea();
    CalcAnchor();
}

void UIStretchTracker::OnRectChanged() {
    if (!isCalculating) CalcAnchor();
}

void UIStretchTracker::CalcArea() {
    const Handle<Node> parent = GetNode() ? GetNode()->Parent() : Handle<Node>();
    if (!parent) return;
    const float w = parent->Placement().Width();
    const float h = parent->Placement().Height();
    // Margins become fractions of the parent: 50 at the left of a width of 200 gives area.left =
    // -0.25 and, with no right margin, scale.x = 1.25. A parent without extent falls back to 0 and
    // 1 instead of dividing by zero.
    area.left = w != 0 ? 0 - margin.left / w : 0;
    area.right = w != 0 ? margin.right / w + 1 : 1;
    area.bottom = h != 0 ? 0 - margin.bottom / h : 0;
    area.top = h != 0 ? margin.top / h + 1 : 1;
    scale = {area.right - area.left, area.top - area.bottom};
    center = scale * 0.5f;
}

void UIStretchTracker::CalcAnchor() {
    if (!GetNode()) return;
    isCalculating = true;
    RectTransform& rect = Placement();
    Vector2 min = rect.AnchorMin();
    Vector2 max = rect.AnchorMax();
    Vector2 position = rect.AnchoredPosition();
    if (axisOption.useHorizontal) {
        // Progress runs over the area that CalcArea stored. With area.left = -0.25, scale.x =
        // 1.25, progress 0.25 and startLeft off, the anchor lands at -0.25 + 1.25 * 0.75 = 0.6875.
        const float f = axisOption.startLeft ? progress.x : 1 - progress.x;
        min.x = max.x = area.left + scale.x * f;
        position.x = 0;
    }
    if (axisOption.useVertical) {
        const float f = axisOption.startBottom ? progress.y : 1 - progress.y;
        min.y = max.y = area.bottom + scale.y * f;
        position.y = 0;
    }
    anchorsRate = min;
    rect.SetAnchors(min, max);
    rect.SetAnchoredPosition(position);
    anchorsChanged(this);
    isCalculating = false;
}

}
