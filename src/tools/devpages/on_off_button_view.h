#pragma once

#include "view/base/base_view.h"

namespace Engine {
class Button;
}

namespace Program::View::Test {

/// A button that shows one of two faces. A click flips the flag and reports it, leaving the faces to the owner.
class OnOffButtonView : public BaseView {
    COMPONENT(OnOffButtonView, BaseView);

public:
    enum class Event { OnClicked = 0 };

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnClick();

    Handle<Engine::Button> button;
    Handle<Engine::Node> on, off;
    bool isOn = false;
};

/// A row of on/off buttons of which at most one is on: the index of the button that is on is the group's value.
class OnOffButtonGroupView : public BaseView {
    COMPONENT(OnOffButtonGroupView, BaseView);

public:
    /// The index of the clicked button, even when it was already on.
    enum class Event { OnValueChanged = 0 };

    Handle<OnOffButtonView> SelectedButton() const { return selectedButton; }
    /// Turns the button at the index on and the one before it off. An index outside the row changes nothing, and no
    /// event is raised.
    void SelectButton(int index);

    void OnCreate() override;

private:
    List<Handle<OnOffButtonView>> buttons;
    Handle<OnOffButtonView> selectedButton;
};

}
