#pragma once

#include "engine/input/pointer_event.h"
#include "view/base/base_view.h"

namespace Program::View::Common {

/// Raises Down for a whole tap, press and click on it, that began while it was interactable. Tutorials wait on it
/// for a touch on what they point at.
class EventDetectorOnlyDown : public BaseView,
                              public Engine::PointerClickHandler,
                              public Engine::PointerDownHandler,
                              public Engine::PointerUpHandler {
    COMPONENT(EventDetectorOnlyDown, BaseView);

public:
    enum class Event { Down = 0 };

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }

    void OnPointerClick(Engine::PointerEvent& event) override;
    void OnPointerDown(Engine::PointerEvent& event) override;
    void OnPointerUp(Engine::PointerEvent&) override {}

private:
    bool interactable = true;
    bool down = false;
};

}
