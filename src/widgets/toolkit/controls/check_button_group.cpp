/*
 * Binds each button's click to its index and keeps the previous choice until another replaces it.
 * A tapped button has already turned itself on when its event arrives, so SelectButton mainly
 * turns the old one off.
 */
#include "widgets/toolkit/controls/check_button_group.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(CheckButtonGroup, Optional(buttons));

void CheckButtonGroup::SelectButton(int index) {
    if (index < 0 || index >= buttons.Count()) return;
    const Handle<CheckButton>& button = buttons[index];
    if (button == selectedButton) return;
    if (selectedButton) {
        // The selected button is barred from turning off, so the bar is lifted for this one change
        // and then restored.
        selectedButton->SetEnableStateToOff(true);
        selectedButton->SetIsOn(false);
        selectedButton->SetEnableStateToOff(false);
    }
    selectedButton = button;
    selectedButtonIndex = index;
    if (button) button->SetIsOn(true);
}

void CheckButtonGroup::OnButtonClicked(int index) {
    if (index == selectedButtonIndex) return;
    SelectButton(index);
    // Raised after the selection has moved, so a listener reads the new button and index.
    DoEvent(Event::OnValueChanged, index);
}

void CheckButtonGroup::OnFirstFrame() {
    for (int i = 0; i < buttons.Count(); ++i) {
        const Handle<CheckButton>& button = buttons[i];
        if (!button) continue;
        button->SetEnableStateToOff(false);
        button->BindEvent(CheckButton::Event::OnClicked, {this, [this, i] { OnButtonClicked(i); }});
    }
}

void CheckButtonGroup::OnDestroy() {
    buttons.Clear();
    selectedButton = {};
    RemoveEvent(Event::OnValueChanged);
}

void CheckButtonGroup::OnRelease() {
    RemoveEventAll();
    Base::OnRelease();
}

}
