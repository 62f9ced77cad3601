/*
 * A step moves the first element along the path, sets all the others behind it at even spacing,
 * then takes elements that have run too far and joins them to the opposite end of the chain. The
 * running order lives in orderList, apart from the designed order in transforms. No travelled
 * distance is stored: the first element's anchored position carries the motion from frame to
 * frame, so moving that element from outside moves the whole chain.
 */
#include "widgets/toolkit/scroll/looped_scroll_animator.h"

#include "foundation/math/angle.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(LoopedScrollAnimator, transforms, size, padd, speed, start, end, isPlaying);

namespace {

float AngleOf(Vector2 direction) { return Angle::ToPositiveAngle(Angle::DirToAngle(direction)); }

}

Vector2 LoopedScrollAnimator::Step() const {
    // The spacing is the length of size plus gap, as a diagonal would need.
    return (end - start).Normalized() * (size + padd).Magnitude();
}

void LoopedScrollAnimator::OnCreate() {
    // An order already set up by an earlier call is kept.
    if (!setupOrderList) ResetOrderList();
}

void LoopedScrollAnimator::ResetOrderList() {
    setupOrderList = true;
    orderList->Clear();
    for (const Handle<RectTransform>& transform : transforms) orderList->AddLast(transform);
}

void LoopedScrollAnimator::ResetPositions() {
    const Vector2 step = Step();
    for (int i = 0; i < transforms.Count(); ++i) {
        // An empty entry still uses up its index, which leaves a gap of one step.
        if (transforms[i]) transforms[i]->SetAnchoredPosition(start + step * static_cast<float>(i));
    }
    ResetOrderList();
}

void LoopedScrollAnimator::UpdatePositions() {
    if (!setupOrderList) ResetOrderList();
    if (orderList->Count() == 0) return;
    const Vector2 path = end - start;
    const Vector2 dir = path.Normalized();
    const Vector2 step = Step();

    // The chain stays whole behind its first element.
    Ref<Chain::Node> first = orderList->First();
    // Speed counts in path lengths, so 0.1 on a path of 1080 moves 108 units a second.
    Vector2 p = (first->Value() ? first->Value()->AnchoredPosition() : Vector2()) + path * (speed * FrameTime::Delta());
    for (const Handle<RectTransform>& transform : *orderList) {
        if (transform) transform->SetAnchoredPosition(p);
        p += step;
    }

    // The chain's leading end, and the side of the path's far end beyond which an element is recycled.
    const bool forward = (start.SqrMagnitude() < end.SqrMagnitude()) != (speed > 0);
    const Vector2 reference = forward ? end : start;
    const float angle = AngleOf(dir);
    const float from = Angle::ToPositiveAngle(forward ? angle + 90 : angle - 90);
    const float to = Angle::ToPositiveAngle(forward ? angle - 90 : angle + 90);
    const Ref<Chain::Node> back = forward ? orderList->Last() : orderList->First();
    Vector2 backPosition = back->Value() ? back->Value()->AnchoredPosition() : Vector2();
    // A lone element has no other end to join, so it is moved but not recycled.
    if (orderList->Count() < 2) return;

    Ref<Chain::Node> node = forward ? orderList->First() : orderList->Last();
    // The walk ends at the element that was at the back when it began, so those joined on behind
    // it are not visited again.
    while (node && node != back) {
        // Read before the node can be removed, so that the walk does not rely on a removed node's
        // links.
        Ref<Chain::Node> next = forward ? node->Next() : node->Previous();
        const Handle<RectTransform> transform = node->Value();
        const Vector2 v = (transform ? transform->AnchoredPosition() : Vector2()) - reference;
        // The angles limit the test to one half of the plane as seen from the reference point, and
        // the squared lengths compare distances without a root. On a path of 1080, an element 1090
        // away on that side is moved and one at exactly 1080 is not.
        if (Angle::ContainsAngle(from, to, AngleOf(v)) && v.SqrMagnitude() > path.SqrMagnitude()) {
            orderList->Remove(node);
            // Several elements recycled in one pass line up one step apart: from 500 with a step
            // of 240 they land at 740 and 980.
            backPosition = forward ? backPosition + step : backPosition - step;
            if (transform) transform->SetAnchoredPosition(backPosition);
            forward ? orderList->AddLast(transform) : orderList->AddFirst(transform);
        }
        node = std::move(next);
    }
}

}
