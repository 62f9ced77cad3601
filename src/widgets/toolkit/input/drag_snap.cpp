/*
 * Records where a drag began and its recent samples, and turns them on release into a page step
 * for the end listeners. A flick is tried first; only if that fails does the distance from the
 * start decide. A move or release without a preceding begin is ignored.
 */
#include "widgets/toolkit/input/drag_snap.h"

#include "foundation/screen/screen_area.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(DragSnap, Optional(targetRect), fastSwipeThresholdTime, fastSwipeThresholdDistance, direction);

float DragSnap::ToPosition(Vector2 position) const {
    switch (direction) {
        case DirectionEnum::Vertical: return position.y;
        case DirectionEnum::Horizontal: return position.x;
    }
    return 0;
}

void DragSnap::Resize() {
    if (!targetRect) return;
    const Vector2 screen = LumoExtension::ScreenSize();
    const int axis = direction == DirectionEnum::Horizontal ? 0 : 1;
    itemSize = targetRect->Size()[axis];
    screenRatio = itemSize / screen[axis];
    ListenerUtility::Calls(onResizeListeners);
}

void DragSnap::Prune(float now) {
    for (auto node = timeSlice.First(); node;) {
        // The next node is read first because Remove takes the current one out of the list.
        const auto next = node->Next();
        if (now - node->Value().time >= fastSwipeThresholdTime) timeSlice.Remove(node);
        node = next;
    }
}

void DragSnap::OnBeginDrag(PointerEvent& event) {
    pressed = true;
    const float now = FrameTime::RealNow();
    const float position = ToPosition(event.position);
    timeSlice.Clear();
    if (IsAvailableFastSwipe()) timeSlice.AddLast({now, position});
    startPos = position;
    ListenerUtility::Calls(onStartDragListeners);
}

void DragSnap::OnDrag(PointerEvent& event) {
    if (!pressed) return;
    const float now = FrameTime::RealNow();
    if (IsAvailableFastSwipe()) {
        timeSlice.AddLast({now, ToPosition(event.position)});
        Prune(now);
    }
    ListenerUtility::Calls(onDraggingListeners);
}

void DragSnap::OnEndDrag(PointerEvent& event) {
    if (!pressed) return;
    pressed = false;
    const float now = FrameTime::RealNow();
    const float position = ToPosition(event.position);
    int result = 0;
    bool isFlick = false;
    if (IsAvailableFastSwipe()) {
        // Pruning again drops samples that aged while the finger rested, so a long enough pause
        // before release is no flick. With 0.2 s and 100 pixels, samples at 0 s (0) and 0.15 s
        // (80) and a release at 0.25 s (200) leave only the second: 120 gives -1.
        Prune(now);
        if (const auto oldest = timeSlice.First()) {
            const float distance = position - oldest->Value().position;
            if (std::abs(distance) >= fastSwipeThresholdDistance) {
                result = distance > 0 ? -1 : 1;
                isFlick = true;
            }
        }
    }
    if (!isFlick) {
        const float distance = position - startPos;
        // A page of 500 on a screen of 1000 has a ratio of 0.5, so the drag must pass 500 pixels;
        // exactly 500 gives 0.
        if (itemSize * 0.5f < std::abs(distance) * screenRatio) result = distance > 0 ? -1 : 1;
    }
    ListenerUtility::Calls(onEndDragListeners, result);
}

void DragSnap::OnRelease() {
    ClearStartDragListeners();
    ClearDraggingListeners();
    ClearEndDragListeners();
    ClearResizeListener();
    Base::OnRelease();
}

}
