#pragma once

#include "engine/ui/controls/scroll_view.h"
#include "foundation/namespaces.h"

namespace Extension::Lumo3D::UI {

/// A scroll view inside another scrolled or dragged area: a drag along an axis that it does not scroll goes to its
/// ancestors' handlers, so that a vertical list inside a horizontal pager lets sideways swipes reach the pager.
class RoutedScrollRect : public ScrollView {
    COMPONENT(RoutedScrollRect, ScrollView);

public:
    const List<Handle<Component>>& ParentsHandlerList() const { return parentsHandlerList; }
    bool Collected() const { return collection; }
    /// Finds the event handlers on the ancestors, nearest first. Later changes of the tree need another call.
    void CollectionHandler();

    /// Calls `action` for every collected handler of that kind.
    template <class Handler>
    void DoForParents(PointerEvent& event, void (*action)(PointerEvent&, Handler&)) {
        if (!collection) CollectionHandler();
        for (const Handle<Component>& component : List<Handle<Component>>(parentsHandlerList)) {
            if (auto* handler = dynamic_cast<Handler*>(component.Get())) action(event, *handler);
        }
    }

    // What each routed step does with one ancestor's handler.
    static void OnInitializePotentialDragForParent(PointerEvent& event, PotentialDragHandler& handler) {
        handler.OnInitializePotentialDrag(event);
    }
    static void OnBeginDragForParent(PointerEvent& event, BeginDragHandler& handler) { handler.OnBeginDrag(event); }
    static void OnDragForParent(PointerEvent& event, DragHandler& handler) { handler.OnDrag(event); }
    static void OnEndDragForParent(PointerEvent& event, EndDragHandler& handler) { handler.OnEndDrag(event); }

    void OnInitializePotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    List<Handle<Component>> parentsHandlerList;
    bool collection = false;
    bool routeToParent = false;
};

}
