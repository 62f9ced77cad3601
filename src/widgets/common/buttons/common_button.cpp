/*
 * Wraps a button, its label and its icon behind setters that skip missing parts, and builds the
 * category choice on top. A tap on a category reaches the holder, which marks that one as chosen,
 * the others as not, and then tells its own listener the index. Each category button combines a
 * lock state with an on or off mark, and both decide whether it can be tapped, so the order of
 * SetState and SetActivate matters.
 */
#include "widgets/common/buttons/common_button.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/layout/size_fitter.h"
#include "engine/ui/text.h"
#include "foundation/animation/animation_control.h"
#include "foundation/components/indexable_component.h"
#include "widgets/toolkit/graphics/ui_cache.h"
#include "widgets/toolkit/indexed/indexed_image.h"
#include "widgets/toolkit/indexed/indexed_values.h"
#include "widgets/toolkit/layout/rect_box.h"

namespace Program::View::Common {

using ::Extension::Lumo3D::IndexableComponent;
using ::Extension::Lumo3D::UI::UICache;

// CommonButton

bool CommonButton::Interactable() const { return button && button->Interactable(); }

void CommonButton::SetInteractable(bool value) {
    if (button) button->SetInteractable(value);
}

// Adds to the listeners already there and does not replace them.
void CommonButton::BindClickListener(Delegate<void()> call) {
    if (button) button->OnClick().Add(std::move(call));
}

void CommonButton::RemoveClickListener(const Delegate<void()>& call) {
    if (button) button->OnClick().Remove(call);
}

// Tells a missing label (no value) from an empty one, which the text getters of IconLabel and
// NextButton do not.
std::optional<std::string> CommonButton::Text() const {
    if (!text) return std::nullopt;
    return text->GetText();
}

void CommonButton::SetText(std::string_view value) {
    if (text) text->SetText(value);
}

// IconLabel

int IconLabel::Icon() const { return icon ? icon->Index() : 0; }

// Both pictures take the same index, while Icon() reads back from `icon` alone and gives 0 without
// it.
void IconLabel::SetIcon(int value) {
    if (icon) icon->SetIndex(value);
    if (iconLight) iconLight->SetIndex(value);
}

bool IconLabel::IconVisible() const { return icon && icon->IsActivated(); }

void IconLabel::SetIconVisible(bool value) {
    if (icon) icon->SetActive(value);
}

std::string IconLabel::Text() const { return text ? text->GetText() : std::string(); }

// Refits the label at once, since its size follows the text, but does not realign the box;
// UpdateAlignment does both.
void IconLabel::SetText(std::string_view value) {
    if (!text) return;
    text->SetText(value);
    FitText();
}

bool IconLabel::TextVisible() const { return textStatus && textStatus->IsActivated(); }

void IconLabel::SetTextVisible(bool value) {
    if (textStatus) textStatus->SetActive(value);
}

void IconLabel::FitText() {
    // Both axes, width first, as the layout pass does.
    if (textFitter) textFitter->FitNow();
}

void IconLabel::UpdateAlignment() {
    FitText();
    // Aligned after the fitting, so that the box works with the label's new size.
    if (rectBox) rectBox->UpdateAlignment();
}

// NextButton

std::string NextButton::Text() const { return text ? text->GetText() : std::string(); }

void NextButton::SetText(std::string_view value) {
    if (text) text->SetText(value);
}

bool NextButton::Fx() const { return UICache::IsUsable(fx) && fx->IsActivated(); }

// Each call with true plays the animation again, even when the effect already shows. The effect is
// activated before its animation is played.
void NextButton::SetFx(bool value) {
    if (!UICache::IsUsable(fx)) return;
    fx->SetActive(value);
    if (value && fx->Animation()) ::Extension::Lumo3D::LumoExtension::ForcePlay(fx->Animation(), true);
}

// PlayCategoryButton

void PlayCategoryButton::SetState(State value) {
    state = value;
    for (const Handle<IndexableComponent>& part : indexableStates) {
        if (part) part->SetIndex(static_cast<int>(value));
    }
    // Decided from the lock state alone, without a look at `activate`. Set the state first and the
    // selection after it, so that the chosen button ends up not tappable.
    SetInteractable(value == State::Unlocked);
}

void PlayCategoryButton::SetActivate(Activate value) {
    // A locked button ignores the call and keeps its earlier mark, so a selection made while it
    // was locked must be made again once it is unlocked.
    if (state == State::Locked) return;
    activate = value;
    // The chosen button cannot be tapped again until another one is chosen.
    SetInteractable(value != Activate::On);
    for (const Handle<IndexableComponent>& part : indexableActivates) {
        if (part) part->SetIndex(static_cast<int>(value));
    }
}

// PlayCategoryHolder

void PlayCategoryHolder::SetSelectedCategory(int value) {
    // Stored as given, without a range check: with three categories, 1 gives off, on, off, while
    // -1 turns all the unlocked ones off.
    selectedCategory = value;
    for (int i = 0; i < categories.Count(); ++i) {
        if (categories[i])
            categories[i]->SetActivate(i == value ? PlayCategoryButton::Activate::On : PlayCategoryButton::Activate::Off);
    }
}

// Does not apply the selection again; call SetSelectedCategory afterwards to restore the marks and
// what can be tapped.
void PlayCategoryHolder::SetAllState(PlayCategoryButton::State state) {
    for (const Handle<PlayCategoryButton>& category : categories) {
        if (category) category->SetState(state);
    }
}

void PlayCategoryHolder::OnCreate() {
    Base::OnCreate();
    for (int i = 0; i < categories.Count(); ++i) {
        if (!categories[i]) continue;
        // The index is captured by value, so each button reports its own place in the list. Empty
        // places still count: if place 1 is empty, the others report 0 and 2.
        categories[i]->BindClickListener({this, [this, i] {
                                              SetSelectedCategory(i);
                                              // Called after the selection has changed, so the
                                              // listener already finds the new category in place.
                                              onClickCategoryListener.CallIfSet(i);
                                          }});
    }
}

void PlayCategoryHolder::OnRelease() {
    onClickCategoryListener = nullptr;
    Base::OnRelease();
}

REGISTER_COMPONENT(CommonButton, Optional(button), Optional(text));
REGISTER_COMPONENT(IconLabelButton, iconLabel);
REGISTER_COMPONENT(IconLabel, Optional(rectBox), Optional(icon), Optional(iconLight), Optional(text),
                   Optional(textStatus), Optional(textFitter));
REGISTER_COMPONENT(NextButton, Optional(button), Optional(text), Optional(fx));
REGISTER_COMPONENT(PlayCategoryButton, state, indexableStates, activate, indexableActivates);
REGISTER_COMPONENT(PlayCategoryHolder, categories, selectedCategory);

}
