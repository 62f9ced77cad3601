/*
 * Moves content behind a viewport by drag, wheel, scrollbar or the speed it has left. Drags and
 * scrollbars move it at once and add the distance to `pushed`, while the wheel stores its travel.
 * OnLateFrame then turns the distance into a speed, or spends the stored travel, or lets the
 * content coast, and tells scrollbars and listeners if something changed. The maths rests on an
 * Extent per axis: its offset runs from 0 to the hidden length, and anything outside is an
 * overshoot that the movement type permits, springs back or cuts off.
 */
#include "engine/ui/controls/scroll_view.h"

#include "engine/input/event_system.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/scrollbar.h"
#include "engine/ui/hit_test.h"

namespace Engine {

namespace {

constexpr float RestingSpeed = 1;
/// Far down a long list a float is no finer than an eighth of a unit, so closer than this counts as there.
constexpr float RestingDistance = 0.5f;
/// The content moves on a grid this fine, so that rounding errors never leave it a hair away from an end.
constexpr float Grain = 1 / 64.0f;
constexpr float RubberGive = 0.55f;
/// A drag's speed is averaged over about this long.
constexpr float SpeedMemorySeconds = 0.06f;
constexpr float WheelEaseSeconds = 0.07f;

/// How far a pull past an end shows. It never reaches the viewport's length.
float Stretch(float pull, float view) { return pull * RubberGive * view / (std::abs(pull) * RubberGive + view); }

// The inverse of Stretch: in a view of 100 a pull of 100 shows as about 35.5, and 35.5 gives back
// about 100. The lower limit of 1 keeps the divisor positive.
float PullThatStretches(float stretch, float view) {
    return stretch * view / (RubberGive * std::max(view - std::abs(stretch), 1.0f));
}

}

REGISTER_COMPONENT(ScrollView, Optional(content), Optional(viewport), Optional(horizontalScrollbar),
                   Optional(verticalScrollbar), horizontal, vertical, movement, elasticity, inertia, decelerationRate,
                   wheelStep);

void ScrollView::OnCreate() { HitTest::MakeTouchable(*Viewport()->GetNode()); }

void ScrollView::OnEnable() {
    if (horizontalScrollbar) horizontalScrollbar->OnValueChanged().Add({this, &ScrollView::OnHorizontalBarMoved});
    if (verticalScrollbar) verticalScrollbar->OnValueChanged().Add({this, &ScrollView::OnVerticalBarMoved});
}

void ScrollView::OnDisable() {
    if (horizontalScrollbar) horizontalScrollbar->OnValueChanged().Remove({this, &ScrollView::OnHorizontalBarMoved});
    if (verticalScrollbar) verticalScrollbar->OnValueChanged().Remove({this, &ScrollView::OnVerticalBarMoved});
    // Without this a view disabled in mid drag would still follow that finger. An end of the drag
    // that arrives later is ignored.
    dragFinger.reset();
    StopMovement();
}

void ScrollView::SetVelocity(Vector2 value) {
    velocity = value;
    // Travel left over from the wheel would replace the new speed in the next frame.
    wheelTravel = {};
}

// The signed way back into range: with 300 hidden, an offset of 320 gives -20 and one of -20 gives
// 20.
float ScrollView::Extent::Overshoot() const {
    const float overshoot = Math::Clamp(offset, 0, hidden) - offset;
    return std::abs(overshoot) < Grain ? 0 : overshoot;
}

ScrollView::Extent ScrollView::ExtentAlong(int axis) const {
    if (!content) return {};
    // Through local values only: a hidden view is so far out that its world positions have lost their precision.
    const Handle<RectTransform> frame = Viewport();
    float low = content->LocalRect().Min()[axis];
    float length = content->Size()[axis];
    for (Handle<RectTransform> step = content; step && step != frame; step = step->Parent()) {
        low = low * step->LocalScale()[axis] + step->LocalPosition()[axis];
        length *= step->LocalScale()[axis];
    }
    const float view = frame->Size()[axis];
    // Content that is shorter than the viewport rests where its pivot says.
    if (length < view) low -= (view - length) * content->Pivot()[axis];
    // A viewport of 200 whose low edge is at 0, over content of 500 starting at -100, gives 300
    // hidden and an offset of 100.
    return {.view = view, .hidden = std::max(length - view, 0.0f), .offset = frame->LocalRect().Min()[axis] - low};
}

float ScrollView::NormalizedAlong(int axis) const {
    const Extent extent = ExtentAlong(axis);
    if (extent.hidden > 0) {
        const float share = extent.offset / extent.hidden;
        // Within a grain of an end the share is clamped, so listeners read exactly 0 or 1 there.
        return extent.Overshoot() == 0 ? Math::Clamp01(share) : share;
    }
    // With nothing to scroll the content is at its start, but a pull must still show.
    if (std::abs(extent.offset) < RestingDistance || extent.view <= 0) return axis == 0 ? 0 : 1;
    // The result lies outside 0..1 in the direction of the pull: in a view of 200, offsets of -20
    // and 20 give -0.1 and 1.1.
    return (extent.offset > 0 ? 1 : 0) + extent.offset / extent.view;
}

void ScrollView::SetNormalizedPosition(Vector2 value) {
    for (const int axis : {0, 1}) {
        if (Scrolls(axis)) SetNormalizedAlong(axis, value[axis]);
    }
}

void ScrollView::SetNormalizedAlong(int axis, float value) {
    if (!content || !std::isfinite(value)) return;
    const Extent extent = ExtentAlong(axis);
    Vector2 position = content->AnchoredPosition();
    // The offset falls as the position rises. From offset 100 with 300 hidden, a value of 1 moves
    // the content by 100 - 300 = -200.
    position[axis] += extent.offset - value * extent.hidden;
    content->SetAnchoredPosition(position);
    velocity[axis] = wheelTravel[axis] = 0;
}

void ScrollView::SetContentAnchoredPosition(Vector2 position) {
    if (content && position != content->AnchoredPosition()) content->SetAnchoredPosition(position);
}

// Gives how far the content really moves for a push. Past an end, the visible overshoot is first
// turned back into the pull behind it and the push is added to that, so many small pushes stretch
// as far as one large one. At offset 0 in an elastic view of 100, a push of 100 moves it about
// 35.5; a clamped view at offset 30 yields 30 to a push of 50.
float ScrollView::Yield(int axis, float push) const {
    if (!Scrolls(axis) || push == 0) return 0;
    if (movement == Movement::Unrestricted) return push;
    const Extent now = ExtentAlong(axis);
    if (now.view <= 0) return 0;
    Extent pushedTo = now;
    pushedTo.offset -= PullThatStretches(now.Overshoot(), now.view) - now.Overshoot() + push;
    const float pull = pushedTo.Overshoot();
    if (pull == 0 && now.Overshoot() == 0) return push;
    return now.offset - (pushedTo.offset + pull) + (movement == Movement::Elastic ? Stretch(pull, now.view) : 0);
}

void ScrollView::Push(Vector2 push) {
    const Vector2 step{Yield(0, push.x), Yield(1, push.y)};
    pushed += step;
    MoveContent(step);
}

void ScrollView::MoveContent(Vector2 step) {
    Vector2 position = content->AnchoredPosition();
    for (const int axis : {0, 1}) {
        // An axis without a step keeps its exact position, even off the grid.
        if (step[axis] != 0) position[axis] = std::round((position[axis] + step[axis]) / Grain) * Grain;
    }
    SetContentAnchoredPosition(position);
}

void ScrollView::OnInitializePotentialDrag(PointerEvent&) { StopMovement(); }

void ScrollView::OnBeginDrag(PointerEvent& event) { dragFinger = event.fingerId; }

void ScrollView::OnDrag(PointerEvent& event) {
    if (dragFinger != event.fingerId || !content) return;
    const RectTransform& frame = *Viewport();
    // The difference of two converted points turns the finger's screen movement into the
    // viewport's own units.
    Push(HitTest::ScreenToLocal(frame, event.position) - HitTest::ScreenToLocal(frame, event.position - event.delta));
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (dragFinger != event.fingerId) return;
    // Once the finger is let go, OnLateFrame no longer measures the drag, so this frame's last
    // movement has to be counted here.
    if (pushed != Vector2::Zero() && FrameTime::RealDelta() > 0) MeasureDragSpeed(FrameTime::RealDelta());
    dragFinger.reset();
    isSettling = true;
}

void ScrollView::OnScroll(PointerEvent& event) {
    if (wheelStep == 0) {
        EventSystem::Bubble(GetNode()->Parent(), &ScrollHandler::OnScroll, event);
        return;
    }
    if (IsDragging()) return;
    Vector2 notches = -event.scrollDelta;
    // Most mice have one wheel, which then serves a sideways view too.
    if (horizontal && !vertical && std::abs(notches.y) > std::abs(notches.x)) notches.x = -notches.y;
    Vector2 pastEnd;
    for (const int axis : {0, 1}) {
        if (!Scrolls(axis) || notches[axis] == 0) continue;
        // A push toward the far side lowers the offset, and so the normalised position.
        const Extent extent = ExtentAlong(axis);
        if (notches[axis] > 0 && extent.offset <= Grain) pastEnd[axis] = -1;
        if (notches[axis] < 0 && extent.offset >= extent.hidden - Grain) pastEnd[axis] = 1;
        // Only stored here; Roll spends it over the following frames.
        wheelTravel[axis] += notches[axis] * wheelStep;
    }
    if (pastEnd != Vector2::Zero()) wheelPastEnd(pastEnd);
}

void ScrollView::OnScrollbarMoved(int axis, float value) {
    if (!content) return;
    const Vector2 before = content->AnchoredPosition();
    SetNormalizedAlong(axis, value);
    // SetNormalizedAlong clears the speed, so the distance is kept for OnLateFrame to derive one
    // from.
    pushed += content->AnchoredPosition() - before;
    isMovedByBar = true;
}

void ScrollView::MeasureDragSpeed(float seconds) {
    for (const int axis : {0, 1}) {
        const float speed = pushed[axis] / seconds;
        // Listeners tell the direction by the sign, so a turn must not be averaged away.
        if (speed * velocity[axis] < 0) velocity[axis] = 0;
        // The weight follows the elapsed time, so the frame rate hardly matters: after 0.06
        // seconds the new speed counts for about 63 percent. A finger that rests before it lifts
        // lets the speed fade.
        velocity[axis] = Math::Lerp(velocity[axis], speed, 1 - std::exp(-seconds / SpeedMemorySeconds));
    }
}

void ScrollView::Roll(float seconds) {
    // A remainder below one unit is spent at once, as shares of it would never quite reach zero.
    // The speed then ends too, so no coasting follows.
    const bool isLast = wheelTravel.Magnitude() < 2 * RestingDistance;
    const Vector2 share = isLast ? wheelTravel : wheelTravel * (1 - std::exp(-seconds / WheelEaseSeconds));
    wheelTravel -= share;
    Push(share);
    velocity = isLast ? Vector2() : pushed / seconds;
}

void ScrollView::Coast(float seconds) {
    Vector2 step;
    for (const int axis : {0, 1}) {
        float& speed = velocity[axis];
        Extent extent = ExtentAlong(axis);
        const float overshoot = movement == Movement::Unrestricted ? 0 : extent.Overshoot();
        if (!Scrolls(axis)) {
            speed = 0;
        } else if (movement == Movement::Elastic && overshoot != 0) {
            float left = Math::SmoothDamp(overshoot, 0, speed, elasticity, seconds);
            if (std::abs(left) < RestingDistance && std::abs(overshoot) < 2 * RestingDistance) left = speed = 0;
            // With an overshoot of 20 of which 15 is left, the step is -5 and the offset goes from
            // -20 to -15.
            step[axis] = left - overshoot;
        } else {
            // The rate is the share of speed kept per second, hence the power: at 0.1, a speed of
            // 1000 falls to about 316 in half a second.
            speed = inertia ? speed * std::pow(decelerationRate, seconds) : 0;
            if (std::abs(speed) < RestingSpeed) speed = 0;
            step[axis] = speed * seconds;
            extent.offset -= step[axis];
            if (movement == Movement::Clamped && extent.Overshoot() != 0) {
                // Cuts the step at the end: from offset 30 a step of 50 would overshoot by 20, so
                // 30 remains.
                step[axis] -= extent.Overshoot();
                isSettling = true;
                // The speed stands for this frame, or listeners would take the last step for no movement.
                if (step[axis] == 0) speed = 0;
            }
        }
    }
    const bool wasSettling = std::exchange(isSettling, velocity != Vector2::Zero());
    if (wasSettling || step != Vector2::Zero()) MoveContent(step);
}

void ScrollView::OnLateFrame() {
    const float seconds = std::min(FrameTime::RealDelta(), FrameTime::MaxDelta);
    if (!content || seconds <= 0) return;
    const bool byBar = std::exchange(isMovedByBar, false);
    // The order sets the priority: a finger wins over the scrollbar, that over the wheel, and
    // coasting comes last.
    if (IsDragging()) {
        MeasureDragSpeed(seconds);
    } else if (byBar) {
        velocity = pushed / seconds;
    } else if (wheelTravel != Vector2::Zero()) {
        Roll(seconds);
    } else {
        Coast(seconds);
    }
    pushed = {};
    if (!content) return;

    const std::array<Vector2, 3> now{content->AnchoredPosition(), content->Size(), Viewport()->Size()};
    // Sizes are compared too, so listeners also hear when content or viewport is resized while the
    // position stays.
    if (now != std::exchange(reported, now)) {
        FollowScrollbars();
        valueChanged(NormalizedPosition());
    }
    // The bar's speed is there for the listeners just called; kept longer, it would make the
    // content coast on.
    if (byBar) velocity = {};
}

void ScrollView::FollowScrollbars() {
    for (const int axis : {0, 1}) {
        const Handle<Scrollbar>& bar = axis == 0 ? horizontalScrollbar : verticalScrollbar;
        const Extent extent = ExtentAlong(axis);
        if (!bar || extent.view <= 0) continue;
        // With a view of 100 and 300 hidden the handle takes a quarter of the bar, and an
        // overshoot of 20 shrinks it to a fifth.
        bar->SetSize((extent.view - std::abs(extent.Overshoot())) / (extent.view + extent.hidden));
        // Set without notice, or the bar would call OnScrollbarMoved and move the content again.
        bar->SetValueWithoutNotify(NormalizedAlong(axis));
    }
}

}
