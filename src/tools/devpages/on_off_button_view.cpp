/*
 * Turns clicks on single buttons into one selection for a row. A button's click reaches the group
 * through OnClicked; the group moves the selection, which switches the faces through SetIsOn, and
 * then reports the index.
 */
#include "tools/devpages/on_off_button_view.h"

#include "engine/ui/controls/button.h"

namespace Program::View::Test {

void OnOffButtonView::SetIsOn(bool value) {
    isOn = value;
    if (on) on->SetActive(value);
    if (off) off->SetActive(!value);
}

void OnOffButtonView::OnCreate() {
    BaseView::OnCreate();
    if (button) button->OnClick().Add({this, &OnOffButtonView::OnClick});
}

void OnOffButtonView::OnDestroy() {
    if (button) button->OnClick().Clear();
    BaseView::OnDestroy();
}

void OnOffButtonView::OnClick() {
    isOn = !isOn;
    DoEvent(Event::OnClicked, isOn);
}

REGISTER_COMPONENT(OnOffButtonView, button, Optional(on), Optional(off), isOn);

void OnOffButtonGroupView::SelectButton(int index) {
    if (index < 0 || !buttons.HasIndex(index) || buttons[index] == selectedButton) return;
    if (selectedButton) selectedButton->SetIsOn(false);
    // An empty slot in the row can be chosen too: the previous button has gone off by then, and
    // the group is left with no selection.
    selectedButton = buttons[index];
    if (selectedButton) selectedButton->SetIsOn(true);
}

void OnOffButtonGroupView::OnCreate() {
    BaseView::OnCreate();
    for (int index = 0; index < buttons.Count(); ++index) {
        if (!buttons[index]) continue;
        buttons[index]->BindEvent(OnOffButtonView::Event::OnClicked, {this, [this, index] {
                                      // The selection moves before the event, so a listener that
                                      // asks for SelectedButton gets the new one.
                                      SelectButton(index);
                                      DoEvent(Event::OnValueChanged, index);
                                  }});
    }
}

REGISTER_COMPONENT(OnOffButtonGroupView, Optional(buttons));

}
