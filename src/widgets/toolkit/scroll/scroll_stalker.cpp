/*
 * Moves a thumb along a line in step with a scroll view, polling the view on each late frame
 * instead of listening to it. The last visibility and position are remembered, so that nodes are
 * touched only on a change, and Refresh resets both to force the next pass through.
 */
#include "widgets/toolkit/scroll/scroll_stalker.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(ScrollStalker, Optional(scrollRect), horizontal, autoHide, Optional(bar), Optional(thumb), from, to);

bool ScrollStalker::Scrollable() const {
    if (!scrollRect || !scrollRect->Viewport() || !scrollRect->Content()) return false;
    const Vector2 view = scrollRect->Viewport()->Size();
    const Vector2 content = scrollRect->Content()->Size();
    return horizontal ? view.x < content.x : view.y < content.y;
}

float ScrollStalker::NormalizedPosition() const {
    if (!scrollRect) return 0;
    return horizontal ? scrollRect->HorizontalNormalizedPosition() : scrollRect->VerticalNormalizedPosition();
}

void ScrollStalker::SetNormalizedPosition(float value) {
    if (!scrollRect) return;
    horizontal ? scrollRect->SetHorizontalNormalizedPosition(value) : scrollRect->SetVerticalNormalizedPosition(value);
}

void ScrollStalker::Refresh(bool update) {
    // Neither value can pass for a real state: visibility is 0 or 1.
    lastScrollable = -1;
    lastPosition = std::numeric_limits<float>::lowest();
    if (update) OnLateFrame();
}

void ScrollStalker::OnLateFrame() {
    if (!scrollRect || !thumb) return;
    // Runs before the position test, since content can outgrow the viewport while the position
    // stays the same.
    if (autoHide) {
        const int scrollable = Scrollable() ? 1 : 0;
        if (scrollable != lastScrollable) {
            lastScrollable = scrollable;
            if (bar) bar->GetNode()->SetActive(scrollable == 1);
            thumb->GetNode()->SetActive(scrollable == 1);
        }
    }
    const float p = NormalizedPosition();
    if (p == lastPosition) return;
    lastPosition = p;
    // Elastic overshoot is held at the ends: from y 300 to -300, 0.25 gives 150 and 1.2 gives
    // -300.
    thumb->SetAnchoredPosition(Vector2::LerpUnclamped(from, to, Math::Clamp01(p)));
}

}
