/*
 * Lets a press arm a flag only while interactable, and lets the click that follows use it up and
 * raise the event.
 */
#include "widgets/common/drag/event_detector_only_down.h"

namespace Program::View::Common {

void EventDetectorOnlyDown::OnPointerDown(Engine::PointerEvent&) {
    if (interactable) down = true;
}

void EventDetectorOnlyDown::OnPointerClick(Engine::PointerEvent&) {
    if (!interactable || !down) return;
    down = false;
    DoEvent(Event::Down);
}

REGISTER_COMPONENT(EventDetectorOnlyDown, interactable);

}
