/*
 * Small components that turn polled input into notices, or mirror their own enabled state onto
 * other nodes. The sensors read the input afresh in OnFrame, so they react just while frames are
 * delivered to them. SwipeSensor tells the observers; TouchReactor and DetectTouch raise events of
 * their own.
 */
#include "widgets/common/touch/touch_sensors.h"

#include "core/events/observer.h"
#include "engine/input/input.h"
#include "engine/ui/hit_test.h"

namespace Program::View::Extensions {

void SwipeSensor::OnFrame() {
    if (Engine::Input::TouchCount() == 0) return;
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    const Vector2 moved = touch.deltaPosition;
    // With the default limits, a move of (120, 40) in 0.1 s counts, while (120, 150) does not, as
    // y exceeds x.
    if (moved.x >= moved.y && touch.deltaTime <= swipeThresholdTime && moved.x >= swipeThresholdDistance &&
        Core::Observer::IsOpened()) {
        Core::Observer::Notify(SwipeBack);
    }
}

bool TouchReactor::IsContainingMousePos() const {
    return Engine::HitTest::Contains(Placement(), Engine::Input::PointerPosition());
}

void TouchReactor::OnEnable() {
    Base::OnEnable();
    // Set again at each enabling, not just the first.
    once = true;
    mousePos = Engine::Input::PointerPosition();
}

void TouchReactor::OnFrame() {
    if (Engine::Input::WasPointerPressed()) {
        mousePos = Engine::Input::PointerPosition();
        DoEvent(Event::OnTouchDown, IsContainingMousePos());
    } else if (Engine::Input::WasPointerReleased()) {
        // Reads and clears the flag in one step, so later releases pass.
        if (std::exchange(once, false)) return;
        // A tap, not a drag that ended here.
        if (Engine::Input::PointerPosition() == mousePos) DoEvent(Event::OnTouchUp, IsContainingMousePos());
    }
}

void DetectTouch::OnFrame() {
    if (Engine::Input::TouchCount() > 0 && Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Began)
        DoEvent(Event::Touch);
}

void ActiveCompanion::SetAll(bool active) {
    for (const Handle<Node>& companion : companionList) {
        // Empty entries in the list are skipped.
        if (companion) companion->SetActive(active);
    }
}

void ActiveCompanion::OnEnable() {
    Base::OnEnable();
    SetAll(true);
}

void ActiveCompanion::OnDisable() {
    SetAll(false);
    Base::OnDisable();
}

REGISTER_COMPONENT(SwipeSensor, swipeThresholdDistance, swipeThresholdTime);
REGISTER_COMPONENT(TouchReactor);
REGISTER_COMPONENT(DetectTouch);
REGISTER_COMPONENT(ActiveCompanion, companionList);

}
