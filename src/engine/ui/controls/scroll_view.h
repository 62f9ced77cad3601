#pragma once

#include <optional>

#include "engine/input/pointer_event.h"
#include "engine/scene/rect_transform.h"
#include "runtime/listeners.h"

namespace Engine {

class Scrollbar;

/// Moves a content rectangle inside a viewport by drag, fling, wheel and scroll bar. It does not clip: give the
/// viewport a mask for that.
class ScrollView : public Component,
                   public PotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
    COMPONENT(ScrollView, Component);

public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> Content() const { return content; }
    void SetContent(Handle<RectTransform> value) { content = std::move(value); }
    /// The view's own rectangle unless another is bound.
    Handle<RectTransform> Viewport() const { return viewport ? viewport : GetTransform(); }

    bool IsHorizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool IsVertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    Movement GetMovement() const { return movement; }
    void SetMovement(Movement value) { movement = value; }
    bool HasInertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }

    /// The content's speed in units a second, whatever moves it: y is positive on the way to the bottom.
    Vector2 Velocity() const { return velocity; }
    void SetVelocity(Vector2 value);
    void StopMovement() { SetVelocity({}); }
    bool IsDragging() const { return dragFinger.has_value(); }

    /// (0, 0) shows the lower left corner of the content and (1, 1) the upper right. It leaves 0..1 while the content
    /// is pulled past an end.
    Vector2 NormalizedPosition() const { return {NormalizedAlong(0), NormalizedAlong(1)}; }
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const { return NormalizedAlong(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAlong(0, value); }
    float VerticalNormalizedPosition() const { return NormalizedAlong(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAlong(1, value); }

    /// Raised with the normalised position, late in each frame in which the content moved or a size changed.
    Listeners<void(Vector2)>& OnValueChanged() { return valueChanged; }
    /// Raised when the wheel turns on toward an end that the content already stands at, the mouse's way of pulling it
    /// past the end: along each such axis -1 when the normalised position would go below 0, 1 above 1, else 0.
    Listeners<void(Vector2)>& OnWheelPastEnd() { return wheelPastEnd; }

    void OnInitializePotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void OnRelease() override {
        valueChanged.Clear();
        wheelPastEnd.Clear();
    }

protected:
    /// Every move that a drag, a fling, the wheel or an elastic end makes goes through here.
    virtual void SetContentAnchoredPosition(Vector2 position);

private:
    /// Along one axis, in the viewport's space.
    struct Extent {
        float view = 0;
        /// How much longer the content is than the viewport; never negative.
        float hidden = 0;
        /// How far the viewport's lower edge lies beyond the content's.
        float offset = 0;

        /// How far the content has been moved past where it may rest, in the direction of the axis.
        float Overshoot() const;
    };

    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    Extent ExtentAlong(int axis) const;
    float NormalizedAlong(int axis) const;
    void SetNormalizedAlong(int axis, float value);

    /// How far the content goes when it is pushed this far: an end stops it, or resists.
    float Yield(int axis, float push) const;
    void Push(Vector2 push);
    void MoveContent(Vector2 step);
    void Roll(float seconds);
    void Coast(float seconds);
    void MeasureDragSpeed(float seconds);
    void FollowScrollbars();
    void OnScrollbarMoved(int axis, float value);
    void OnHorizontalBarMoved(float value) { OnScrollbarMoved(0, value); }
    void OnVerticalBarMoved(float value) { OnScrollbarMoved(1, value); }

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    Handle<Scrollbar> horizontalScrollbar;
    Handle<Scrollbar> verticalScrollbar;
    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    /// Seconds that the way back from past an end takes.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of a fling's speed that is left after a second.
    float decelerationRate = 0.135f;
    /// Units for a notch of the wheel; 0 leaves the wheel to an outer view.
    float wheelStep = 240;

    Listeners<void(Vector2)> valueChanged;
    Listeners<void(Vector2)> wheelPastEnd;
    Vector2 velocity;
    std::optional<int> dragFinger;
    /// What drags and scroll bars have moved in this frame.
    Vector2 pushed;
    /// What is left of the wheel's turns, which play out over a few frames.
    Vector2 wheelTravel;
    /// A released drag is followed by at least one more move, so that a subclass sees it come to rest.
    bool isSettling = false;
    bool isMovedByBar = false;
    std::array<Vector2, 3> reported;
};

}
