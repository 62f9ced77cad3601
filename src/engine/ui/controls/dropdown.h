#pragma once

#include "engine/ui/controls/control.h"
#include "runtime/listeners.h"

namespace Engine {

class Text;
class Toggle;

/// Shows the chosen one of several texts, and opens a list of them all on a click.
///
/// `listTemplate` is an inactive child that holds one Toggle with a Text in it, the first child of the list's content.
/// Each opening makes a new copy of it, in which the options follow that toggle from the top down.
class Dropdown : public Control, public PointerClickHandler, public FocusHandler {
    COMPONENT(Dropdown, Control);

public:
    const List<std::string>& Options() const { return options; }
    void SetOptions(List<std::string> texts);

    /// The index of the chosen option.
    int Value() const { return value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    Listeners<void(int)>& OnValueChanged() { return valueChanged; }

    bool IsOpen() const { return bool(openList); }
    void Show();
    void Hide();

    void OnPointerClick(PointerEvent& event) override;
    void OnTyping() override;
    void OnFocusLost() override { Hide(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnRelease() override { valueChanged.Clear(); }

private:
    void FillList();
    void KeepListOnScreen();
    void Choose(int index);

    Handle<Text> caption;
    Handle<Node> listTemplate;
    List<std::string> options;
    int value = 0;

    Listeners<void(int)> valueChanged;
    Handle<Node> openList;
    /// Takes the touches beside the open list, which reach this control as a click.
    Handle<Node> blocker;
};

}
