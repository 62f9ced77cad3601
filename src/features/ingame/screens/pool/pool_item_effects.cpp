/*
 * Runs the pooled effects of the play screen and picks the pictures of gimmick blocks. The break
 * and judge-change effects are timed: Play sets an end time and restarts the effect node, and the
 * frame that reaches that time stops it and, for a single play, returns the item to its pool. The
 * long-press effect has no timer and runs until it is stopped or cleared.
 */
#include "features/ingame/screens/pool/pool_item_effects.h"

#include "engine/scene/frame_time.h"
#include "widgets/toolkit/graphics/ui_extension.h"

namespace Program::View::Content::InGame::Pool {

REGISTER_COMPONENT(TimedPoolItem, showDuration);
REGISTER_COMPONENT(PoolItemBreak, Optional(objWhiteFx), Optional(objRedFx), Optional(objPuppleFx),
                   Optional(objYellowFx), Optional(objGreenFx), Optional(objRinbowFx));
REGISTER_COMPONENT(PoolItemJudgeChanged, Optional(goChangeEffect));
REGISTER_COMPONENT(PoolItemPressLong, Optional(objNormalFx), Optional(objFeverFx), Optional(objSuperFeverFx));
REGISTER_COMPONENT(PoolItemGimmick, Optional(canvasGroup), block, Optional(spriteGimmick));

namespace {

void Switch(const Handle<Node>& node, bool active) {
    if (node && node->IsActiveSelf() != active) node->SetActive(active);
}

/// Off and on again: its clips start over.
void Restart(const Handle<Node>& node) {
    if (!node) return;
    node->SetActive(false);
    node->SetActive(true);
}

}

void TimedPoolItem::StartShow(bool once) {
    // Playing again during a show moves the end time, so the show lasts a full showDuration from
    // the latest call.
    showEndTime = FrameTime::Now() + showDuration;
    isPlayOnce = once;
}

// Answers true once per show: played at 10 with a duration of 0.5, it is false until the clock
// reaches 10.5, then true, and the reset below makes it false again until the next StartShow.
bool TimedPoolItem::ShowEnded() {
    if (!IsRunning() || showEndTime > FrameTime::Now()) return false;
    showEndTime = NotRunning;
    return true;
}

void PoolItemBreak::Open() {
    // The base version switches the item's own node alone; this class's SetActive would light
    // every family's effect at once.
    IPoolItem::SetActive(true);
    // Forced, because the family equals the current one and Set would otherwise return before
    // choosing an effect.
    Set(currentFamily, true);
}

void PoolItemBreak::Clear() {
    ResetAll();
    IPoolItem::SetActive(false);
}

void PoolItemBreak::ResetAll() {
    // Dropping the end time keeps an old show from closing the item during its next use.
    showEndTime = NotRunning;
    SetChildrenActiveAll(false);
}

void PoolItemBreak::SetChildrenActiveAll(bool active) {
    for (const Handle<Node>* effect : Effects()) Switch(*effect, active);
}

void PoolItemBreak::SetActive(bool active) {
    IPoolItem::SetActive(active);
    SetChildrenActiveAll(active);
}

void PoolItemBreak::Set(FamilyType family, bool force) {
    if (!force && family == currentFamily) return;
    currentFamily = family;
    // The old effect goes off before the handle moves on, since Stop reaches only the current one.
    // The new effect stays dark until Play.
    Switch(currentFx, false);
    switch (family) {
    case FamilyType::Health: currentFx = objRedFx; break;
    case FamilyType::Score: currentFx = objPuppleFx; break;
    case FamilyType::Convert: currentFx = objYellowFx; break;
    case FamilyType::Lucky: currentFx = objGreenFx; break;
    case FamilyType::Rainbow: currentFx = objRinbowFx; break;
    default: currentFx = objWhiteFx; break;
    }
}

void PoolItemBreak::Play(bool once) {
    StartShow(once);
    Restart(currentFx);
}

void PoolItemBreak::Stop() { Switch(currentFx, false); }

void PoolItemBreak::OnFrame() {
    if (!ShowEnded()) return;
    Stop();
    // A show that is not a single play leaves the item in use, and its holder must close it.
    if (isPlayOnce) Close();
}

void PoolItemJudgeChanged::Open() { IPoolItem::SetActive(true); }

void PoolItemJudgeChanged::Clear() {
    ResetAll();
    IPoolItem::SetActive(false);
}

void PoolItemJudgeChanged::ResetAll() {
    showEndTime = NotRunning;
    Switch(goChangeEffect, false);
}

void PoolItemJudgeChanged::SetChildrenActiveAll(bool active) { Switch(goChangeEffect, active); }

void PoolItemJudgeChanged::SetActive(bool active) {
    IPoolItem::SetActive(active);
    SetChildrenActiveAll(active);
}

void PoolItemJudgeChanged::Play(bool once) {
    StartShow(once);
    Restart(goChangeEffect);
}

void PoolItemJudgeChanged::Stop() { Switch(goChangeEffect, false); }

void PoolItemJudgeChanged::OnFrame() {
    if (!IsRunning()) return;
    // Followed on each running frame, the last included. Anchored positions are copied as they
    // are, so both must share the same anchors and parent space to coincide.
    if (followTarget) SetPosition(followTarget->AnchoredPosition());
    if (!ShowEnded()) return;
    Stop();
    if (isPlayOnce) Close();
}

void PoolItemPressLong::Open() { IPoolItem::SetActive(true); }

void PoolItemPressLong::Clear() {
    Stop();
    IPoolItem::SetActive(false);
}

void PoolItemPressLong::SetChildrenActiveAll(bool active) {
    Switch(objNormalFx, active);
    Switch(objFeverFx, active);
    Switch(objSuperFeverFx, active);
}

void PoolItemPressLong::SetActive(bool active) {
    IPoolItem::SetActive(active);
    SetChildrenActiveAll(active);
}

// Chooses the effect without switching anything: the four families take the fever effect, Rainbow
// the super fever one, the rest the normal one. An effect already playing stays on until Stop,
// which therefore switches off all three.
void PoolItemPressLong::Set(FamilyType family) {
    currentFx = Model::Domain::Type::FamilyHelper::IsFamilyType(family) ? objFeverFx
                : family == FamilyType::Rainbow                        ? objSuperFeverFx
                                                                       : objNormalFx;
}

void PoolItemPressLong::Play() { Restart(currentFx); }

void PoolItemPressLong::Stop() { SetChildrenActiveAll(false); }

void PoolItemGimmick::Show(int entry) {
    if (!block || !spriteGimmick) return;
    Extension::Lumo3D::UI::UIExtension::TrySetSprite(block, (*spriteGimmick)[entry]);
    // The block takes the size of the new picture, not that of the one before.
    block->SetNativeSize();
}

void PoolItemGimmick::SetGimmick(int gimmickType) {
    // Type 0 shows entry 3 and type 3 entry 0; a type outside 0 to 3 falls back to entry 6, the
    // same as type 1.
    static constexpr int Entries[] = {3, 6, 5, 0};
    Show(gimmickType >= 0 && gimmickType < 4 ? Entries[gimmickType] : 6);
}

void PoolItemGimmick::SetQuestion(bool isGood) { Show(isGood ? 1 : 2); }

void PoolItemGimmick::OnRelease() {
    if (block) block->SetSprite(nullptr);
    Base::OnRelease();
}

}
