#pragma once

#include "view/base/base_view.h"

namespace Program::View::Extensions {

/// A quick flick to the right anywhere on the screen says "swipe.back" to the observers.
class SwipeSensor : public ::Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(SwipeSensor, ::Extension::Lumo3D::UI::ManagedUIComponent);

public:
    static constexpr const char* SwipeBack = "swipe.back";

    void OnFrame() override;

private:
    /// Within one frame: at least this far to the right, and no slower than the time.
    float swipeThresholdDistance = 100;
    float swipeThresholdTime = 0.2f;
};

/// Reports the pointer's presses and taps, with whether they fall inside its rectangle. The first release after it
/// appears is not reported, since its press came before.
class TouchReactor : public BaseView {
    COMPONENT(TouchReactor, BaseView);

public:
    enum class Event { OnTouchDown = 0, OnTouchUp = 1 };

    bool IsContainingMousePos() const;

    void OnEnable() override;
    void OnFrame() override;

private:
    bool once = false;
    Vector2 mousePos;
};

/// Raises Touch when a first finger lands.
class DetectTouch : public BaseView {
    COMPONENT(DetectTouch, BaseView);

public:
    enum class Event { Touch = 0 };

    void OnFrame() override;
};

/// Switches other nodes on and off together with its own.
class ActiveCompanion : public ::Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(ActiveCompanion, ::Extension::Lumo3D::UI::ManagedUIComponent);

public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetAll(bool active);

    List<Handle<Node>> companionList;
};

}
