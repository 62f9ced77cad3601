/*
 * The direction of a drag is judged once, when it begins, and routeToParent then sends its later
 * events either to the ancestors' handlers or to this scroll view until the drag ends.
 */
#include "widgets/toolkit/scroll/routed_scroll_rect.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(RoutedScrollRect);

void RoutedScrollRect::CollectionHandler() {
    parentsHandlerList.Clear();
    for (Handle<Node> node = GetNode()->Parent(); node; node = node->Parent()) {
        for (const Ref<Component>& component : node->ComponentSpan()) {
            // Handlers of every kind share this list; DoForParents picks out the fitting ones for
            // each event.
            if (dynamic_cast<EventHandler*>(component.Get())) parentsHandlerList.Add(component.Get());
        }
    }
    collection = true;
}

void RoutedScrollRect::OnInitializePotentialDrag(PointerEvent& event) {
    // The direction is not known yet, so both the ancestors and this view prepare for a drag.
    DoForParents(event, &OnInitializePotentialDragForParent);
    ScrollView::OnInitializePotentialDrag(event);
}

void RoutedScrollRect::OnBeginDrag(PointerEvent& event) {
    const Vector2 d = event.delta;
    const float dx = std::abs(d.x);
    const float dy = std::abs(d.y);
    // In a view that scrolls only vertically, a delta of (8, 3) is routed and (3, 8) is kept; a
    // tie such as (5, 5) stays here.
    routeToParent = (!IsHorizontal() && dx > dy) || (!IsVertical() && dx < dy);
    if (routeToParent) {
        DoForParents(event, &OnBeginDragForParent);
    } else {
        ScrollView::OnBeginDrag(event);
    }
}

void RoutedScrollRect::OnDrag(PointerEvent& event) {
    if (routeToParent) {
        DoForParents(event, &OnDragForParent);
    } else {
        ScrollView::OnDrag(event);
    }
}

void RoutedScrollRect::OnEndDrag(PointerEvent& event) {
    if (routeToParent) {
        DoForParents(event, &OnEndDragForParent);
    } else {
        ScrollView::OnEndDrag(event);
    }
    routeToParent = false;
}

}
