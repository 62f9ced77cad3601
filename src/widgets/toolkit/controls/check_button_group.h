#pragma once

#include "widgets/toolkit/controls/check_button.h"

namespace Extension::Lumo3D::UI {

/// Check buttons as a radio group: one is selected, a tap selects another and raises OnValueChanged with its index.
/// It starts with none selected, whatever the buttons say; the view selects the first with SelectButton.
///
///     <CheckButtonGroup buttons="tabs/*"/>
class CheckButtonGroup : public ManagedUIComponent, public Program::View::EventTable {
    COMPONENT(CheckButtonGroup, ManagedUIComponent);

public:
    enum class Event { OnValueChanged };

    const List<Handle<CheckButton>>& Buttons() const { return buttons; }
    int GetButtonCount() const { return buttons.Count(); }
    /// Empty outside the list.
    Handle<CheckButton> GetButton(int index) const { return buttons.GetOrDefault(index); }
    const Handle<CheckButton>& SelectedButton() const { return selectedButton; }
    int SelectedButtonIndex() const { return selectedButtonIndex; }

    /// Raises nothing. An empty place in the list is selected as nothing.
    void SelectButton(int index);

    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnRelease() override;

private:
    void OnButtonClicked(int index);

    List<Handle<CheckButton>> buttons;
    Handle<CheckButton> selectedButton;
    int selectedButtonIndex = -1;
};

}
