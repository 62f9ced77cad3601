#pragma once

#include "engine/ui/controls/button.h"
#include "view/base/event_table.h"
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

/// A toggle: a tap on its button flips the state, shows `on` or `off`, and raises OnClicked with the new state. Either
/// way of changing can be barred, which is how a radio group keeps its choice.
///
///     <CheckButton button="." on="onMark" off="offMark" isOn="true"/>
class CheckButton : public ManagedUIComponent, public Program::View::EventTable {
    COMPONENT(CheckButton, ManagedUIComponent);

public:
    enum class Event { OnClicked };

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    const Handle<Button>& GetButton() const { return button; }
    bool EnableStateToOn() const { return enableStateToOn; }
    void SetEnableStateToOn(bool value) { enableStateToOn = value; }
    bool EnableStateToOff() const { return enableStateToOff; }
    void SetEnableStateToOff(bool value) { enableStateToOff = value; }
    const Handle<Node>& On() const { return on; }
    void SetOn(const Handle<Node>& value);
    const Handle<Node>& Off() const { return off; }
    void SetOff(const Handle<Node>& value);

    bool IsOn() const { return isOn; }
    /// A change that its enable flag bars is ignored. Raises nothing.
    void SetIsOn(bool value);

    /// What a tap does.
    void OnTap();

    void OnCreate() override;
    void OnDestroy() override;
    void OnRelease() override;

private:
    void Refresh();

    bool interactable = true;
    Handle<Button> button;
    Handle<Node> on;
    Handle<Node> off;
    bool isOn = false;
    bool enableStateToOn = true;
    bool enableStateToOff = true;
};

}
