#pragma once

#include "engine/ui/controls/control.h"
#include "runtime/listeners.h"

namespace Engine {

/// What a slider and a scroll bar share: a value that a finger sets by moving a handle along a track. The track is the
/// handle's parent.
class TrackControl : public Control, public PotentialDragHandler, public DragHandler {
    COMPONENT(TrackControl, Control);

public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return value; }
    void SetValue(float wanted);
    void SetValueWithoutNotify(float wanted);
    Listeners<void(float)>& OnValueChanged() { return valueChanged; }

    Handle<RectTransform> HandleRect() const { return handle; }

    void OnPointerDown(PointerEvent& event) override;
    void OnInitializePotentialDrag(PointerEvent& event) override { event.useDragThreshold = false; }
    void OnDrag(PointerEvent& event) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnClipApplied() override;
    void OnRelease() override { valueChanged.Clear(); }

protected:
    /// The nearest value that is allowed.
    virtual float Limit(float wanted) const = 0;
    virtual void ShowValue() = 0;
    /// The middle of the handle has been moved to this share of the track, counted along the direction.
    virtual void MoveTo(float share) = 0;
    /// The share of the track at which the middle of the handle stands.
    virtual float HandleShare() const = 0;
    virtual Handle<RectTransform> Track() const;

    /// Anchors a part between two shares of its parent.
    void Span(RectTransform& part, float from, float to) const;

private:
    int Axis() const { return direction <= Direction::RightToLeft ? 0 : 1; }
    bool IsReversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    float ShareAt(Vector2 screenPoint) const;

    Handle<RectTransform> handle;
    Direction direction = Direction::LeftToRight;
    float value = 0;

    Listeners<void(float)> valueChanged;
    /// How far from its middle the handle was taken, so that it does not leap to the finger.
    float grip = 0;
};

}
