#pragma once

#include "widgets/managed_ui_component.h"

namespace Program::View::Common {

/// A little motion for a dragged view: it can be put under a screen point, and pushed, after which it glides and slows
/// down by itself. It moves its node's anchored position and, with `keepInParent`, stops at its parent's edges.
///
///     <DragBody damping="4"/>
class DragBody : public ::Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(DragBody, ::Extension::Lumo3D::UI::ManagedUIComponent);

public:
    Vector2 Velocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    /// Puts the node's pivot under the screen point; the glide stops.
    void MovePosition(Vector2 screenPoint);
    /// A push that acts for one fixed step: the velocity gains force / mass times that step.
    void AddForce(Vector2 force);

    void OnFrame() override;

private:
    /// Inside the parent's rectangle; a side that it meets stops the glide along that axis.
    void KeepInParent(RectTransform& rect);

    float mass = 1;
    /// The share of its speed that the body loses in a second.
    float damping = 4;
    bool keepInParent = true;
    Vector2 velocity;
};

}
