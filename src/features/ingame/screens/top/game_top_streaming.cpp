/*
 * Runs the top bar of the season modes. Opening resets score, colours and click handler; after
 * that a new score only sets a target, and the frame update moves the count and writes the digits.
 * Normal and critical points share one place in time: starting one stops the other, and the frame
 * update hides whichever has run out.
 */
#include "features/ingame/screens/top/game_top_streaming.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Program::View::InGameUI {

using namespace Engine;

REGISTER_COMPONENT(GameTop_Streaming, bgScore, score, Optional(objCriticalScoreFx), absorbScoreNormal,
                   absorbScoreCritical, scoreNormal, scoreSuperFever, spriteBasicBg, spriteSuperFeverBg, basicColor,
                   superFeverColor, btnPause, pointsSeconds, useParticles);

void GameTop_Streaming::Open(bool vfxOn, GameTopInfo::Action onPauseClick) {
    // Must come before the handler is added below, since it clears the button's handlers; it also
    // keeps a second opening from stacking them.
    Close();
    useParticles = vfxOn;
    SetScore(0);
    ChangeFeverLevel(GameTopInfo::FeverStatus::Normal);
    if (btnPause && onPauseClick) btnPause->OnClick().Add(onPauseClick);
}

void GameTop_Streaming::SetScore(int32_t value) {
    numValue.Init(value);
    // Forgets the last written value, so the digits are written even when `value` equals it.
    scoreLabel.Reset();
    scoreLabel.Set(score, value);
}

void GameTop_Streaming::Close() {
    if (btnPause) btnPause->OnClick().Clear();
    if (objCriticalScoreFx) objCriticalScoreFx->SetActive(false);
    normalTimer.Stop(absorbScoreNormal);
    criticalTimer.Stop(absorbScoreCritical);
}

void GameTop_Streaming::OnDestroy() {
    Close();
    if (bgScore) bgScore->SetSprite(nullptr);
    Base::OnDestroy();
}

void GameTop_Streaming::HideFxAll() {
    if (objCriticalScoreFx) objCriticalScoreFx->SetActive(false);
}

void GameTop_Streaming::PlayCriticalFx() {
    if (!useParticles || !objCriticalScoreFx) return;
    // Off and on again, because switching on a node still active from the last critical note would
    // change nothing.
    objCriticalScoreFx->SetActive(false);
    objCriticalScoreFx->SetActive(true);
}

void GameTop_Streaming::PlayPointsNormal_Player01(int32_t points) {
    criticalTimer.Stop(absorbScoreCritical);
    // Sets the time left anew, so quick successive notes keep the points on screen instead of
    // blinking.
    normalTimer.Start(absorbScoreNormal, pointsSeconds);
    normalPoints.Set(scoreNormal, points);
}

void GameTop_Streaming::PlayPointsCritical_Player01(int32_t points) {
    normalTimer.Stop(absorbScoreNormal);
    criticalTimer.Start(absorbScoreCritical, pointsSeconds);
    criticalPoints.Set(scoreSuperFever, points);
}

void GameTop_Streaming::ChangeFeverLevel(GameTopInfo::FeverStatus fever) {
    const bool super = fever == GameTopInfo::FeverStatus::SuperFever;
    if (bgScore) bgScore->SetSprite(super ? spriteSuperFeverBg : spriteBasicBg);
    // The background has already been changed by now, so a bar without score digits still follows
    // the fever.
    if (!score) return;
    const Engine::Color color = super ? superFeverColor : basicColor;
    for (const List<ScoreDigits::Element>* part : {&score->Elements(), &score->Commas()}) {
        for (const ScoreDigits::Element& element : *part) {
            if (element && element->GetGraphic()) element->GetGraphic()->SetColor(color);
        }
    }
}

void GameTop_Streaming::OnUpdate(float deltaTime) {
    // The update also returns true on the frame that reaches the target, so the final score gets
    // written before the counting falls still.
    if (numValue.OnUpdate(deltaTime)) scoreLabel.Set(score, numValue.Shown());
    normalTimer.OnUpdate(absorbScoreNormal, deltaTime);
    criticalTimer.OnUpdate(absorbScoreCritical, deltaTime);
}

}
