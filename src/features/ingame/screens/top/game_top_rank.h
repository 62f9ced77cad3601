#pragma once

#include "features/ingame/screens/top/game_top_info.h"
#include "features/ingame/screens/top/numbering_value.h"
#include "features/ingame/screens/top/score_label.h"
#include "features/ingame/screens/top/timed_visible.h"

namespace Program::View::InGameUI {

/// The top layer of a ranked match: both names and scores, the points of the player's judged notes, and a
/// tug-of-war bar of the two scores that never draws past a tenth from either end.
class GameTop_Rank : public Extension::Lumo3D::UI::ManagedUIComponent, public GameTopInfo::ITopInfo {
    COMPONENT(GameTop_Rank, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    void Open(bool vfxOn, const std::string& nickName, const std::string& rankNickName);
    void SetScore(int32_t value, bool isLeft);
    float ProgressBar() const { return progressBar; }
    /// A value that is not a number, or is infinite, is ignored.
    void SetProgressBar(float value);
    void SliderUpdate();

    void Close() override;
    Handle<Engine::Node> Object() const override { return GetNode(); }
    void HideFxAll() override;
    void PlayCriticalFx() override;
    void PlayScoring_Player01(int32_t value) override { SetNumbering(value, true); }
    void PlayScoring_Player02(int32_t value) override { SetNumbering(value, false); }
    void PlayPointsNormal_Player01(int32_t points) override;
    void PlayPointsCritical_Player01(int32_t points) override;
    void OnUpdate(float deltaTime) override;

protected:
    void OnDestroy() override;

private:
    void SetNumbering(int32_t value, bool isLeft);

    Handle<Engine::Text> leftName;
    Handle<Engine::Text> rightName;
    Handle<ScoreDigits> leftScore;
    Handle<ScoreDigits> rightScore;
    Handle<Engine::Node> objLeftCriticalScoreFx;
    Handle<Engine::Node> objRightCriticalScoreFx;
    Handle<Engine::Node> objLeftAbsorbScoreNormal;
    Handle<Engine::Node> objLeftAbsorbScoreCritical;
    Handle<ScoreDigits> numLeftAbsorbScoreNormal;
    Handle<ScoreDigits> numLeftAbsorbScoreCritical;
    /// The two sides fill from the ends; the centre marks where they meet.
    Handle<Engine::Image> leftBar;
    Handle<Engine::Image> rightBar;
    Handle<Engine::RectTransform> centerBar;
    float slideSec = 0.3f;
    float pointsSeconds = 0.6f;
    bool useParticles = true;

    float deltaProgress = 0;
    float latestProgress = 0;
    float progressBar = 0.5f;
    NumberingValue leftNumValue;
    NumberingValue rightNumValue;
    ScoreLabel leftLabel, rightLabel, normalPoints, criticalPoints;
    TimedVisible normalTimer, criticalTimer;
};

}
