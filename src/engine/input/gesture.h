#pragma once

#include <vector>

#include "engine/input/input.h"
#include "engine/input/pointer_event.h"

namespace Engine {

/// Follows one finger from its press to its release, and raises the events of each step.
class Gesture {
public:
    int FingerId() const { return event.fingerId; }

    void Press(const Touch& touch);
    void Move(const Touch& touch);
    void Release();
    /// Ends the press and the drag without a click.
    void Cancel();

private:
    /// Tells the nodes that the finger has left or reached.
    void Hover(const Handle<Node>& hit);
    void BeginDrag();
    void EndPress();
    bool IsOverClickTarget(const Handle<Node>& hit) const;

    PointerEvent event;
    Handle<Node> clickTarget;
    std::vector<Handle<Node>> hovered;
};

}
