/*
 * Runs the score layer with its bonus missions, pause button and short-lived point numbers. `Open`
 * resets the score, lays out the missions from the data it is given and connects the pause click;
 * later calls mark missions and goals as reached, and `OnUpdate` advances the number and the two
 * point timers. Whether the score goal was reached is not kept in a flag but read from the picture
 * on the score backing.
 */
#include "features/ingame/screens/top/game_top_stage.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Program::View::InGameUI {

using namespace Engine;

REGISTER_COMPONENT(GameTop_Stage, bgScore, score, Optional(objCriticalScoreFx), Optional(objScoreAttainedFx),
                   objAbsorbScoreNormal, objAbsorbScoreCritical, numAbsorbScoreNormal, numAbsorbScoreCritical,
                   bgMission, bonusMissions, Optional(objMissionAttainedFx), imgBasic, imgAttain, missionIcons,
                   btnPause, pointsSeconds, useParticles);

namespace {

void SetShown(const Handle<Node>& node, bool shown) {
    if (node && node->IsActiveSelf() != shown) node->SetActive(shown);
}

/// An effect starts over by going off and on again.
void Restart(const Handle<Node>& node) {
    if (!node) return;
    node->SetActive(false);
    node->SetActive(true);
}

void ShowSprite(const Handle<Image>& image, const Ref<Sprite>& sprite) {
    if (image && image->GetSprite() != sprite) image->SetSprite(sprite);
}

}

void GameTop_Stage::Open(bool vfxOn, const GameTopInfo::BonusMissionData& data, GameTopInfo::Action onPauseClick) {
    // Clears the pause button's listeners, so that opening again does not make one click pause
    // twice.
    Close();
    useParticles = vfxOn;
    SetScore(0);
    // The mission data holds three entries, while the list of forms may be shorter or longer; the
    // loop keeps within both.
    for (int i = 0; i < bonusMissions.Count() && i < 3; ++i) {
        const TopInfoForm& form = bonusMissions[i];
        const int icon = static_cast<int>(data.icon[i]);
        // The icon's enum value is its index in `missionIcons`, so the two must stay in the same
        // order. A value outside the list leaves the picture as it was.
        if (form.symbol && missionIcons.HasIndex(icon)) form.symbol->SetSprite(missionIcons[icon]);
        SetBonusMissionClear(form, data.isClear[i]);
        // A stage without that mission shows no place for it.
        SetShown(form.item, data.exists[i]);
    }
    // The backing goes away only when the stage has none of the missions.
    SetShown(bgMission ? bgMission->GetNode() : nullptr, data.exists[0] || data.exists[1] || data.exists[2]);
    PlayBonusMissionClearAll(false);
    // Passing false hides the effect and does not play it.
    PlayBonusMissionClearAllFx(false);
    if (btnPause && onPauseClick) btnPause->OnClick().Add(onPauseClick);
}

void GameTop_Stage::SetScore(int32_t value) {
    numValue.Init(value);
    scoreLabel.Reset();
    scoreLabel.Set(score, value);
}

void GameTop_Stage::SetBonusMissionClear(const TopInfoForm& form, bool isOn) {
    SetShown(form.checkMark ? form.checkMark->GetNode() : nullptr, isOn);
    // A mission still to do is drawn faint.
    if (form.symbol) form.symbol->SetAlpha(isOn ? 1.0f : 0.45f);
}

void GameTop_Stage::Close() {
    if (btnPause) btnPause->OnClick().Clear();
    normalTimer.Stop(objAbsorbScoreNormal);
    criticalTimer.Stop(objAbsorbScoreCritical);
}

void GameTop_Stage::OnDestroy() {
    Close();
    ShowSprite(bgScore, nullptr);
    ShowSprite(bgMission, nullptr);
    bonusMissions.Clear();
    Base::OnDestroy();
}

void GameTop_Stage::HideFxAll() {
    SetShown(objCriticalScoreFx, false);
    SetShown(objScoreAttainedFx, false);
    SetShown(objMissionAttainedFx, false);
}

void GameTop_Stage::PlayCriticalFx() {
    if (useParticles) Restart(objCriticalScoreFx);
}

void GameTop_Stage::PlayPointsNormal_Player01(int32_t points) {
    // Both kinds of points are never up together: the other one is stopped before this one starts
    // its `pointsSeconds`.
    criticalTimer.Stop(objAbsorbScoreCritical);
    normalTimer.Start(objAbsorbScoreNormal, pointsSeconds);
    normalPoints.Set(numAbsorbScoreNormal, points);
}

void GameTop_Stage::PlayPointsCritical_Player01(int32_t points) {
    normalTimer.Stop(objAbsorbScoreNormal);
    criticalTimer.Start(objAbsorbScoreCritical, pointsSeconds);
    criticalPoints.Set(numAbsorbScoreCritical, points);
}

void GameTop_Stage::ShowBonusMissionClear(int index) {
    // An index without a form is ignored, so a caller need not know how many places the layer has.
    if (bonusMissions.HasIndex(index)) SetBonusMissionClear(bonusMissions[index], true);
}

void GameTop_Stage::HideBonusMissionClear(int index) {
    if (bonusMissions.HasIndex(index)) SetBonusMissionClear(bonusMissions[index], false);
}

// Compares pictures, so `imgAttain` and `imgBasic` have to differ, and setting the backing's
// picture elsewhere changes the answer.
bool GameTop_Stage::IsObjectiveAttained() const { return bgScore && bgScore->GetSprite() == imgAttain; }

// Only asks whether `value` is zero; the number itself is not drawn. Zero puts the basic backing
// back and hides the effect, which allows the goal to be celebrated again.
void GameTop_Stage::PlayClearScoreFx(int32_t value) {
    if (value != 0) {
        // Once a play: a backing that already shows the goal reached plays nothing.
        if (IsObjectiveAttained()) return;
        ShowSprite(bgScore, imgAttain);
        if (useParticles) Restart(objScoreAttainedFx);
        return;
    }
    ShowSprite(bgScore, imgBasic);
    SetShown(objScoreAttainedFx, false);
}

// Uses the same two pictures as the score backing, but on `bgMission`, so it does not affect
// `IsObjectiveAttained`.
void GameTop_Stage::PlayBonusMissionClearAll(bool isClear) { ShowSprite(bgMission, isClear ? imgAttain : imgBasic); }

void GameTop_Stage::PlayBonusMissionClearAllFx(bool isClear) {
    if (!useParticles || !objMissionAttainedFx) return;
    // Switched off in both cases: for true this makes the effect start over, for false it leaves
    // it hidden.
    objMissionAttainedFx->SetActive(false);
    if (isClear) objMissionAttainedFx->SetActive(true);
}

void GameTop_Stage::OnUpdate(float deltaTime) {
    // The label is written only in frames where `numValue` reports true, not in each one.
    if (numValue.OnUpdate(deltaTime)) scoreLabel.Set(score, numValue.Shown());
    normalTimer.OnUpdate(objAbsorbScoreNormal, deltaTime);
    criticalTimer.OnUpdate(objAbsorbScoreCritical, deltaTime);
}

}
