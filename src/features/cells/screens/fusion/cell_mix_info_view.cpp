/*
 * Passes cost, discount and gauge values on to the panel's child views and raises their events as
 * its own. Selection runs through a fade task that moves the mask's alpha and the gauge text's
 * alpha in opposite directions and decides when the group takes touches again. No two fades
 * overlap, since a new one first removes the one held in `fade`.
 */
#include "features/cells/screens/fusion/cell_mix_info_view.h"

#include <algorithm>

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/animator.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "view/numbers/number_box_nuvo.h"
#include "widgets/common/buff/buff_views.h"

namespace Program::View::Content::CellMix {

using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(CellMixInfoView, group, Optional(anim), guideButton, energyView, fx_Mask, Optional(label),
                   Optional(costBox), Optional(buffView));

void CellMixInfoView::OnCreate() {
    BaseView::OnCreate();
    guideButton->OnClick().Add({this, [this] {
                                    BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                    DoEvent(Event::Touch_Guide);
                                }});
    energyView->BindEvent(MixEnergyView::Event::Touch_Mix, {this, [this] { DoEvent(Event::Touch_Mix); }});
    energyView->BindEvent(MixEnergyView::Event::Action_Absorb, {this, [this] { DoEvent(Event::Action_Absorb); }});
    energyView->BindEvent(MixEnergyView::Event::Action_Compose, {this, [this] { DoEvent(Event::Action_Compose); }});
}

void CellMixInfoView::OnDestroy() {
    // The fade uses group and fx_Mask without testing them, so it has to be stopped before they
    // are set to null.
    CoroutineTaskManager::RemoveTask(fade);
    if (guideButton) guideButton->OnClick().Clear();
    group = nullptr;
    anim = nullptr;
    guideButton = nullptr;
    energyView = nullptr;
    fx_Mask = nullptr;
    label = nullptr;
    costBox = nullptr;
    buffView = nullptr;
    BaseView::OnDestroy();
}

void CellMixInfoView::SetIsSelected(bool value) {
    if (anim) anim->SetBool("Select", value);
    selected = value;
    PlayFade(value);
}

void CellMixInfoView::SetCurrentGauge(float value) {
    if (energyView) energyView->SetCurrentGauge(value);
}

void CellMixInfoView::SetEnergyInteractable(bool value) {
    if (energyView) energyView->SetInteractable(value);
}

void CellMixInfoView::SetActiveCostBox(bool value) {
    if (label) label->SetActive(!value);
    if (costBox) costBox->GetNode()->SetActive(value);
    // SetActiveDiscount(true) only records the flag; the discount view is switched on here, at the
    // next call, and its animation plays again each time.
    if (activeDiscount && buffView) {
        buffView->GetNode()->SetActive(true);
        buffView->PlayAnim(true);
    }
}

void CellMixInfoView::SetActiveDiscount(bool value) {
    if (activeDiscount == value) return;
    activeDiscount = value;
    if (!value && buffView) buffView->GetNode()->SetActive(false);
}

void CellMixInfoView::SetCost(int value) {
    if (!costBox) return;
    costBox->SetSelectedSign(-1);
    // Negative costs are raised to 0 before the cast, which would otherwise make a huge number of
    // them.
    costBox->SetValue(static_cast<uint32_t>(std::max(value, 0)));
}

void CellMixInfoView::Initialize() {
    // Goes to the unselected look at once, without a fade. A running fade has to go first, or it
    // would write its own alphas over the ones set here.
    CoroutineTaskManager::RemoveTask(fade);
    group->SetAlpha(1);
    group->SetInteractable(true);
    fx_Mask->SetAlpha(0);
    selected = false;
    if (anim) anim->SetBool("Select", false);
    if (energyView) {
        energyView->InitializeEnergy();
        energyView->SetMixTxtAlpha(1);
    }
}

void CellMixInfoView::SetConditions(const List<float>& list) {
    if (energyView) energyView->SetConditions(list);
}

void CellMixInfoView::SetDiscount(int rate, int originCost, int discountedCost) {
    if (buffView) buffView->SetView(rate, originCost, discountedCost);
}

void CellMixInfoView::PlayFade(bool fadeIn) {
    CoroutineTaskManager::RemoveTask(fade);
    fade = CoroutineTaskManager::AddTask(Fade(fadeIn));
}

void CellMixInfoView::PlayAbsorb(float targetGauge) {
    if (energyView) energyView->PlayAbsorb(targetGauge);
}

void CellMixInfoView::PlayGenerate(int grade, const Ref<Model::Service::Content::CdnHelper::CdnSprite>& sprite) {
    if (energyView) energyView->PlayGenerate(grade, sprite);
}

Task CellMixInfoView::Fade(bool fadeIn) {
    // Fading in blocks the group from the start, while fading out frees it only after the loop.
    if (fadeIn) group->SetInteractable(false);
    // Starting from the mask's present alpha avoids a jump when one fade replaces another: cut off
    // at 0.4 on the way in, the way out runs from 0.4 to 0.
    const float start = fx_Mask->Alpha(), target = fadeIn ? 1.0f : 0.0f;
    float elapsed = 0;
    co_await NextFrame();
    while (elapsed < FadeSeconds) {
        elapsed += Engine::FrameTime::Delta();
        // From 0 to 1, 0.06 of the 0.15 seconds gives the mask 0.4 and the text 0.6. The clamp
        // keeps a long frame from overshooting.
        const float alpha = start + (target - start) * std::clamp(elapsed / FadeSeconds, 0.0f, 1.0f);
        fx_Mask->SetAlpha(alpha);
        if (energyView) energyView->SetMixTxtAlpha(1 - alpha);
        if (elapsed < FadeSeconds) co_await NextFrame();
    }
    if (!fadeIn) group->SetInteractable(true);
    fx_Mask->SetAlpha(target);
    if (energyView) energyView->SetMixTxtAlpha(1 - target);
    // IsPlayFade reads the empty handle as finished.
    fade = nullptr;
}

}
