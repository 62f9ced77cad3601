/*
 * Shows the two scores of a ranked match and a bar of the left side's share. New scores go through
 * `SetNumbering`, which sets the targets and the bar's speed, and `OnUpdate` then moves numbers
 * and bar frame by frame; `SetScore` writes a score at once and leaves the bar alone. Normal and
 * critical points take turns, as starting one stops the other.
 */
#include "features/ingame/screens/top/game_top_rank.h"

#include <cmath>

#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Program::View::InGameUI {

using namespace Engine;

REGISTER_COMPONENT(GameTop_Rank, leftName, rightName, leftScore, rightScore, Optional(objLeftCriticalScoreFx),
                   Optional(objRightCriticalScoreFx), objLeftAbsorbScoreNormal, objLeftAbsorbScoreCritical,
                   numLeftAbsorbScoreNormal, numLeftAbsorbScoreCritical, leftBar, rightBar, centerBar, slideSec,
                   pointsSeconds, useParticles);

namespace {

void SetShown(const Handle<Node>& node, bool shown) {
    if (node && node->IsActiveSelf() != shown) node->SetActive(shown);
}

}

void GameTop_Rank::Open(bool vfxOn, const std::string& nickName, const std::string& rankNickName) {
    Close();
    useParticles = vfxOn;
    if (leftName) leftName->SetText(nickName);
    if (rightName) rightName->SetText(rankNickName);
    leftLabel.Set(leftScore, 0);
    rightLabel.Set(rightScore, 0);
    SliderUpdate();
}

void GameTop_Rank::SetScore(int32_t value, bool isLeft) {
    (isLeft ? leftNumValue : rightNumValue).Init(value);
    (isLeft ? leftLabel : rightLabel).Set(isLeft ? leftScore : rightScore, value);
}

void GameTop_Rank::SetProgressBar(float value) {
    if (!std::isfinite(value)) return;
    progressBar = value;
    SliderUpdate();
}

void GameTop_Rank::SliderUpdate() {
    // Only the drawing is limited. At 0.95 the left bar fills 0.9, the right 0.1 and the centre
    // stands at 0.9, while `progressBar` keeps 0.95 so that a slide can still reach its goal.
    const float shown = std::clamp(progressBar, 0.1f, 0.9f);
    if (leftBar) leftBar->SetFillAmount(shown);
    if (rightBar) rightBar->SetFillAmount(1 - shown);
    if (centerBar) {
        const Vector2 min = centerBar->AnchorMin(), max = centerBar->AnchorMax();
        // Both anchors get the same x, which pins the marker to the point where the fills meet; y
        // is kept.
        centerBar->SetAnchorMin({shown, min.y});
        centerBar->SetAnchorMax({shown, max.y});
    }
}

void GameTop_Rank::SetNumbering(int32_t value, bool isLeft) {
    (isLeft ? leftNumValue : rightNumValue).Set(value);
    const float left = static_cast<float>(leftNumValue.TargetValue());
    const float right = static_cast<float>(rightNumValue.TargetValue());
    // While both are 0 the share is not a number, and the bar stays where it is.
    latestProgress = left / (left + right);
    // The speed covers the whole gap in `slideSec`. With targets 300 and 100 the share is 0.75;
    // from 0.5 in 0.3 s that makes about 0.83 a second. Each new score works it out again from
    // where the bar stands now.
    deltaProgress = (latestProgress - progressBar) / slideSec;
}

void GameTop_Rank::Close() {
    leftLabel.Set(leftScore, 0);
    rightLabel.Set(rightScore, 0);
    normalPoints.Set(numLeftAbsorbScoreNormal, 0);
    criticalPoints.Set(numLeftAbsorbScoreCritical, 0);
    normalTimer.Stop(objLeftAbsorbScoreNormal);
    criticalTimer.Stop(objLeftAbsorbScoreCritical);
}

void GameTop_Rank::OnDestroy() {
    Close();
    Base::OnDestroy();
}

void GameTop_Rank::HideFxAll() {
    SetShown(objLeftCriticalScoreFx, false);
    SetShown(objRightCriticalScoreFx, false);
}

void GameTop_Rank::PlayCriticalFx() {
    if (!useParticles || !objLeftCriticalScoreFx) return;
    // Going off and on again restarts an effect that is still showing.
    objLeftCriticalScoreFx->SetActive(false);
    objLeftCriticalScoreFx->SetActive(true);
}

void GameTop_Rank::PlayPointsNormal_Player01(int32_t points) {
    criticalTimer.Stop(objLeftAbsorbScoreCritical);
    normalTimer.Start(objLeftAbsorbScoreNormal, pointsSeconds);
    normalPoints.Set(numLeftAbsorbScoreNormal, points);
}

void GameTop_Rank::PlayPointsCritical_Player01(int32_t points) {
    normalTimer.Stop(objLeftAbsorbScoreNormal);
    criticalTimer.Start(objLeftAbsorbScoreCritical, pointsSeconds);
    criticalPoints.Set(numLeftAbsorbScoreCritical, points);
}

void GameTop_Rank::OnUpdate(float deltaTime) {
    if (leftNumValue.OnUpdate(deltaTime)) leftLabel.Set(leftScore, leftNumValue.Shown());
    if (rightNumValue.OnUpdate(deltaTime)) rightLabel.Set(rightScore, rightNumValue.Shown());
    // A share that is not a number compares unequal to everything, so the first two tests let it
    // pass and only `isfinite` stops it.
    if (deltaProgress != 0 && latestProgress != progressBar && std::isfinite(latestProgress)) {
        float next = progressBar + deltaProgress * deltaTime;
        // Stops an overshoot in either direction: at 0.7, moving 0.83 a second, a frame of 0.1 s
        // would give 0.78 and is cut to 0.75. Landing exactly on the goal also ends the slide.
        if ((deltaProgress > 0 && next > latestProgress) || (deltaProgress < 0 && next < latestProgress)) {
            next = latestProgress;
        }
        SetProgressBar(next);
    }
    normalTimer.OnUpdate(objLeftAbsorbScoreNormal, deltaTime);
    criticalTimer.OnUpdate(objLeftAbsorbScoreCritical, deltaTime);
}

}
