/*
 * On its first frame this finds the drop-down's chosen option in the list's content and, if the
 * option lies outside the view, sets the scroll position once.
 */
#include "widgets/toolkit/scroll/event_sensitive_scroll_rect.h"

#include "engine/ui/controls/dropdown.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(EventSensitiveScrollRect);

void EventSensitiveScrollRect::OnFrame() {
    // The flag is set before the other checks, so the first frame uses up the single attempt even
    // when there is nothing to scroll.
    if (std::exchange(oneFrame, true) || !sr || !sr->Content()) return;
    const float contentHeight = sr->Content()->Height();
    const float viewHeight = sr->Viewport()->Height();
    const Handle<Node> parent = GetNode()->Parent();
    const Handle<Dropdown> dropdown = parent ? parent->GetComponent<Dropdown>() : Handle<Dropdown>();
    if (!dropdown) return;
    const int k = dropdown->Value();
    if (k < 0 || k > dropdown->Options().Count()) return;
    // Child 0 of the content is the option that the others are copied from.
    const Handle<Node> item = sr->Content()->GetNode()->Child(k + 1);
    if (!item) return;
    const RectTransform& place = item->Placement();
    const float y = place.LocalPosition().y;
    const float h = place.Height();
    const float n = sr->VerticalNormalizedPosition();
    // The view's lower edge, measured from the content's top: with content 1000 and view 300 it is
    // -300 at position 1 and -1000 at position 0. Adding viewHeight gives the upper edge.
    const float m = (contentHeight - viewHeight) * n - contentHeight;
    const float margin = SCROLL_MARGIN * h;
    float o = 0;
    if (y + h / 2 > viewHeight + m) {
        o = viewHeight / 2 + (y + h / 2 - viewHeight + margin);
    } else if (m > y - h / 2 || y < -viewHeight / 2) {
        o = (y - h / 2) - margin - viewHeight / 2;
    } else {
        return;
    }
    sr->SetNormalizedPosition({0, Math::Clamp01((contentHeight + o) / (contentHeight - viewHeight))});
}

}
