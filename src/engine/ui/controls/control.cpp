#include "engine/ui/controls/control.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/hit_test.h"

namespace Engine {

REGISTER_COMPONENT(Control, interactable, Optional(targetGraphic), transition, colors);

void Control::SetInteractable(bool value) {
    interactable = value;
    Refresh();
}

bool Control::IsUsable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*GetNode());
}

Control::State Control::CurrentState() const {
    // A group that is fading in or out is locked for a moment, which must not make its controls flash grey.
    if (!interactable) return State::Disabled;
    if (!isPointerInside) return State::Normal;
    return isPointerDown ? State::Pressed : State::Highlighted;
}

Handle<Graphic> Control::TargetGraphic() const { return targetGraphic ? targetGraphic : GetComponent<Graphic>(); }

void Control::SetTargetGraphic(Handle<Graphic> value) { targetGraphic = std::move(value); }

void Control::SetColors(const ColorBlock& value) {
    colors = value;
    if (IsActiveAndEnabled()) ShowState(shownState, true);
}

void Control::OnPointerEnter(PointerEvent&) {
    isPointerInside = true;
    Refresh();
}

void Control::OnPointerExit(PointerEvent&) {
    isPointerInside = false;
    Refresh();
}

void Control::OnPointerDown(PointerEvent& event) {
    // A press taken while locked is no click, even when the lock lifts before the finger does: a popup easing in
    // would otherwise hear the second of a double tap that opened it on its dim, and close at once.
    if (!IsUsable()) {
        event.canClick = false;
        return;
    }
    isPointerInside = isPointerDown = true;
    Refresh();
}

void Control::OnPointerUp(PointerEvent&) {
    isPointerInside = isPointerDown = false;
    Refresh();
}

void Control::OnCreate() {
    HitTest::MakeTouchable(*GetNode());
    if (targetGraphic) targetGraphic->SetRaycastTarget(true);
}

void Control::OnEnable() { ShowState(shownState = CurrentState(), true); }

void Control::OnDisable() {
    isPointerInside = isPointerDown = false;
    ShowState(shownState = State::Normal, true);
}

void Control::Refresh() {
    if (IsActiveAndEnabled() && shownState != CurrentState()) ShowState(shownState = CurrentState(), false);
}

Color Control::TintFor(State state) const {
    const Color tints[] = {colors.normal, colors.highlighted, colors.pressed, colors.disabled};
    return tints[static_cast<int>(state)] * colors.multiplier;
}

void Control::ShowState(State state, bool instant) {
    if (transition != Transition::ColorTint) return;
    if (const Handle<Graphic> target = TargetGraphic()) {
        target->CrossFadeColor(TintFor(state), instant ? 0 : colors.fadeDuration);
    }
}

}
