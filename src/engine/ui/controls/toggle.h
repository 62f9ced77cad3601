#pragma once

#include "engine/ui/controls/control.h"
#include "runtime/listeners.h"

namespace Engine {

class ToggleGroup;

/// A switch, a check box or, in a group, a tab.
class Toggle : public Control, public PointerClickHandler {
    COMPONENT(Toggle, Control);

public:
    bool IsOn() const { return isOn; }
    /// The only one that is on in a group stays on, unless the group allows none.
    void SetOn(bool value) { Set(value, true); }
    void SetOnWithoutNotify(bool value) { Set(value, false); }

    /// The group on its parent, unless another is bound.
    Handle<ToggleGroup> Group() const;
    void SetGroup(Handle<ToggleGroup> value);

    Listeners<void(bool)>& OnValueChanged() { return valueChanged; }

    void OnPointerClick(PointerEvent& event) override;
    void OnEnable() override;
    void OnClipApplied() override;
    void OnRelease() override { valueChanged.Clear(); }

private:
    void Set(bool value, bool notify);
    /// Also switches the others off if this one is on.
    void JoinGroup(bool notify);
    void Announce(bool notify);
    void ShowMarks();

    bool isOn = false;
    /// Shown while it is on, and while it is off.
    Handle<Node> onMark;
    Handle<Node> offMark;
    Handle<ToggleGroup> group;

    Listeners<void(bool)> valueChanged;
};

/// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
    COMPONENT(ToggleGroup, Component);

public:
    bool AllowsSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    /// Empty when none is on.
    Handle<Toggle> ActiveToggle() const;

private:
    friend class Toggle;

    bool allowSwitchOff = false;
    List<Handle<Toggle>> members;
};

}
