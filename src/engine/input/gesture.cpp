/*
 * Keeps the state of one finger in a single event that is handed to each handler in turn, so what
 * a handler changes in it affects later steps. Press chooses the targets for click, drag and
 * press; Move updates the hover and may start the drag; Release clicks if it may and then cleans
 * up through Cancel.
 */
#include "engine/input/gesture.h"

#include "engine/input/event_system.h"
#include "engine/render/screen.h"

namespace Engine {

namespace {

Handle<Node> ForemostAt(Vector2 point) { return EventSystem::HitsAt(point).GetOrDefault(0); }

}

void Gesture::Press(const Touch& touch) {
    event = {.fingerId = touch.fingerId,
             .position = touch.position,
             .pressPosition = touch.position,
             .clickCount = touch.tapCount,
             .canClick = true};
    const Handle<Node> hit = event.pressHit = ForemostAt(touch.position);

    const Handle<Component> focused = EventSystem::Focused();
    // The focus is lost before the press is delivered, unless the press lands within the focused
    // component's node.
    if (focused && !(hit && hit->IsChildOf(focused->GetNode()))) EventSystem::SetFocused(nullptr);

    Hover(hit);
    clickTarget = EventSystem::FindHandler<PointerClickHandler>(hit);
    event.dragged = EventSystem::FindHandler<DragHandler>(hit);
    event.pressed = EventSystem::FindHandler<PointerDownHandler>(hit);
    // Without a down handler, the click target takes the press, and failing that the nearest up
    // handler.
    if (!event.pressed) event.pressed = clickTarget ? clickTarget : EventSystem::FindHandler<PointerUpHandler>(hit);
    // What takes the press keeps the click from the elements around it.
    if (event.pressed && clickTarget && !clickTarget->IsChildOf(event.pressed)) clickTarget = nullptr;

    EventSystem::Deliver(event.pressed, &PointerDownHandler::OnPointerDown, event);
    EventSystem::Deliver(event.dragged, &PotentialDragHandler::OnInitializePotentialDrag, event);
}

void Gesture::Move(const Touch& touch) {
    event.delta = touch.position - event.position;
    event.position = touch.position;
    // A resting finger raises nothing, even if elements move beneath it; Release checks the hover
    // again.
    if (event.delta == Vector2::Zero()) return;
    Hover(ForemostAt(event.position));
    if (!event.dragged) return;

    // On a screen twice the design width the threshold is 32. It is measured from the press, so
    // slow movement adds up.
    const float threshold = EventSystem::DragThreshold * Screen::Width() / Screen::DesignWidth;
    const bool isFarEnough = Vector2::Distance(event.position, event.pressPosition) >= threshold;
    if (!event.isDragging && (isFarEnough || !event.useDragThreshold)) BeginDrag();
    if (event.isDragging) EventSystem::Deliver(event.dragged, &DragHandler::OnDrag, event);
}

void Gesture::BeginDrag() {
    EventSystem::Deliver(event.dragged, &BeginDragHandler::OnBeginDrag, event);
    event.isDragging = true;
    // When another node drags, the press is given up: a button in a scrolling list gets its
    // pointer up now and no click later.
    if (event.pressed == event.dragged) return;
    event.canClick = false;
    EndPress();
}

void Gesture::EndPress() {
    EventSystem::Deliver(event.pressed, &PointerUpHandler::OnPointerUp, event);
    // Cleared so that Cancel, which Release also runs, does not deliver a second pointer up.
    event.pressed = nullptr;
}

bool Gesture::IsOverClickTarget(const Handle<Node>& hit) const {
    return clickTarget && EventSystem::FindHandler<PointerClickHandler>(hit) == clickTarget;
}

void Gesture::Release() {
    Hover(ForemostAt(event.position));
    // Taken before EndPress, whose handlers may change what lies under the finger.
    const bool wasOver = IsOverClickTarget(event.hit);
    EndPress();
    // A button that shrank under the finger is back at its full size now, so a press on its very edge counts too.
    if (event.canClick && (wasOver || IsOverClickTarget(ForemostAt(event.position)))) {
        EventSystem::Deliver(clickTarget, &PointerClickHandler::OnPointerClick, event);
    }
    Cancel();
}

void Gesture::Cancel() {
    event.canClick = false;
    EndPress();
    if (event.isDragging) EventSystem::Deliver(event.dragged, &EndDragHandler::OnEndDrag, event);
    Hover(nullptr);
}

void Gesture::Hover(const Handle<Node>& hit) {
    if (event.hit == hit) return;
    event.hit = hit;
    std::vector<Handle<Node>> chain;
    for (Handle<Node> node = hit; node; node = node->Parent()) chain.push_back(node);
    // Only the difference is reported: moving between two children of one parent exits the first
    // and enters the second, and the parent hears nothing.
    const std::vector<Handle<Node>> before = std::exchange(hovered, chain);
    for (const Handle<Node>& node : before) {
        if (std::ranges::count(chain, node) == 0) EventSystem::Deliver(node, &PointerExitHandler::OnPointerExit, event);
    }
    for (const Handle<Node>& node : chain) {
        if (std::ranges::count(before, node) > 0) continue;
        EventSystem::Deliver(node, &PointerEnterHandler::OnPointerEnter, event);
    }
}

}
