/*
 * Turns touches on a track into a value. A press or drag becomes a share of the track, the
 * subclass's MoveTo makes a value of it, and SetValue limits it, shows it and tells the listeners
 * if it changed. Shares are counted along the direction, so subclasses need not deal with axis or
 * reversal.
 */
#include "engine/ui/controls/track_control.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/hit_test.h"

namespace Engine {

REGISTER_COMPONENT(TrackControl, Optional(handle), direction, value);

void TrackControl::SetValue(float wanted) {
    const float before = value;
    SetValueWithoutNotify(wanted);
    // Compares the limited value, so dragging on past an end raises nothing.
    if (value != before) valueChanged(value);
}

void TrackControl::SetValueWithoutNotify(float wanted) {
    // NaN keeps the old value; it is unequal even to itself, so storing it would make every
    // SetValue count as a change.
    if (!std::isnan(wanted)) value = Limit(wanted);
    ShowValue();
}

void TrackControl::OnCreate() {
    Base::OnCreate();
    if (handle) HitTest::MakeTouchable(*handle->GetNode());
}

void TrackControl::OnEnable() {
    Base::OnEnable();
    // Puts the stored value through Limit and shows it, without telling listeners.
    SetValueWithoutNotify(value);
}

void TrackControl::OnClipApplied() {
    Base::OnClipApplied();
    SetValueWithoutNotify(value);
}

Handle<RectTransform> TrackControl::Track() const { return handle ? handle->Parent() : GetTransform(); }

float TrackControl::ShareAt(Vector2 screenPoint) const {
    const RectTransform& track = *Track();
    const float length = track.Size()[Axis()];
    // A point 50 along a track of 200 gives 0.25, or 0.75 when reversed. Points outside the track
    // give shares below 0 or above 1, which are left for Limit to handle.
    const float share =
        length > 0 ? (HitTest::ScreenToLocal(track, screenPoint) - track.LocalRect().Min())[Axis()] / length : 0;
    return IsReversed() ? 1 - share : share;
}

void TrackControl::OnPointerDown(PointerEvent& event) {
    Base::OnPointerDown(event);
    if (!IsUsable()) return;
    const bool isOnHandle = handle && HitTest::Contains(*handle, event.position);
    // Taken at 0.55 with its middle at 0.5, the handle has a grip of 0.05, which OnDrag subtracts.
    // A press beside the handle brings the middle to the finger, so nothing is left to subtract.
    grip = isOnHandle ? ShareAt(event.position) - HandleShare() : 0;
    if (!isOnHandle) MoveTo(ShareAt(event.position));
}

void TrackControl::OnDrag(PointerEvent& event) {
    if (IsUsable()) MoveTo(ShareAt(event.position) - grip);
}

void TrackControl::Span(RectTransform& part, float from, float to) const {
    Vector2 min = part.AnchorMin();
    Vector2 max = part.AnchorMax();
    // Reversed, the span 0 to 0.3 becomes 0.7 to 1: the ends swap so that min stays below max.
    min[Axis()] = IsReversed() ? 1 - to : from;
    max[Axis()] = IsReversed() ? 1 - from : to;
    part.SetAnchors(min, max);
}

}
