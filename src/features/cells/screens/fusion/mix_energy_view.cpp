/*
 * Turns a gauge value from 0 to 1 into the fill of one bead, and moves on to the next bead as
 * thresholds are crossed. PlayAbsorb and PlayGenerate run as coroutines and tell of their end by
 * Action_Absorb and Action_Compose. SetConditions has to come before a gauge is set, because
 * without thresholds the setting is dropped. InitializeEnergy brings grade, fill and effects back
 * for a new round.
 */
#include "features/cells/screens/fusion/mix_energy_view.h"

#include <algorithm>

#include "audio/builtin/built_in_audio.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/animation/animator.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::View::Content::CellMix {

using Model::Service::Content::BuiltInAudio;

using Model::Service::Implement::ClientErrorLogHandler;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::Type::AnalystClientErrorCode;

REGISTER_COMPONENT(MixEnergyView, button, beads, beadFills, Optional(beadTexts), fx_Full, fx_Pass, fx_Fusion,
                   fx_Stand_By, fx_Progress, fx_Compose, Optional(anim), cdnSprite);

namespace {

// Quadratic ease-out, fast at first and slow near the end: 0.5 gives 1 - 0.25 = 0.75. The clamp
// holds a last frame that runs past the end at exactly 1.
float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1 - (1 - t) * (1 - t);
}

}

void MixEnergyView::FxBead::SetInteractable(bool value) {
    // The touchable look is the bright one.
    if (Image) Image->SetColor(value ? Engine::Color::White() : Engine::Color(0.78f, 0.74f, 0.92f, 1));
}

void MixEnergyView::FxBead::SetActive(bool value) {
    if (Object) Object->SetActive(value);
}

// The offset falls as the bead fills, so the fill is measured down from EmptyOffset: 0.6 gives 0,
// 0.425 gives 0.175 / 0.35 = 0.5, and 0.25 gives 1.
void MixEnergyView::FxBead::SetOffset(float value) {
    Offset = value;
    if (Image) Image->SetFillAmount((EmptyOffset - value) / (EmptyOffset - FullOffset));
}

void MixEnergyView::FxBead::Close() {
    Object = nullptr;
    Image = nullptr;
    TxtGroup = nullptr;
}

void MixEnergyView::SetActive(const Handle<Engine::Node>& node, bool value) {
    if (node && node->IsActiveSelf() != value) node->SetActive(value);
}

void MixEnergyView::OnCreate() {
    BaseView::OnCreate();
    RaiseOnClick(button, Event::Touch_Mix);
    // The three lists run in parallel, and the index is the grade. A missing node or fill is
    // logged but the bead is still added, since leaving it out would shift the higher grades onto
    // wrong beads.
    for (int i = 0; i < beads.Count(); ++i) {
        FxBead bead;
        bead.Object = beads[i];
        if (!bead.Object) ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::MixEnergyView_Awake_Null_Fx_Bead, i);
        bead.Image = i < beadFills.Count() ? beadFills[i] : nullptr;
        if (!bead.Image) ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::MixEnergyView_Awake_Null_Fx_Bead_Renderer, i);
        bead.TxtGroup = i < beadTexts.Count() ? beadTexts[i] : nullptr;
        fx_Bead.Add(bead);
    }
}

void MixEnergyView::OnDestroy() {
    // Both tasks go first, because a resumed one would write to the beads released below.
    CoroutineTaskManager::RemoveTask(fusion);
    CoroutineTaskManager::RemoveTask(compose);
    if (button) button->OnClick().Clear();
    for (FxBead& bead : fx_Bead) bead.Close();
    fx_Bead.Clear();
    button = nullptr;
    BaseView::OnDestroy();
}

void MixEnergyView::SetCurrentGauge(float value) {
    if (conditions.IsEmpty()) {
        currentGrade = 0;
        return;
    }
    currentGauge = std::clamp(value, 0.0f, 1.0f);
    SetActive(fx_Full, value >= 1.0f);
    // conditions[currentGrade] is the threshold to the next grade. If the list starts with 0.1 and
    // 0.25, a jump from 0 to 0.3 gives grade 1 now and grade 2 on the next call. The test against
    // 3 ends the climb at grade 4, so a fifth threshold is not read.
    if (currentGrade >= 0 && currentGrade < conditions.Count() && conditions[currentGrade] <= currentGauge &&
        currentGrade <= 3) {
        ++currentGrade;
        BuiltInAudio::Play(currentGrade == 4 ? BuiltInAudio::Fusion_Combo_Max : BuiltInAudio::Fusion_Combo);
    }
    // Has to follow the grade step, so that the fill goes to the bead now shown.
    if (FxBead* bead = SetFxBead()) {
        bead->SetInteractable(true);
        bead->SetOffset(EmptyOffset + (FullOffset - EmptyOffset) * currentGauge);
    }
}

void MixEnergyView::SetInteractable(bool value) {
    FxBead* bead = GetCurrentFxBead();
    if (!bead) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::MixEnergyView_Interactable_Null_Fx);
    // Only the look changes: an idle bead still answers, so that a touch too early can say what is missing.
    bead->SetInteractable(value);
}

void MixEnergyView::SetMixTxtAlpha(float value) {
    // Hidden beads are set too, so the text keeps its alpha when the next grade's bead appears.
    for (FxBead& bead : fx_Bead) {
        if (!bead.Object) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::MixEnergyView_MixTxtAlpha_Null_Bead);
            continue;
        }
        if (bead.TxtGroup) bead.TxtGroup->SetAlpha(value);
    }
}

// Switches pass effects on but not off; that is left to InitializeEnergy. Returns null when no
// bead stands at the current grade.
MixEnergyView::FxBead* MixEnergyView::SetFxBead() {
    const int pass = currentGrade - 1;
    if (pass >= 0 && pass < fx_Pass.Count()) SetActive(fx_Pass[pass], true);
    FxBead* shown = nullptr;
    for (int i = 0; i < fx_Bead.Count(); ++i) {
        fx_Bead[i].SetActive(i == currentGrade);
        if (i == currentGrade) shown = &fx_Bead[i];
    }
    return shown;
}

MixEnergyView::FxBead* MixEnergyView::GetCurrentFxBead() {
    if (currentGrade < 0 || currentGrade >= fx_Bead.Count()) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::MixEnergyView_GetCurrentFx_Invalid_Index, currentGrade);
        return nullptr;
    }
    return &fx_Bead[currentGrade];
}

float MixEnergyView::CurrentOffset() {
    FxBead* bead = GetCurrentFxBead();
    return bead ? bead->Offset : EmptyOffset;
}

bool MixEnergyView::IsFull() const { return fx_Full && fx_Full->IsActiveSelf(); }

void MixEnergyView::InitializeEnergy() {
    for (const Handle<Engine::Node>& pass : fx_Pass) SetActive(pass, false);
    for (FxBead& bead : fx_Bead) bead.SetInteractable(false);
    for (const Handle<Engine::Node>& fx : fx_Compose) SetActive(fx, false);
    SetActive(fx_Fusion, false);
    SetActive(fx_Full, false);
    SetActive(fx_Stand_By, false);
    SetActive(fx_Progress, false);
    if (cdnSprite) SetActive(cdnSprite->GetNode(), false);
    if (anim) anim->SetTrigger("Reset");
    // The grade is zeroed before SetFxBead, which then shows bead 0 and, with pass at -1, lights
    // no pass effect.
    currentGauge = 0;
    currentGrade = 0;
    if (FxBead* bead = SetFxBead()) bead->SetOffset(EmptyOffset);
}

void MixEnergyView::PlayAbsorb(float targetGauge) {
    CoroutineTaskManager::RemoveTask(fusion);
    fusion = CoroutineTaskManager::AddTask(Absorb(targetGauge));
}

Task MixEnergyView::Absorb(float target) {
    target = std::clamp(target, 0.0f, 1.0f);
    SetActive(fx_Fusion, true);
    BuiltInAudio::Play(BuiltInAudio::Fusion_Add_Finish);
    co_await Seconds(AbsorbDelay);
    // Read after the delay, so a gauge set meanwhile counts as the start. The time grows with the
    // distance: 0.2 to 0.7 takes 0.5 * 3.5 = 1.75 seconds. A target at or below the start skips
    // the loop and its division, and is set directly.
    const float start = currentGauge;
    const float duration = (target - start) * AbsorbFullSeconds;
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += Engine::FrameTime::Delta();
        SetCurrentGauge(start + (target - start) * Ease(elapsed / duration));
    }
    SetCurrentGauge(target);
    co_await Seconds(AbsorbHold);
    SetActive(fx_Fusion, false);
    // Cleared before the event, so that a handler asking IsPlayAbsorb gets false.
    fusion = nullptr;
    DoEvent(Event::Action_Absorb);
}

void MixEnergyView::PlayGenerate(int grade, const Ref<Model::Service::Content::CdnHelper::CdnSprite>& sprite) {
    CoroutineTaskManager::RemoveTask(compose);
    compose = CoroutineTaskManager::AddTask(Generate(grade, sprite));
}

// Takes the sprite by value, because the coroutine runs on after the call has returned. The waits
// add up to 0.35 + 1.5 + 1.5 = 3.35 seconds before Action_Compose. A grade outside fx_Compose
// plays without a grade effect.
Task MixEnergyView::Generate(int grade, Ref<Model::Service::Content::CdnHelper::CdnSprite> sprite) {
    BuiltInAudio::Play(BuiltInAudio::Fusion_Generate);
    SetActive(fx_Stand_By, true);
    co_await Seconds(GenerateStandBy);
    if (grade >= 0 && grade < fx_Compose.Count()) SetActive(fx_Compose[grade], true);
    if (cdnSprite && sprite) {
        SetActive(cdnSprite->GetNode(), true);
        cdnSprite->Set(sprite);
    }
    SetActive(fx_Progress, true);
    co_await Seconds(GenerateProgress);
    if (anim) anim->SetTrigger("Generate");
    co_await Seconds(GenerateHold);
    compose = nullptr;
    DoEvent(Event::Action_Compose);
}

}
