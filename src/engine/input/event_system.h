#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace Engine {

/// Turns the touches of each frame into pointer events, and knows who has the keyboard.
///
/// It works without a component. One in a scene is the switch: while it is disabled, held presses and drags are let go
/// and nothing new is delivered. `Input` goes on reporting either way.
class EventSystem : public Component {
    COMPONENT(EventSystem, Component);

public:
    template <class Handler>
    using Method = void (Handler::*)(PointerEvent&);

    /// How far a finger moves before it drags, on a screen of the design size.
    static constexpr float DragThreshold = 16;

    /// Delivers to this node alone, and tells whether it has an enabled handler:
    /// `Deliver(node, &PointerClickHandler::OnPointerClick, event)`. A handler's exception is logged.
    template <class Handler>
    static bool Deliver(const Handle<Node>& node, Method<Handler> method, PointerEvent& event) {
        return ForHandlers(node, &Is<Handler>, [&](Component& each) { (dynamic_cast<Handler&>(each).*method)(event); });
    }

    /// Delivers to the nearest node from this one upward that has a handler, and gives that node.
    template <class Handler>
    static Handle<Node> Bubble(const Handle<Node>& node, Method<Handler> method, PointerEvent& event) {
        const Handle<Node> receiver = FindHandler<Handler>(node);
        Deliver(receiver, method, event);
        return receiver;
    }

    template <class Handler>
    static Handle<Node> FindHandler(const Handle<Node>& node) {
        return Nearest(node, &Is<Handler>);
    }

    /// The elements under a point of the screen, from front to back.
    static List<Handle<Node>> HitsAt(Vector2 screenPoint);

    static bool IsDelivering();

    /// The quick taps that follow the last press on the same spot, as the rest of a double or triple tap, reach
    /// nothing from now on; a press that starts a new series (after a pause, or elsewhere) is delivered again.
    /// Whatever a press puts away (a popup, a page) calls this, so that the rest of that player's taps never land on
    /// what it leaves uncovered or what comes next.
    static void EndTapSeries();
    /// Whether a press landing there now would be taken as the rest of an ended series.
    static bool IgnoresPressAt(Vector2 screenPoint);

    /// The component that has the keyboard. It must be a FocusHandler.
    static Handle<Component> Focused();
    static void SetFocused(const Handle<Component>& component);

    void OnCreate() override;

private:
    using Matcher = bool (*)(Component&);

    template <class Handler>
    static bool Is(Component& component) {
        return dynamic_cast<Handler*>(&component) != nullptr;
    }
    static bool ForHandlers(const Handle<Node>& node, Matcher matches, const std::function<void(Component&)>& call);
    static Handle<Node> Nearest(Handle<Node> node, Matcher matches);
};

}
