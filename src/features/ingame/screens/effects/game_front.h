#pragma once

#include "engine/animation/clip_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "features/ingame/screens/effects/hp_type.h"
#include "widgets/managed_ui_component.h"

namespace Program::View::Content::InGame {

/// What is drawn in front of everything: the sirens that warn of low HP, and a progress bar.
class GameFront : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(GameFront, ManagedUIComponent);

public:
    void Open() { HideLifeFxAll(); }
    void Close() {}
    void HideLifeFxAll();
    /// A siren below 40 % HP, a faster one below 20 %; none otherwise.
    void ChangeLifeFxMode(HpType hpType);
    void SetProgressBar(float progress);

private:
    Handle<ClipPlayer> fxSiren40;
    Handle<CanvasGroup> fxSiren40Alpha;
    Handle<ClipPlayer> fxSiren20;
    Handle<CanvasGroup> fxSiren20Alpha;
    Handle<Image> imgProgress;
    Handle<Image> imgProgressBar;
};

}
