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
}

void DragBody::AddForce(Vector2 force) {
    if (mass <= 0) return;
    velocity = velocity + force * (Engine::FrameTime::FixedDelta / mass);
}

void DragBody::OnFrame() {
    if (velocity == Vector2()) return;
    const float delta = Engine::FrameTime::Delta();
    if (const Handle<RectTransform> rect = CachedRectTransform())
        rect->SetAnchoredPosition(rect->AnchoredPosition() + velocity * delta);
    velocity = velocity * std::max(0.0f, 1 - damping * delta);
    if (velocity.Magnitude() < 1) velocity = {};
}

REGISTER_COMPONENT(DragBody, mass, damping);

}
