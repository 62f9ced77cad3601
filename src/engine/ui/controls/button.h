#pragma once

#include "engine/ui/controls/control.h"
#include "runtime/listeners.h"

namespace Engine {

/// Gives a little under the finger, and reports a click.
class Button : public Control, public PointerClickHandler {
    COMPONENT(Button, Control);

public:
    Listeners<void()>& OnClick() { return clicked; }

    /// The share of its size that it keeps while pressed. 1 leaves its scale alone, for a button that animates itself.
    float PressScale() const { return pressScale; }
    void SetPressScale(float value) { pressScale = value; }

    void OnPointerClick(PointerEvent& event) override;
    void OnRelease() override { clicked.Clear(); }

protected:
    void ShowState(State state, bool instant) override;

private:
    float Depth() const;
    Task Give();
    Task Rebound();
    void SetSquash(float value);

    float pressScale = 0.95f;

    Listeners<void()> clicked;
    TaskHandle motion;
    /// The factor that the press has put on the node's scale, and the scale without it.
    float squash = 1;
    Vector3 restScale;
    Vector3 squashedScale;
};

}
