/*
 * Shows the play's background for each fever level, wipes from the old one to the new, and plays
 * cut scenes in turn. ViewBg starts a swap, and the stretch tracker's change events then drive the
 * fill and the cross-fade through OnAnchorsChanged until the wave has passed. Cut scenes wait in a
 * queue that OnUpdate empties one at a time. Open subscribes to the tracker and Close
 * unsubscribes, so the two belong together.
 */
#include "features/ingame/screens/effects/game_bg.h"

#include "foundation/animation/animation_control.h"
#include "widgets/toolkit/graphics/ui_extension.h"

namespace Program::View::Content::InGame {

using namespace Extension::Lumo3D;
using Extension::Lumo3D::UI::UIStretchTracker;

REGISTER_COMPONENT(GameBg, bgBack, bgFront, bgFrontGroup, Optional(decoFevers),
                   Named("StretchTracker", stretchTracker), fxFeverWave, Optional(fxFeverWaveAlpha), bgSprites,
                   Optional(cutCells), Optional(cutSuperFever), Optional(cutSuperFeverHalo), Optional(spritesCuts));

namespace {

void SetAlpha(const Handle<CanvasGroup>& group, float alpha) {
    if (group) group->SetAlpha(alpha);
}

}

void GameBg::Open(const std::array<Ref<Model::Service::Content::CdnHelper::CdnSprite>, 4>& spriteCells) {
    // Closing first drops an earlier subscription, so opening twice does not register the handler
    // twice.
    Close();
    sceneQueue.Reserve(QueueCapacity);
    if (stretchTracker) {
        stretchTracker->OnAnchorsChanged().Add({this, &GameBg::OnAnchorsChanged});
        subscribed = true;
    }
    for (int lane = 0; lane < 4 && lane < spritesCuts.Count(); ++lane) {
        // A lane without a cell sprite keeps the sprite that its cut already has.
        if (spritesCuts[lane] && spriteCells[lane]) spritesCuts[lane]->Set(spriteCells[lane]);
    }
}

void GameBg::Close() {
    StopSwapFx();
    if (subscribed && stretchTracker) stretchTracker->OnAnchorsChanged().Remove({this, &GameBg::OnAnchorsChanged});
    subscribed = false;
    prevFeverIndex = currFeverIndex = 0;
    sceneQueue.Clear();
}

void GameBg::OnRelease() {
    sceneQueue.Clear();
    Base::OnRelease();
}

void GameBg::ViewBg(int feverIndex, bool isSwap) {
    if (feverIndex < 0 || !bgSprites || feverIndex >= bgSprites->Count()) return;
    // Both indices are set before the effects start because OnAnchorsChanged uses them to choose
    // which decorations to fade.
    prevFeverIndex = currFeverIndex;
    currFeverIndex = feverIndex;
    StopSwapFx();
    HideDecoAll();
    ShowDeco(feverIndex, true);
    if (isSwap) {
        ShowDeco(prevFeverIndex, true);
        PlaySwapFx();
        // The old ground lies on top and is wiped away by the wave.
        if (bgFront && bgBack) bgFront->SetSprite(bgBack->GetSprite());
    }
    // The back sprite changes last: the front has to copy the old ground from it first, or the
    // wipe would show the new ground on both layers.
    if (bgBack) UI::UIExtension::TrySetSprite(bgBack, (*bgSprites)[feverIndex]);
}

void GameBg::ShowDeco(int feverIndex, bool show) {
    if (decoFevers.HasIndex(feverIndex)) SetAlpha(decoFevers[feverIndex], show ? 1.0f : 0.0f);
}

void GameBg::HideDecoAll() {
    for (const Handle<CanvasGroup>& deco : decoFevers) SetAlpha(deco, 0);
}

void GameBg::PlaySwapFx() {
    SetAlpha(fxFeverWaveAlpha, 1);
    LumoExtension::ForcePlay(fxFeverWave);
    if (stretchTracker) stretchTracker->SetProgressY(0);
    SetAlpha(bgFrontGroup, 1);
}

void GameBg::StopSwapFx() {
    LumoExtension::ForceStop(fxFeverWave);
    SetAlpha(fxFeverWaveAlpha, 0);
    if (stretchTracker) stretchTracker->SetProgressY(0);
    // Written after the tracker's reset, so a change event raised by that reset cannot leave the
    // old ground visible.
    SetAlpha(bgFrontGroup, 0);
}

void GameBg::OnAnchorsChanged(const Handle<UIStretchTracker>& tracker) {
    if (!tracker) return;
    // The share of the old ground that remains. At progress 0.25 it is 0.75: the front is filled
    // and faded to 0.75, the new decoration stands at 0.25 and the old one at 0.75.
    const float left = 1 - tracker->ProgressY();
    if (bgFront) bgFront->SetFillAmount(left);
    SetAlpha(bgFrontGroup, left);
    if (left > 0) {
        if (decoFevers.HasIndex(currFeverIndex)) SetAlpha(decoFevers[currFeverIndex], tracker->ProgressY());
        // When the level did not change, both indices name one decoration, and this write would
        // undo the fade-in above.
        if (decoFevers.HasIndex(prevFeverIndex) && prevFeverIndex != currFeverIndex) {
            SetAlpha(decoFevers[prevFeverIndex], left);
        }
        return;
    }
    // The wave has gone through.
    StopSwapFx();
    // Comes after StopSwapFx, whose tracker reset could run this handler again and write the
    // decorations' alphas for progress zero.
    HideDecoAll();
    ShowDeco(currFeverIndex, true);
}

void GameBg::PutCellSceneIntoQueue(int channelIndex) {
    // Unbound cuts are left out, so OnUpdate takes no null scene from the queue. The same cut may
    // be queued more than once.
    if (cutCells.HasIndex(channelIndex) && cutCells[channelIndex]) sceneQueue.Add(cutCells[channelIndex]);
}

void GameBg::PutSuperFeverSceneIntoQueue() {
    if (cutSuperFever) sceneQueue.Add(cutSuperFever);
}

bool GameBg::IsCutScenePlaying() const {
    for (const Handle<ClipPlayer>& cut : cutCells) {
        if (cut && cut->IsPlaying()) return true;
    }
    return cutSuperFever && cutSuperFever->IsPlaying();
}

void GameBg::OnUpdate() {
    // Scenes play in the order they were queued, one per update at most; with two waiting, the
    // second stays queued until no cut is playing. The halo accompanies the super fever cut and
    // does not hold up the queue.
    if (!sceneQueue.IsEmpty() && !IsCutScenePlaying()) {
        const Handle<ClipPlayer> scene = sceneQueue.RemoveAt(0);
        LumoExtension::ForcePlay(scene);
        if (scene == cutSuperFever) LumoExtension::ForcePlay(cutSuperFeverHalo);
    }
    // Full alpha means that the wipe has not advanced. If the wave is not playing either, no
    // progress is coming from it, so the old ground is hidden here instead of covering the new
    // one.
    if (bgFrontGroup && bgFrontGroup->Alpha() == 1 && !(fxFeverWave && fxFeverWave->IsPlaying())) {
        SetAlpha(bgFrontGroup, 0);
        SetAlpha(fxFeverWaveAlpha, 0);
    }
}

}
