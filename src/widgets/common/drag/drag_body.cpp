/*
 * Moves a view in two ways that share one velocity: placing it under a point clears the velocity,
 * a push adds to it, and OnFrame spends it. Either move can end in KeepInParent, which also clears
 * the velocity on a blocked axis. Zero velocity means rest.
 */
#include "widgets/common/drag/drag_body.h"

#include "engine/scene/frame_time.h"
#include "engine/ui/hit_test.h"

namespace Program::View::Common {

void DragBody::MovePosition(Vector2 screenPoint) {
    velocity = {};
    const Handle<RectTransform> rect = CachedRectTransform();
    if (!rect) return;
    const Handle<Node> parent = rect->GetNode()->Parent();
    const Handle<RectTransform> parentRect = parent ? parent->GetTransform() : nullptr;
    if (!parentRect) return;
    const Vector2 local = Engine::HitTest::ScreenToLocal(*parentRect, screenPoint);
    const Vector3 position = rect->LocalPosition();
    rect->SetLocalPosition({local.x, local.y, position.z});
    if (keepInParent) KeepInParent(*rect);
}

void DragBody::KeepInParent(RectTransform& rect) {
    const Handle<Node> parent = rect.GetNode()->Parent();
    const Handle<RectTransform> area = parent ? parent->GetTransform() : nullptr;
    if (!area) return;
    // In the parent's space: this rectangle's edges against the parent's.
    const Vector3 at = rect.LocalPosition();
    const Vector2 size = rect.Size(), pivot = rect.Pivot();
    const Vector2 low = area->Size() * -area->Pivot(), high = low + area->Size();
    Vector3 moved = at;
    for (int axis = 0; axis < 2; ++axis) {
        // With a parent reaching from -200 to 200 and a view 100 wide with pivot 0.5, the pivot
        // may lie from -150 to 150.
        const float least = low[axis] + size[axis] * pivot[axis];
        const float most = high[axis] - size[axis] * (1 - pivot[axis]);
        // A view larger than its parent leaves no range to clamp to, so this axis stays as it is.
        if (least > most) continue;
        const float kept = std::clamp(at[axis], least, most);
        if (kept != at[axis]) velocity[axis] = 0;
        (axis == 0 ? moved.x : moved.y) = kept;
    }
    if (moved != at) rect.SetLocalPosition(moved);
}

void DragBody::AddForce(Vector2 force) {
    if (mass <= 0) return;
    velocity = velocity + force * (Engine::FrameTime::FixedDelta / mass);
}

void DragBody::OnFrame() {
    if (velocity == Vector2()) return;
    const float delta = Engine::FrameTime::Delta();
    if (const Handle<RectTransform> rect = CachedRectTransform()) {
        rect->SetAnchoredPosition(rect->AnchoredPosition() + velocity * delta);
        if (keepInParent) KeepInParent(*rect);
    }
    // With damping 4, a frame longer than 0.25 s would turn the factor negative and reverse the
    // glide, hence the floor at 0.
    velocity = velocity * std::max(0.0f, 1 - damping * delta);
    // Shrinking by a share fades out slowly; this cut brings the exact zero that the early return
    // tests for.
    if (velocity.Magnitude() < 1) velocity = {};
}

REGISTER_COMPONENT(DragBody, mass, damping, keepInParent);

}
