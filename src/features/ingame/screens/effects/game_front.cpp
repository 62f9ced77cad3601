/*
 * Shows at most one low-HP siren and sizes a progress bar. Each change of HP band first silences
 * both sirens, then starts the one that belongs to the new band.
 */
#include "features/ingame/screens/effects/game_front.h"

#include "foundation/animation/animation_control.h"

namespace Program::View::Content::InGame {

using namespace Extension::Lumo3D;

REGISTER_COMPONENT(GameFront, Optional(fxSiren40), Optional(fxSiren40Alpha), Optional(fxSiren20),
                   Optional(fxSiren20Alpha), Optional(imgProgress), Optional(imgProgressBar));

void GameFront::HideLifeFxAll() {
    LumoExtension::ForceStop(fxSiren40);
    LumoExtension::ForceStop(fxSiren20);
    if (fxSiren40Alpha) fxSiren40Alpha->SetAlpha(0);
    if (fxSiren20Alpha) fxSiren20Alpha->SetAlpha(0);
}

void GameFront::ChangeLifeFxMode(HpType hpType) {
    // Both stop first, so a move from Per40 to Per20 never leaves two sirens running. An HP ratio
    // of 0.3 is Per40, 0.2 is Per20, and Zero starts neither.
    HideLifeFxAll();
    if (hpType == HpType::Per20) {
        LumoExtension::ForcePlay(fxSiren20);
        if (fxSiren20Alpha) fxSiren20Alpha->SetAlpha(1);
    } else if (hpType == HpType::Per40) {
        LumoExtension::ForcePlay(fxSiren40);
        if (fxSiren40Alpha) fxSiren40Alpha->SetAlpha(1);
    }
}

void GameFront::SetProgressBar(float progress) {
    if (!imgProgress || !imgProgressBar) return;
    const Handle<RectTransform> bar = imgProgressBar->GetTransform();
    bar->SetSizeDelta({bar->Width() * std::clamp(progress, 0.0f, 1.0f), bar->SizeDelta().y});
}

}
