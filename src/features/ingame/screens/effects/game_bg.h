#pragma once

#include "engine/animation/clip_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/layout/size_trackers.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Program::View::Content::InGame {

/// The ground behind the lanes. A rise in fever swaps it with a wave that wipes the old ground away and cross-fades
/// the decorations; the cut scenes of cells' skills and of super fever play one at a time, in the order they came.
class GameBg : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(GameBg, ManagedUIComponent);

public:
    static constexpr int QueueCapacity = 512;

    /// The lanes' cell portraits, lane 0 first; an empty lane's is none.
    void Open(const std::array<Ref<Model::Service::Content::CdnHelper::CdnSprite>, 4>& spriteCells);
    void Close();
    /// Nothing for an index without a ground.
    void ViewBg(int feverIndex, bool isSwap);
    void PutCellSceneIntoQueue(int channelIndex);
    void PutSuperFeverSceneIntoQueue();
    void OnUpdate();
    bool IsCutScenePlaying() const;
    int CurrentFeverIndex() const { return currFeverIndex; }
    int QueuedScenes() const { return sceneQueue.Count(); }

protected:
    void OnRelease() override;

private:
    void ShowDeco(int feverIndex, bool show);
    void HideDecoAll();
    void PlaySwapFx();
    void StopSwapFx();
    void OnAnchorsChanged(const Handle<Extension::Lumo3D::UI::UIStretchTracker>& tracker);

    Handle<Image> bgBack;
    Handle<Image> bgFront;
    Handle<CanvasGroup> bgFrontGroup;
    List<Handle<CanvasGroup>> decoFevers;
    Handle<Extension::Lumo3D::UI::UIStretchTracker> stretchTracker;
    Handle<ClipPlayer> fxFeverWave;
    Handle<CanvasGroup> fxFeverWaveAlpha;
    Handle<Extension::Lumo3D::UI::SpritesComponent> bgSprites;
    List<Handle<ClipPlayer>> cutCells;
    Handle<ClipPlayer> cutSuperFever;
    Handle<ClipPlayer> cutSuperFeverHalo;
    List<Handle<View::Extensions::CdnSpriteComponent>> spritesCuts;
    int prevFeverIndex = 0;
    int currFeverIndex = 0;
    List<Handle<ClipPlayer>> sceneQueue;
    bool subscribed = false;
};

}
