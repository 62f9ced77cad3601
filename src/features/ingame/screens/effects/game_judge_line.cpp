/*
 * Keeps what the lanes and the judgement bar show in step with presses, hits and the fever level.
 * A fever change recolours the lanes' press images and lights the bar of that level, while a press
 * lights its lane through the canvas group. OnUpdate supplies the clock that a press's expiry is
 * measured against, so it has to keep running for a short tap's highlight to go out. Hit and
 * long-press effects share a lane, and starting one clears the others.
 */
#include "features/ingame/screens/effects/game_judge_line.h"

#include "foundation/animation/animation_control.h"
#include "widgets/toolkit/graphics/ui_extension.h"

namespace Program::View::Content::InGame {

using namespace Extension::Lumo3D;

REGISTER_COMPONENT(GameJudgeLine, trackChannels, Optional(animJudgeBars), Optional(objJudgeBars),
                   Optional(objJudgeBarFxs), colNormal, colFever, colSuperFever, Optional(trackSprites));

namespace {

void SetAlpha(const Handle<CanvasGroup>& group, float alpha) {
    if (group) group->SetAlpha(alpha);
}

void Switch(const Handle<Node>& node, bool active) {
    if (node && node->IsActiveSelf() != active) node->SetActive(active);
}

}

void GameJudgeLine::TrackChannel::Open() {
    HideFxsAll();
    for (const Handle<ClipPlayer>& effect : objJudgeFxs) LumoExtension::ForceStop(effect);
    SetAlpha(canvasGroup, 0);
    if (press) press->SetColor(press->GetColor().WithAlpha(0.7f));
}

void GameJudgeLine::TrackChannel::Destroy() {
    // The effects have to stop while the handles are still there; the reset on the next line drops
    // them and also clears isActive and expireSec.
    HideFxsAll();
    *this = {};
}

void GameJudgeLine::TrackChannel::ShowMatchFx(int familyIndex) {
    // The family value is used directly as the list index, so an out-of-range family starts
    // nothing.
    if (objJudgeFxs.HasIndex(familyIndex)) LumoExtension::ForcePlay(objJudgeFxs[familyIndex]);
}

void GameJudgeLine::TrackChannel::HideFxsAll() {
    for (const Handle<ClipPlayer>& effect : objJudgeFxs) LumoExtension::ForceStop(effect);
    LumoExtension::ForceStop(objSuperFeverFx);
    SetAlpha(objSuperFeverFxAlpha, 0);
    HidePressFxs();
}

void GameJudgeLine::TrackChannel::HidePressFxs() {
    SetAlpha(objJudgeLongFx, 0);
    LumoExtension::ForceStop(objSuperFeverLongFx);
    SetAlpha(objSuperFeverLongFxAlpha, 0);
}

void GameJudgeLine::Open(bool vfxOn) {
    pressImg = nullptr;
    useParticles = vfxOn;
    // The bar effects are all switched on here, and SetJudgeBar below leaves only the Normal one
    // active; with effects off neither step touches the nodes.
    if (useParticles) {
        for (const Handle<Node>& effect : objJudgeBarFxs) Switch(effect, true);
    }
    for (TrackChannel& channel : trackChannels) channel.Open();
    SetChannel(FeverStatus::Normal);
    SetJudgeBar(FeverStatus::Normal);
}

void GameJudgeLine::OnDestroy() {
    for (TrackChannel& channel : trackChannels) channel.Destroy();
    Base::OnDestroy();
}

void GameJudgeLine::ChangeFever(FeverStatus fever) {
    SetChannel(fever);
    SetJudgeBar(fever);
}

void GameJudgeLine::SetChannel(FeverStatus fever) {
    // The fever value doubles as the sprite index. Without a sprite the press images keep the one
    // they have and only their colour changes.
    pressImg = trackSprites ? (*trackSprites)[static_cast<int>(fever)] : nullptr;
    const Color color = fever == FeverStatus::SuperFever ? colSuperFever
                        : fever == FeverStatus::Fever    ? colFever
                                                         : colNormal;
    for (const TrackChannel& channel : trackChannels) {
        if (!channel.press) continue;
        if (pressImg) UI::UIExtension::TrySetSprite(channel.press, pressImg);
        channel.press->SetColor(color);
    }
}

void GameJudgeLine::SetJudgeBar(FeverStatus fever) {
    const int level = static_cast<int>(fever);
    // The bars are all darkened first, so a level with no entry in the lists leaves none lit.
    for (int i = 0; i < objJudgeBars.Count(); ++i) {
        SetAlpha(objJudgeBars[i], 0);
        if (animJudgeBars.HasIndex(i)) LumoExtension::ForceStop(animJudgeBars[i]);
    }
    if (animJudgeBars.HasIndex(level)) LumoExtension::ForcePlay(animJudgeBars[level]);
    if (objJudgeBars.HasIndex(level)) SetAlpha(objJudgeBars[level], 1);
    if (!useParticles) return;
    for (int i = 0; i < objJudgeBarFxs.Count(); ++i) Switch(objJudgeBarFxs[i], i == level);
}

void GameJudgeLine::PressDown(int channelIndex) {
    TrackChannel* channel = Channel(channelIndex);
    if (!channel) return;
    channel->isActive = true;
    // Counted from the time of the last OnUpdate: pressed at 10.0, the highlight stays until 10.1
    // at least, even if the finger lifts at 10.03.
    channel->expireSec = elapsed + EXPIRE_SEC;
    SetAlpha(channel->canvasGroup, 1);
}

void GameJudgeLine::PressUp(int channelIndex) {
    TrackChannel* channel = Channel(channelIndex);
    if (!channel) return;
    channel->isActive = false;
    // A release before the expiry leaves the highlight on, and OnUpdate puts it out later; after a
    // longer hold it goes out here at once.
    if (elapsed > channel->expireSec) SetAlpha(channel->canvasGroup, 0);
}

bool GameJudgeLine::IsLit(int channelIndex) const {
    return trackChannels.HasIndex(channelIndex) && trackChannels[channelIndex].canvasGroup &&
           trackChannels[channelIndex].canvasGroup->Alpha() > 0;
}

void GameJudgeLine::OnUpdate(float elapsedTime) {
    elapsed = elapsedTime;
    for (TrackChannel& channel : trackChannels) {
        if (!channel.isActive && elapsed > channel.expireSec) SetAlpha(channel.canvasGroup, 0);
    }
}

void GameJudgeLine::PlayBreakEffect(int channelIndex, FamilyType family, FeverStatus fever) {
    TrackChannel* channel = Channel(channelIndex);
    if (!channel || !useParticles) return;
    if (fever == FeverStatus::SuperFever) {
        // This clears the lane's long-press effects too, since HideFxsAll calls HidePressFxs, so a
        // hit takes the place of a running hold effect.
        StopBreakEffect(channelIndex);
        SetAlpha(channel->objSuperFeverFxAlpha, 1);
        LumoExtension::ForcePlay(channel->objSuperFeverFx);
    } else if (fever == FeverStatus::Fever) {
        StopBreakEffect(channelIndex);
        // A lane without a cell, or with a family of no colour, shows no hit of its own.
        channel->ShowMatchFx(static_cast<int>(family));
    }
}

void GameJudgeLine::StopBreakEffect(int channelIndex) {
    if (TrackChannel* channel = Channel(channelIndex)) channel->HideFxsAll();
}

void GameJudgeLine::PlayLongPressEffect(int channelIndex, FeverStatus fever) {
    TrackChannel* channel = Channel(channelIndex);
    if (!channel || !useParticles) return;
    if (fever == FeverStatus::SuperFever) {
        StopBreakEffect(channelIndex);
        SetAlpha(channel->objSuperFeverLongFxAlpha, 1);
        LumoExtension::ForcePlay(channel->objSuperFeverLongFx);
    } else if (fever == FeverStatus::Fever) {
        StopBreakEffect(channelIndex);
        SetAlpha(channel->objJudgeLongFx, 1);
    }
}

void GameJudgeLine::StopLongPressEffect(int channelIndex) {
    // Ends just the hold effects, so a hit effect that is running in the lane plays on.
    if (TrackChannel* channel = Channel(channelIndex)) channel->HidePressFxs();
}

}
