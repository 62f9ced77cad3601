#include "widgets/common/buttons/check_button_ext.h"

#include "engine/ui/controls/button.h"

namespace Program::View::Extensions {

void CheckButtonExt::OnCreate() {
    // In place of the plain button's wiring, so that the dot hears the tap after the state has changed.
    if (GetButton()) GetButton()->OnClick().Add({this, &CheckButtonExt::OnTapWithAlarm});
    if (alarm) alarm->SetActive(false);
    SetOn(On());
}

void CheckButtonExt::OnTapWithAlarm() {
    OnTap();
    if (IsOn() && autoHideAlarm && alarm && alarm->IsActiveSelf()) alarm->SetActive(false);
}

void CheckButtonGroupExt::SetAlarm(int index, bool set) {
    const auto button = GetButton(index).As<CheckButtonExt>();
    if (button && button->Alarm()) button->Alarm()->SetActive(set);
}

REGISTER_COMPONENT(CheckButtonExt, autoHideAlarm, Optional(alarm));
REGISTER_COMPONENT(CheckButtonGroupExt);

}
