/*
 * Steers a scroll view's content between two limits and waits for a fling to die down. The end of
 * a drag raises a flag; while it is up, each content move checks the velocity, and the first one
 * slow enough reports the normalised position as it stood before that move. Clamping comes after
 * this check and before the base class gets the position.
 */
#include "widgets/toolkit/scroll/scroll_rect_ext.h"

#include <cmath>

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(ScrollRectExt, useMinClamped, minClampedPosition, useMaxClamped, maxClampedPosition);

void ScrollRectExt::OnBeginDrag(PointerEvent& event) {
    ScrollView::OnBeginDrag(event);
    onBeginDragHandler.CallIfSet();
}

void ScrollRectExt::OnEndDrag(PointerEvent& event) {
    ScrollView::OnEndDrag(event);
    isEndDrag = true;
}

void ScrollRectExt::SetContentAnchoredPosition(Vector2 position) {
    if (isEndDrag) {
        // Vertical wins when the view scrolls both ways.
        float v = 0;
        float n = 0;
        if (IsHorizontal()) {
            v = Velocity().x;
            n = HorizontalNormalizedPosition();
        }
        if (IsVertical()) {
            v = Velocity().y;
            n = VerticalNormalizedPosition();
        }
        // Halves round to even, so 1.5 is 2 and still moving.
        if (std::abs(std::nearbyint(v)) <= 1) {
            // Lowered before the call, so that a handler that moves the content is not called
            // again for the same drag.
            isEndDrag = false;
            onEndVelocityHandler.CallIfSet(n);
        }
    }
    if (useMaxClamped) {
        position.x = std::min(position.x, maxClampedPosition.x);
        position.y = std::min(position.y, maxClampedPosition.y);
    }
    // The minimum comes last and so wins when the limits cross: with a maximum of 100 and a
    // minimum of 200, x ends at 200.
    if (useMinClamped) {
        position.x = std::max(position.x, minClampedPosition.x);
        position.y = std::max(position.y, minClampedPosition.y);
    }
    ScrollView::SetContentAnchoredPosition(position);
}

void ScrollRectExt::OnRelease() {
    onBeginDragHandler = nullptr;
    onEndVelocityHandler = nullptr;
    ScrollView::OnRelease();
}

}
