/*
 * Routes a button tap through SetIsOn, where the enable flags may refuse the change, and then
 * shows the node that fits the state. Only a tap raises OnClicked; a change by code is silent.
 */
#include "widgets/toolkit/controls/check_button.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(CheckButton, interactable, Optional(button), Optional(on), Optional(off), isOn, enableStateToOn,
                   enableStateToOff);

void CheckButton::SetOn(const Handle<Node>& value) {
    on = value;
    Refresh();
}

void CheckButton::SetOff(const Handle<Node>& value) {
    off = value;
    Refresh();
}

void CheckButton::SetIsOn(bool value) {
    if (value ? !enableStateToOn : !enableStateToOff) return;
    isOn = value;
    Refresh();
}

void CheckButton::Refresh() {
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}

void CheckButton::OnTap() {
    if (!interactable) return;
    const bool was = isOn;
    SetIsOn(!isOn);
    // A barred flip leaves isOn as it was, so listeners hear of real changes only.
    if (isOn != was) DoEvent(Event::OnClicked, isOn);
}

void CheckButton::OnCreate() {
    if (button) button->OnClick().Add({this, &CheckButton::OnTap});
    Refresh();
}

void CheckButton::OnDestroy() {
    RemoveEvent(Event::OnClicked);
    // Removes every click listener of the button, not just OnTap.
    if (button) button->OnClick().Clear();
    button = {};
    on = {};
    off = {};
}

void CheckButton::OnRelease() {
    RemoveEventAll();
    Base::OnRelease();
}

}
