/*
 * Turns clicks on difficulty buttons into Touch events and keeps one button of a group looking
 * selected. A click runs from the engine button through DifficultButtonView::OnClick to the
 * handler the group bound in its OnCreate, which selects the button if it is unlocked and then
 * passes its index on. The position in `buttons` doubles as the difficulty value, so the order of
 * that list matters.
 */
#include "widgets/common/content/difficult_button_view.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/mesh_effect.h"

namespace Program::View::Content::Common {

void DifficultButtonView::OnCreate() {
    Base::OnCreate();
    if (button) button->OnClick().Add({this, &DifficultButtonView::OnClick});
}

void DifficultButtonView::OnClick() {
    // A button that is not interactable drops the click here, so the group hears nothing; a locked
    // one still sends it.
    if (interactable) DoEvent(Event::Touch);
}

void DifficultButtonView::SetView(bool isOn) {
    if (outline) outline->SetEnabled(isOn);
    if (shadow) shadow->SetEnabled(isOn);
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}

void DifficultButtonView::SetLock(bool isLock) {
    // This only records the lock; the group reads it through Setable before it selects.
    setable = !isLock;
    if (lockObject) lockObject->SetActive(isLock);
}

void DifficultButtonView::OnDestroy() {
    if (button) button->OnClick().Clear();
    button = nullptr;
    outline = nullptr;
    shadow = nullptr;
    lockObject = on = off = nullptr;
    Base::OnDestroy();
}

REGISTER_COMPONENT(DifficultButtonView, button, Optional(outline), Optional(shadow), Optional(lockObject), Optional(on),
                   Optional(off), interactable, setable);

void DifficultButtonGroupView::OnCreate() {
    Base::OnCreate();
    for (int i = 0; i < buttons.Count(); ++i) {
        if (!buttons[i]) continue;
        buttons[i]->BindEvent(DifficultButtonView::Event::Touch, {this, [this, i] {
                                  // Selecting comes first, so a listener to the group's event
                                  // finds the new look in place.
                                  if (buttons[i] && buttons[i]->Setable()) SelectButton(static_cast<DifficultType>(i));
                                  DoEvent(Event::Touch, i);
                              }});
    }
}

void DifficultButtonGroupView::SelectButton(DifficultType difficult) {
    const int selected = static_cast<int>(difficult);
    // A value outside the list keeps the present selection instead of switching all buttons off.
    if (selected < 0 || selected >= buttons.Count()) return;
    for (int i = 0; i < buttons.Count(); ++i) {
        if (buttons[i]) buttons[i]->SetView(i == selected);
    }
}

void DifficultButtonGroupView::SetLocks(int accessibleDifficult) {
    for (int i = 0; i < buttons.Count(); ++i) {
        // With 1 as the highest accessible difficulty, buttons 0 and 1 open and 2 onwards lock; a
        // negative value locks them all.
        if (buttons[i]) buttons[i]->SetLock(i > accessibleDifficult);
    }
}

void DifficultButtonGroupView::SetLock(int index, bool isLock) {
    if (index < 0 || index >= buttons.Count() || !buttons[index]) return;
    buttons[index]->SetLock(isLock);
}

void DifficultButtonGroupView::OnDestroy() {
    RemoveEvent(Event::Touch);
    buttons.Clear();
    Base::OnDestroy();
}

REGISTER_COMPONENT(DifficultButtonGroupView, buttons);

}
