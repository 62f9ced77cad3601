/*
 * Moves a view by pointer events, from press through drag to release, and tells its listeners at
 * each stage. The press records the starting point and position, and each drag event places the
 * view from these, not from its last place. With a body in use, the drag and the release go to it
 * instead.
 */
#include "widgets/common/drag/draggable_view.h"

#include <cmath>

#include "widgets/common/drag/drag_body.h"

namespace Program::View::Common {

void DraggableView::SetBlinkInterval(float value) {
    blink = value >= 1;
    blinkInterval = blink ? value : 0;
}

void DraggableView::SetBlinkPivot(float value) { blinkPivot = std::clamp(value, 0.1f, 0.9f); }

float DraggableView::GetBlinkPos(float movement) const {
    if (movement == 0 || blinkInterval == 0) return 0;
    // Mirrored for a movement back, so that a handle steps the same way in both directions.
    if (movement < 0) return -GetBlinkPos(-movement);
    const float steps = movement / blinkInterval;
    const float whole = std::floor(steps);
    // With interval 40 and pivot 0.5, a movement of 65 is 1.625 steps and gives 80, while 55 is
    // 1.375 steps and gives 40. Exactly 60 also gives 40, as the pivot itself must be passed.
    return blinkInterval * (steps - whole > blinkPivot ? whole + 1 : whole);
}

bool DraggableView::UsesBody() const { return physics && rigid; }

void DraggableView::OnPointerDown(Engine::PointerEvent& event) {
    // A second press while the first is held must not replace the recorded start.
    if (isDown) return;
    isDown = true;
    downPos = event.position;
    orgPos = CachedRectTransform()->AnchoredPosition();
    if (UsesBody()) rigid->SetVelocity({});
    onDown();
}

void DraggableView::OnBeginDrag(Engine::PointerEvent&) {
    if (!isDown) return;
    isDrag = true;
    onDragBegin();
}

void DraggableView::OnDrag(Engine::PointerEvent& event) {
    if (!isDrag) return;
    if (UsesBody()) {
        rigid->MovePosition(event.position);
    } else {
        const Vector2 moved = event.position - downPos;
        Vector2 movement{horizontal ? moved.x : 0, vertical ? moved.y : 0};
        if (blink) movement = {GetBlinkPos(movement.x), GetBlinkPos(movement.y)};
        CachedRectTransform()->SetAnchoredPosition(orgPos + movement);
    }
    onDrag();
}

void DraggableView::OnPointerUp(Engine::PointerEvent& event) {
    if (!isDown) return;
    // The push comes from the last movement alone, so a pointer at rest on release adds none.
    // isDrag has to be read before it is cleared below.
    if (isDrag && UsesBody()) rigid->AddForce(event.delta * force);
    isDown = isDrag = false;
    onUp();
}

// Does not ask for isDrag, which OnPointerUp may already have cleared.
void DraggableView::OnEndDrag(Engine::PointerEvent&) { onDragEnd(); }

void DraggableView::OnCreate() {
    Base::OnCreate();
    // Puts the field values through the setters' limits: the default pivot of 1 becomes 0.9, and
    // an interval under 1 switches blink off.
    if (blink) {
        SetBlinkInterval(blinkInterval);
        SetBlinkPivot(blinkPivot);
    }
}

void DraggableView::OnDestroy() {
    rigid = nullptr;
    for (Event* event : {&onDown, &onUp, &onDragBegin, &onDrag, &onDragEnd}) event->Clear();
    Base::OnDestroy();
}

REGISTER_COMPONENT(DraggableView, vertical, horizontal, physics, Optional(rigid), force, blink, blinkInterval,
                   blinkPivot);

}
