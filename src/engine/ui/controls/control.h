#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace Engine {

class Graphic;

/// The tints of a control's graphic in each state.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted = Color::White();
    Color pressed{0.88f, 0.86f, 0.92f};
    Color disabled{0.68f, 0.67f, 0.74f};
    float multiplier = 1;
    float fadeDuration = 0.08f;

    STRUCT_FIELDS(normal, highlighted, pressed, disabled, multiplier, fadeDuration);
};

/// The base of what the player operates. It catches touches in its rectangle and on its target graphic, and tints
/// that graphic to match its state. A subclass that overrides a hook calls its base's too.
class Control : public Component,
                public PointerEnterHandler,
                public PointerExitHandler,
                public PointerDownHandler,
                public PointerUpHandler {
    COMPONENT(Control, Component);

public:
    /// Highlighted is a finger that came from elsewhere.
    enum class State { Normal, Highlighted, Pressed, Disabled };
    enum class Transition { None, ColorTint };

    /// Its own flag. A control that is not interactable still catches touches, and a press that it caught so ends
    /// without a click.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// Whether it answers now: active, enabled and interactable, and so are the canvas groups around it.
    bool IsUsable() const;
    State CurrentState() const;
    bool IsPressed() const { return CurrentState() == State::Pressed; }

    /// The graphic on its own node, unless another is bound.
    Handle<Graphic> TargetGraphic() const;
    void SetTargetGraphic(Handle<Graphic> value);
    Transition GetTransition() const { return transition; }
    void SetTransition(Transition value) { transition = value; }
    const ColorBlock& Colors() const { return colors; }
    void SetColors(const ColorBlock& value);

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClipApplied() override { Refresh(); }

protected:
    virtual void ShowState(State state, bool instant);
    /// With the multiplier.
    Color TintFor(State state) const;

private:
    void Refresh();

    bool interactable = true;
    Handle<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    State shownState = State::Normal;
    bool isPointerInside = false;
    bool isPointerDown = false;
};

}
