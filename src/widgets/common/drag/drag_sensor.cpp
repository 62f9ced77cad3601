/*
 * Turns one drag gesture into a factor for a list of lerpers, then runs that factor to one of its
 * ends. The start of the drag decides who owns the gesture: this sensor or the handlers gathered
 * from its ancestors. Its own drags add up distance in OnDrag, and the release starts Swipe as a
 * task. From then until Swipe ends, isLerpping keeps further drags out, and isEndPoint records the
 * end where the next one begins.
 */
#include "widgets/common/drag/drag_sensor.h"

#include <cmath>

#include "engine/scene/frame_time.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/common/drag/lerpers.h"

namespace Program::View::Extensions {

namespace {

/// Hands an event to each collected handler of its kind, nearest ancestor first.
template <class Handler>
void HandOn(const List<Handle<Component>>& handlers, void (Handler::*method)(Engine::PointerEvent&),
            Engine::PointerEvent& event) {
    // Walks a copy, so a handler that causes parentsHandlerList to be rebuilt does not disturb the
    // loop.
    for (const Handle<Component>& component : List<Handle<Component>>(handlers)) {
        if (auto* handler = component ? dynamic_cast<Handler*>(component.Get()) : nullptr) (handler->*method)(event);
    }
}

}

void DragSensor::Lerp(float value) {
    for (const Handle<LerperObject>& lerper : lerperList) {
        if (!lerper) return;
        lerper->Lerp(value);
    }
}

void DragSensor::CollectionHandler() {
    parentsHandlerList.Clear();
    // Starts at the parent, so the sensor never routes an event back to itself. The list is a
    // snapshot and has to be collected again after the sensor moves to another parent.
    for (Handle<Node> node = GetNode() ? GetNode()->Parent() : nullptr; node; node = node->Parent()) {
        for (const Handle<Component>& component : node->GetComponents<Component>()) {
            if (dynamic_cast<Engine::EventHandler*>(component.Get())) parentsHandlerList.Add(component);
        }
    }
}

bool DragSensor::IsFastSwipe() const {
    // Distance is counted from the end where the drag began: with maxDist 600, an open panel
    // pulled back to 480 has covered 120.
    const float covered = isEndPoint ? maxDist - currentDist : currentDist;
    return Engine::FrameTime::Now() - startTime <= fastSwipeTime && covered >= fastSwipeDist;
}

void DragSensor::OnBeginDrag(Engine::PointerEvent& event) {
    if (!interactable) return;
    const float across = layoutMode == LayoutMode::Vertical ? std::fabs(event.delta.x) : std::fabs(event.delta.y);
    const float along = layoutMode == LayoutMode::Vertical ? std::fabs(event.delta.y) : std::fabs(event.delta.x);
    // A tie stays with the sensor. The choice holds for the whole gesture, since OnDrag and
    // OnEndDrag only read routeToParent.
    if (along < across) {
        routeToParent = true;
        HandOn(parentsHandlerList, &Engine::BeginDragHandler::OnBeginDrag, event);
        return;
    }
    routeToParent = false;
    if (isDragging || isLerpping) return;
    startTime = Engine::FrameTime::Now();
    currentPoint = event.position;
    currentDist = isEndPoint ? maxDist : 0;
    isDragging = true;
    DoEvent(Event::BeginDrage);
}

void DragSensor::OnDrag(Engine::PointerEvent& event) {
    if (!interactable) return;
    if (routeToParent) return HandOn(parentsHandlerList, &Engine::DragHandler::OnDrag, event);
    if (!isDragging || isLerpping) return;
    const Vector2 moved = event.position - currentPoint;
    currentDist += layoutMode == LayoutMode::Vertical ? moved.y : moved.x;
    currentPoint = event.position;
    // With maxDist 600, a distance of 150 gives 0.25. Beyond either end the distance is cut back
    // too, so turning round takes effect at once instead of first working off the excess.
    factor = maxDist != 0 ? currentDist / maxDist : 0;
    if (factor > 1) {
        factor = 1;
        currentDist = maxDist;
    } else if (factor < 0) {
        factor = 0;
        currentDist = 0;
    }
    Lerp(factor);
}

void DragSensor::OnEndDrag(Engine::PointerEvent& event) {
    if (!interactable) return;
    if (routeToParent) return HandOn(parentsHandlerList, &Engine::EndDragHandler::OnEndDrag, event);
    if (!isDragging || isLerpping) return;
    // Set before the task is added, so that no drag event can change factor while Swipe reads it.
    isLerpping = true;
    ::Extension::Lumo3D::CoroutineTaskManager::AddTask(Swipe());
    DoEvent(Event::EndDrage);
}

Task DragSensor::Swipe() {
    // A flick always carries the panel to the other end; a slow release goes to the nearer one, an even half out.
    const bool isBack = IsFastSwipe() ? isEndPoint : factor < 0.5f;
    const float diff = isBack ? factor : 1 - factor;
    // The time shrinks with the way left: released at 0.7 with lerpTime 0.5, the remaining 0.3
    // takes 0.15 s. With no way left the loop is skipped, and with it the division by duration.
    const float duration = lerpTime * diff;
    float elapsed = 0;
    DoEvent(Event::BeginSwipe, !isBack);
    while (elapsed < duration) {
        co_await FixedStep();
        // The component can be destroyed while the task waits; after that no lerper is driven and
        // no event raised.
        if (IsDestroyed()) co_return;
        elapsed += Engine::FrameTime::FixedDelta;
        const float rate = elapsed / duration;
        Lerp(isBack ? factor - diff * rate : factor + diff * rate);
    }
    // The state is settled before EndSwipe, so its listeners already see the new end.
    isDragging = isLerpping = false;
    isEndPoint = !isBack;
    DoEvent(Event::EndSwipe, isEndPoint);
}

void DragSensor::OnCreate() {
    Base::OnCreate();
    Lerp(0);
}

void DragSensor::OnRelease() {
    RemoveEventAll();
    parentsHandlerList.Clear();
    Base::OnRelease();
}

REGISTER_COMPONENT(DragSensor, layoutMode, Optional(lerperList), maxDist, lerpTime, fastSwipeTime, fastSwipeDist,
                   interactable);

}
