/*
 * Drives the fever bar, its sprites and its effects. UpdateFeverMode dresses the gauge for a
 * level, while UpdateFeverGauge records a target and a glide distance without moving the bar;
 * OnUpdate then moves it frame by frame. Open must come first, as it sets the particle switch and
 * puts the gauge into its normal, invisible state. The pulse animation is replayed on level
 * changes, on charge effects and on gauge updates in super fever.
 */
#include "features/ingame/screens/combo/game_combo_gauge.h"

#include "engine/scene/frame_time.h"
#include "features/ingame/screens/digits/in_game_ui_helper.h"
#include "widgets/toolkit/graphics/ui_extension.h"

namespace Program::View::Content::InGame {

using namespace Extension::Lumo3D;

REGISTER_COMPONENT(GameComboGauge, animCombo, canvasGroup, back, barBack, barBackAlpha, barFront, barTracker,
                   barSprites, Optional(imgGreen), imgGreenAlpha, Optional(animGreen), Optional(objFeverChargeFx),
                   Optional(objFeverFullFx), Optional(objFeverGlowFx), Optional(objSuperFeverFullFx),
                   Optional(objSuperFeverGlowFx), slideSec);

void GameComboGauge::SetBarSprite(const Handle<Image>& image, int index) {
    if (image && barSprites) UI::UIExtension::TrySetSprite(image, (*barSprites)[index]);
}

void GameComboGauge::Open(bool vfxOn) {
    useParticles = vfxOn;
    for (const auto* effect :
         {&objFeverChargeFx, &objFeverFullFx, &objFeverGlowFx, &objSuperFeverFullFx, &objSuperFeverGlowFx}) {
        InGameUIHelper::AwakenObject(*effect);
    }
    HideFxAll();
    // Equal levels keep the pulse from playing, so opening does not reveal the gauge.
    UpdateFeverMode(FeverStatus::Normal, FeverStatus::Normal);
    UpdateFeverGauge(0, FeverStatus::Normal);
    SetBarSprite(back, 2);
    // Only the pulse animation shows the gauge.
    if (canvasGroup) canvasGroup->SetAlpha(0);
}

void GameComboGauge::HideFxAll() {
    Fx_ChargeUpGauge(false);
    Fx_FeverStartOnce(false);
    Fx_FeverAlways(false);
    Fx_SuperFeverStartOnce(false);
    Fx_SuperFeverAlways(false);
}

void GameComboGauge::UpdateFeverMode(FeverStatus curr, FeverStatus prev) {
    if (curr != prev && animCombo) animCombo->RewindPlay();
    // The start bursts belong to a rise in level: dropping from super fever to fever brings back
    // the fever look without its opening burst.
    const bool rose = static_cast<int>(prev) < static_cast<int>(curr);
    switch (curr) {
    case FeverStatus::Normal:
        if (barBackAlpha) barBackAlpha->SetAlpha(0);
        SetBarSprite(barFront, 0);
        if (imgGreenAlpha) imgGreenAlpha->SetAlpha(0);
        // Without particles no effect is switched on by the level or charge code, so there is
        // nothing to hide.
        if (useParticles) HideFxAll();
        break;
    case FeverStatus::Fever:
        if (barBackAlpha) barBackAlpha->SetAlpha(1);
        SetBarSprite(barBack, 0);
        SetBarSprite(barFront, 1);
        if (imgGreenAlpha) imgGreenAlpha->SetAlpha(1);
        if (useParticles) {
            if (rose) Fx_FeverStartOnce(true);
            Fx_FeverAlways(true);
            Fx_SuperFeverStartOnce(false);
            Fx_SuperFeverAlways(false);
        }
        break;
    case FeverStatus::SuperFever:
        SetBarSprite(barBack, 0);
        SetBarSprite(barFront, 1);
        if (imgGreenAlpha) imgGreenAlpha->SetAlpha(0);
        if (useParticles) {
            Fx_FeverStartOnce(false);
            Fx_FeverAlways(true);
            if (rose) Fx_SuperFeverStartOnce(true);
            Fx_SuperFeverAlways(true);
        }
        break;
    }
}

void GameComboGauge::UpdateFeverGauge(float gauge, FeverStatus currFever) {
    // The distance is measured from where the bar stands now, so a new target in mid-glide starts
    // a new glide from there. A zero gauge stores no distance, which makes OnUpdate jump to empty.
    progressChargingAnimAmount = gauge == 0 ? 0 : gauge - Progress();
    progressTarget = gauge;
    if (currFever == FeverStatus::SuperFever && animCombo) animCombo->RewindPlay();
}

void GameComboGauge::PlayFeverChargeFx(FeverStatus currFever) {
    if (animCombo) animCombo->RewindPlay();
    if (currFever != FeverStatus::Fever) return;
    if (animGreen) animGreen->RewindPlay();
    if (useParticles) {
        // Switch ignores a node already in the wanted state, so it must go off before on for the
        // effect to restart.
        Fx_ChargeUpGauge(false);
        Fx_ChargeUpGauge(true);
    }
}

// Glides upward and jumps downward. From 0.2 to a target of 0.5 the distance is 0.3; with slideSec
// at 0.1 the speed is 3 per second, or 0.05 in a frame of 1/60 second, about six frames. Once the
// bar reaches or passes the target, the other branch sets it exactly. The step uses FrameTime's
// delta, not the argument.
void GameComboGauge::OnUpdate(float) {
    if (!barTracker) return;
    const float now = barTracker->ProgressX();
    if (progressTarget > now && progressChargingAnimAmount != 0) {
        barTracker->SetProgressX(now + progressChargingAnimAmount / slideSec * FrameTime::Delta());
    } else {
        barTracker->SetProgressX(progressTarget);
    }
}

}
