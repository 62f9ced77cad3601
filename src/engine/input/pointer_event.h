#pragma once

#include "engine/math/vector.h"
#include "runtime/object.h"

namespace Engine {

class Node;

/// One finger's gesture so far. Positions are screen pixels from the lower left corner.
struct PointerEvent {
    int fingerId = 0;
    Vector2 position;
    /// The movement since the previous frame.
    Vector2 delta;
    Vector2 pressPosition;
    /// Wheel notches, for a scroll.
    Vector2 scrollDelta;
    int clickCount = 1;

    /// The foremost element under the pointer, now and at the press.
    Handle<Node> hit;
    Handle<Node> pressHit;
    /// Who took the press, and who gets the drag.
    Handle<Node> pressed;
    Handle<Node> dragged;

    bool isDragging = false;
    /// A handler clears this to keep the release from being a click.
    bool canClick = false;
    /// A handler clears this in `OnInitializePotentialDrag` to be dragged from the first pixel on.
    bool useDragThreshold = true;
};

/// A component takes pointer events by implementing these interfaces. Each event goes to the nearest node, from the
/// element that was hit upward, that has an enabled handler for it; enter and exit go to all of them.
class EventHandler {
protected:
    virtual ~EventHandler() = default;
};

class PointerEnterHandler : public virtual EventHandler {
public:
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};

class PointerExitHandler : public virtual EventHandler {
public:
    virtual void OnPointerExit(PointerEvent& event) = 0;
};

class PointerDownHandler : public virtual EventHandler {
public:
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

/// Goes to whoever took the press, wherever the finger lifts, and also when an ancestor's drag takes the finger away.
class PointerUpHandler : public virtual EventHandler {
public:
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

class PointerClickHandler : public virtual EventHandler {
public:
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

/// A finger has landed that may go on to drag. This and the drag's begin and end go to the node of the `DragHandler`.
class PotentialDragHandler : public virtual EventHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEvent& event) = 0;
};

class BeginDragHandler : public virtual EventHandler {
public:
    virtual void OnBeginDrag(PointerEvent& event) = 0;
};

class DragHandler : public virtual EventHandler {
public:
    virtual void OnDrag(PointerEvent& event) = 0;
};

class EndDragHandler : public virtual EventHandler {
public:
    virtual void OnEndDrag(PointerEvent& event) = 0;
};

class ScrollHandler : public virtual EventHandler {
public:
    virtual void OnScroll(PointerEvent& event) = 0;
};

/// Implemented by what can hold the keyboard. A press elsewhere takes it away.
class FocusHandler : public virtual EventHandler {
public:
    /// Called early in every frame in which it has the focus; `Input::Typing()` holds what was typed.
    virtual void OnTyping() = 0;
    virtual void OnFocusLost() = 0;
};

}
