/*
 * Drives the heart gauge, the message strip and one score layer chosen by game mode. `Open` closes
 * what was there, makes the layer from its template and keeps it as `currentTopInfo`; score,
 * mission and fever calls are passed on to it and do nothing without it. `OnUpdate` advances the
 * heart bonus, then the layer, then the message queue. Messages must be prepared after `Open`,
 * which empties their list, and their numbers hold until the next `Close`.
 */
#include "features/ingame/screens/top/game_top_info.h"

#include <cmath>

#include "engine/animation/clip_player.h"
#include "engine/assets/template.h"
#include "engine/render/text/font.h"
#include "engine/render/text/glyph_cache.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/ingame/screens/top/game_top_rank.h"
#include "features/ingame/screens/top/game_top_stage.h"
#include "features/ingame/screens/top/game_top_streaming.h"
#include "features/ingame/screens/in_game.h"
#include "play/sound/sound_manager.h"
#include "runtime/text/utf8.h"

namespace Program::View::InGameUI {

using namespace Engine;

REGISTER_COMPONENT(GameTopInfo, Optional(animHit), Optional(backDieAlpha), bgGauge, imgFace, Optional(imgFaceAlpha),
                   Optional(animSiren), Optional(animSirenAlpha), Optional(objLifeDownFx), Optional(objLifeUpFx),
                   Optional(objShieldFx), faceSprites, stageTemplate, rankTemplate, streamingTemplate, animMessage,
                   labelMessage);

namespace {

// Rewinding first lets a clip that is still running start over from its beginning.
void Restart(const Handle<ClipPlayer>& player, std::string_view clip) {
    if (!player) return;
    player->Rewind(clip);
    player->Play(clip);
}

void Halt(const Handle<ClipPlayer>& player) {
    if (player) player->Stop();
}

void SetAlpha(const Handle<CanvasGroup>& group, float alpha) {
    if (group) group->SetAlpha(alpha);
}

// Makes a layer under `parent` and returns its component, or null if the template is missing,
// yields no node or has no `Layer` on it. In the last case the new node is destroyed, so that no
// stray copy stays in the scene.
template <class Layer>
Handle<Layer> Create(const Ref<Template>& layerTemplate, const Handle<Node>& parent) {
    if (!layerTemplate) return nullptr;
    const Handle<Node> node = layerTemplate->Instantiate(parent);
    if (!node) return nullptr;
    node->SetActive(true);
    const Handle<Layer> layer = node->GetComponent<Layer>();
    if (!layer) node->Destroy();
    return layer;
}

}

HpType GameTopInfo::HpToHpType(float percent) { return Content::InGame::HpToHpType(percent); }

void GameTopInfo::Open(bool vfxOn, GameModeType gameMode, const BonusMissionData& bonusMissionData,
                       const std::string& nickName, const std::string& rankNickName, Action onPauseClick,
                       Action onHpBonusFx) {
    Close();
    onHpBonusFxFinished = std::move(onHpBonusFx);
    // Room for a busy moment's messages, so that queueing one in the play allocates nothing.
    messages.Reserve(16);
    msgQueue.Reserve(16);
    const Handle<Node> parent = GetNode();
    switch (gameMode) {
        case GameModeType::Normal:
            if (const Handle<GameTop_Stage> layer = Create<GameTop_Stage>(stageTemplate, parent)) {
                layer->Open(vfxOn, bonusMissionData, onPauseClick);
                currentTopInfo = Handle<ITopInfo>(layer.Get());
            }
            break;
        case GameModeType::Rank:
            if (const Handle<GameTop_Rank> layer = Create<GameTop_Rank>(rankTemplate, parent)) {
                // This layer is given no pause action, unlike the stage and streaming ones.
                layer->Open(vfxOn, nickName, rankNickName);
                currentTopInfo = Handle<ITopInfo>(layer.Get());
            }
            break;
        case GameModeType::Streaming:
        case GameModeType::Radadudir:
            if (const Handle<GameTop_Streaming> layer = Create<GameTop_Streaming>(streamingTemplate, parent)) {
                layer->Open(vfxOn, onPauseClick);
                currentTopInfo = Handle<ITopInfo>(layer.Get());
            }
            break;
    }
    if (!currentTopInfo) return;
    // The heart sits above the layer that is made after it.
    if (const Handle<Node> heart = bgGauge->GetNode()->Parent()) heart->SetAsLastSibling();
    // Raised after the heart, so that the strip lies over the heart and the layer where they share
    // a parent.
    if (labelMessage) labelMessage->GetNode()->Parent()->SetAsLastSibling();
    ChangeHpMode(HpType::Zero);
    HideFxAll();
}

void GameTopInfo::Close() {
    if (currentTopInfo) {
        // The node is fetched before the layer closes and destroyed after it, so that the layer
        // can still reach its own objects while it cleans up.
        const Handle<Node> layer = currentTopInfo->Object();
        currentTopInfo->Close();
        if (layer) layer->Destroy();
    }
    currentTopInfo = nullptr;
    // The queue holds indexes into `messages`, so both are emptied together; a number left behind
    // would point at nothing or at another text.
    msgQueue.Clear();
    messages.Clear();
    shownMessage = -1;
    isMsgRunning = false;
    if (labelMessage) labelMessage->SetText("");
    Halt(animMessage);
    hpBonusSec = 0;
    hpBonusViewSec = 1;
    hpBonusElapsed = 0;
    isHpBonusPlaying = false;
    remainHpRate = 0;
}

void GameTopInfo::OnDestroy() {
    Close();
    onHpBonusFxFinished = nullptr;
    Base::OnDestroy();
}

void GameTopInfo::HideFxAll() {
    if (currentTopInfo) currentTopInfo->HideFxAll();
}
void GameTopInfo::PlayCriticalFx() {
    if (currentTopInfo) currentTopInfo->PlayCriticalFx();
}
void GameTopInfo::PlayScoring_Player01(int32_t score) {
    if (currentTopInfo) currentTopInfo->PlayScoring_Player01(score);
}
void GameTopInfo::PlayScoring_Player02(int32_t score) {
    if (currentTopInfo) currentTopInfo->PlayScoring_Player02(score);
}
void GameTopInfo::PlayPointsNormal_Player01(int32_t score) {
    if (currentTopInfo) currentTopInfo->PlayPointsNormal_Player01(score);
}
void GameTopInfo::PlayPointsCritical_Player01(int32_t score) {
    if (currentTopInfo) currentTopInfo->PlayPointsCritical_Player01(score);
}
void GameTopInfo::ShowBonusMissionClear(int index) {
    if (currentTopInfo) currentTopInfo->ShowBonusMissionClear(index);
}
void GameTopInfo::HideBonusMissionClear(int index) {
    if (currentTopInfo) currentTopInfo->HideBonusMissionClear(index);
}
void GameTopInfo::PlayClearScoreFx(int32_t score) {
    if (currentTopInfo) currentTopInfo->PlayClearScoreFx(score);
}
void GameTopInfo::PlayBonusMissionClearAll(bool isClear) {
    if (currentTopInfo) currentTopInfo->PlayBonusMissionClearAll(isClear);
}
void GameTopInfo::PlayBonusMissionClearAllFx(bool isClear) {
    if (currentTopInfo) currentTopInfo->PlayBonusMissionClearAllFx(isClear);
}
void GameTopInfo::ChangeFeverLevel(FeverStatus fever) {
    if (currentTopInfo) currentTopInfo->ChangeFeverLevel(fever);
}

// The heart.

void GameTopInfo::ChangeHpRatio(float hpRatio) {
    // Once the heart bonus has begun, new ratios are ignored, as they would overwrite the gauge
    // while it drains.
    if (!finishHpChange && bgGauge) bgGauge->SetFillAmount(hpRatio);
}

float GameTopInfo::ShownHpRatio() const { return bgGauge ? bgGauge->FillAmount() : 0; }

// Switches the siren off first, whatever the band was before, and brings it back only for `Zero`
// and `Per20`. The dark backing belongs to `Zero` alone.
void GameTopInfo::ChangeHpMode(HpType hpType) {
    Halt(animSiren);
    SetAlpha(animSirenAlpha, 0);
    SetAlpha(backDieAlpha, hpType == HpType::Zero ? 1 : 0);
    SetAlpha(imgFaceAlpha, 1);
    // The sprites run against the values of `HpType`: value 5 takes sprite 0 and value 0 takes
    // sprite 5. If the list has no such index, the face stays as it was.
    const int face = 5 - static_cast<int>(hpType);
    if (imgFace && faceSprites.HasIndex(face)) imgFace->SetSprite(faceSprites[face]);
    if (hpType == HpType::Zero || hpType == HpType::Per20) SetAlpha(animSirenAlpha, 1);
    // At zero the warning stays, still.
    if (hpType == HpType::Per20 && animSiren) animSiren->Play("Siren");
}

void GameTopInfo::PlayHpBonusFx() {
    if (const Ref<Program::InGame::SoundManager> sound = Presents::InGame::Sound()) {
        sound->Play(Program::InGame::SoundManager::SoundType::HeartGaugeCount, false);
    }
    hpBonusElapsed = 0;
    hpBonusSec = hpBonusViewSec;
    // Serves as the loss per second. A gauge at 0.6 loses 0.6 a second, which is 0.012 in a frame
    // of 0.02 s, and so is empty after one second.
    remainHpRate = ShownHpRatio();
    isHpBonusPlaying = true;
    finishHpChange = true;
    Halt(animSiren);
    SetAlpha(animSirenAlpha, 0);
    SetAlpha(backDieAlpha, 0);
    SetAlpha(imgFaceAlpha, 0);
    Halt(objLifeDownFx);
    Halt(objLifeUpFx);
    Halt(objShieldFx);
}

void GameTopInfo::PlayHpChangeFx(bool isUp) {
    if (isUp) {
        Restart(objLifeUpFx, "Burst");
        return;
    }
    Restart(animHit, "Hit");
    Restart(objLifeDownFx, "Burst");
}

void GameTopInfo::PlayShieldFx() { Restart(objShieldFx, "Shield"); }

// The message strip.

int GameTopInfo::PrepareMessage(const std::string& message) {
    // The number handed out is the index in `messages`. Looking for the same text first also
    // spares its glyphs a second pass.
    for (int i = 0; i < messages.Count(); ++i) {
        if (messages[i] == message) return i;
    }
    // Each glyph goes into the shared texture now rather than in the frame that first shows it.
    const Ref<Font>& font = labelMessage ? labelMessage->GetFont() : Font::Default();
    // `TakeCharacter` cuts the character it reads off the front of `rest`, which is what ends the
    // loop.
    for (std::string_view rest = message; !rest.empty();) {
        const char32_t character = TakeCharacter(rest);
        GlyphCache::Find(font, character, false);
        GlyphCache::Find(font, character, true);
    }
    messages.Add(message);
    return messages.Count() - 1;
}

void GameTopInfo::PutMessageIntoQueue(int prepared) {
    // A number outside the list is ignored. The same number may wait in the queue more than once,
    // and its message is then shown that many times.
    if (messages.HasIndex(prepared)) msgQueue.Add(prepared);
}

const std::string& GameTopInfo::ShownMessage() const {
    // The static empty string gives the returned reference something to refer to while no message
    // has been shown.
    static const std::string none;
    return messages.HasIndex(shownMessage) ? messages[shownMessage] : none;
}

void GameTopInfo::OnUpdate() {
    const float deltaTime = FrameTime::Delta();
    if (isHpBonusPlaying) {
        hpBonusElapsed += deltaTime;
        // The last frame can take off more than is left, so the fill is held at 0.
        if (bgGauge) bgGauge->SetFillAmount(std::max(0.0f, bgGauge->FillAmount() - remainHpRate * deltaTime));
        if (hpBonusElapsed > hpBonusSec) {
            // Cleared before the callback, so that a bonus started from within it is not switched
            // off again.
            isHpBonusPlaying = false;
            if (onHpBonusFxFinished) onHpBonusFxFinished();
            // The callback may close or reopen this panel, so the layer and the messages wait for
            // the next frame.
            return;
        }
    }
    if (currentTopInfo) currentTopInfo->OnUpdate(deltaTime);
    // The end of the "Show" clip frees the strip for the next message. Without a clip player each
    // message lasts a single frame if others are waiting.
    if (isMsgRunning && !(animMessage && animMessage->IsPlaying("Show"))) isMsgRunning = false;
    if (!isMsgRunning && !msgQueue.IsEmpty()) {
        isMsgRunning = true;
        shownMessage = msgQueue[0];
        msgQueue.RemoveAt(0);
        if (labelMessage) labelMessage->SetText(messages[shownMessage]);
        Restart(animMessage, "Show");
    }
}

}
