#pragma once

#include "widgets/toolkit/controls/check_button_group.h"

namespace Program::View::Extensions {

/// A check button with a notice dot. With `autoHideAlarm`, switching it on hides the dot.
class CheckButtonExt : public ::Extension::Lumo3D::UI::CheckButton {
    COMPONENT(CheckButtonExt, ::Extension::Lumo3D::UI::CheckButton);

public:
    bool AutoHideAlarm() const { return autoHideAlarm; }
    void SetAutoHideAlarm(bool value) { autoHideAlarm = value; }
    const Handle<Node>& Alarm() const { return alarm; }

    /// Starts with the dot hidden.
    void OnCreate() override;

private:
    void OnTapWithAlarm();

    bool autoHideAlarm = false;
    Handle<Node> alarm;
};

/// A radio group whose buttons may carry notice dots.
class CheckButtonGroupExt : public ::Extension::Lumo3D::UI::CheckButtonGroup {
    COMPONENT(CheckButtonGroupExt, ::Extension::Lumo3D::UI::CheckButtonGroup);

public:
    /// Nothing unless the button at the index has a dot.
    void SetAlarm(int index, bool set);
};

}
