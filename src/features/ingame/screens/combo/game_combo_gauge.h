#pragma once

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "play/chart/note.h"
#include "view/anim/ui_anim_nuvo.h"
#include "widgets/toolkit/layout/size_trackers.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Program::View::Content::InGame {

/// The fever gauge: a bar that fills as fever charges and glides up to its target, whose sprites, glow and effects
/// follow the fever level. It is invisible until its pulse animation raises its group's alpha.
class GameComboGauge : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(GameComboGauge, ManagedUIComponent);

public:
    using FeverStatus = ::Program::InGame::FeverStatus;

    void Open(bool vfxOn);
    void Close() {}
    void HideFxAll();
    void Fx_ChargeUpGauge(bool play) { Switch(objFeverChargeFx, play); }
    void Fx_FeverStartOnce(bool play) { Switch(objFeverFullFx, play); }
    void Fx_FeverAlways(bool play) { Switch(objFeverGlowFx, play); }
    void Fx_SuperFeverStartOnce(bool play) { Switch(objSuperFeverFullFx, play); }
    void Fx_SuperFeverAlways(bool play) { Switch(objSuperFeverGlowFx, play); }
    void UpdateFeverMode(FeverStatus feverCurr, FeverStatus feverPrev);
    /// The fill of the level's gauge, 0 to 1.
    void UpdateFeverGauge(float gauge, FeverStatus currFever);
    void PlayFeverChargeFx(FeverStatus currFever);
    /// Moves the fill by the frame's time.
    void OnUpdate(float elapsedTime);
    float Progress() const { return barTracker ? barTracker->ProgressX() : 0; }
    float ProgressTarget() const { return progressTarget; }

private:
    static void Switch(const Handle<Node>& node, bool active) {
        if (node && node->IsActiveSelf() != active) node->SetActive(active);
    }
    void SetBarSprite(const Handle<Image>& image, int index);

    Handle<Extension::Lumo3D::UI::UIAnim_NUVO> animCombo;
    Handle<CanvasGroup> canvasGroup;
    Handle<Image> back;
    Handle<Image> barBack;
    Handle<CanvasGroup> barBackAlpha;
    Handle<Image> barFront;
    Handle<Extension::Lumo3D::UI::UISizeTracker> barTracker;
    Handle<Extension::Lumo3D::UI::SpritesComponent> barSprites;
    Handle<Image> imgGreen;
    Handle<CanvasGroup> imgGreenAlpha;
    Handle<Extension::Lumo3D::UI::UIAnim_NUVO> animGreen;
    Handle<Node> objFeverChargeFx;
    Handle<Node> objFeverFullFx;
    Handle<Node> objFeverGlowFx;
    Handle<Node> objSuperFeverFullFx;
    Handle<Node> objSuperFeverGlowFx;
    float slideSec = 0.1f;
    bool useParticles = true;
    float progressChargingAnimAmount = 0;
    float progressTarget = 0;
};

}
