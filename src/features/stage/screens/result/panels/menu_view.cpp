/*
 * Turns clicks on the two buttons into Touch_Next and Touch_Detail events and runs the menu's
 * clips. One clip brings the menu in, the other belongs to the Detail button alone.
 */
#include "features/stage/screens/result/panels/menu_view.h"

#include "engine/animation/clip_player.h"
#include "engine/ui/controls/button.h"
#include "foundation/animation/animation_control.h"

namespace Program::View::Content::StoryResult {

namespace Lumo = Extension::Lumo3D::LumoExtension;

REGISTER_COMPONENT(MenuView, buttonNext, buttonDetail, anim, animDetail);

void MenuView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(buttonNext, Event::Touch_Next);
    RaiseOnClick(buttonDetail, Event::Touch_Detail);
    Lumo::ForceStop(anim, true);
}

void MenuView::OnDestroy() {
    buttonNext = {};
    buttonDetail = {};
    anim = {};
    animDetail = {};
    Base::OnDestroy();
}

// Win, Lose_Score and Quit keep the button; only Lose_Hp hides it.
void MenuView::SetView(OutcomeType type) { buttonDetail->GetNode()->SetActive(type != OutcomeType::Lose_Hp); }

void MenuView::Play() { Lumo::ForcePlay(anim, false); }

bool MenuView::IsPlay() const { return anim && anim->IsPlaying(); }

bool MenuView::DetailInteractable() const { return buttonDetail && buttonDetail->Interactable(); }

void MenuView::PlayFadeDetail() {
    Lumo::ForcePlay(animDetail, true);
    // DetailInteractable reports false from here on, as no method of this class turns the button
    // on again.
    buttonDetail->SetInteractable(false);
}

}
