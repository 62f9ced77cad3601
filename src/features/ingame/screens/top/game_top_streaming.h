/*
 * Declares the season modes' top bar, which callers can drive through `ITopInfo`. Scores pass from
 * `numValue`, which counts, to `scoreLabel`, which writes the digits; points go straight to their
 * labels and are shown for `pointsSeconds` by a timer. `Open` has to come first in a play, as it
 * sets the starting score, the normal look and the pause handler.
 */
#pragma once

#include "features/ingame/screens/top/game_top_info.h"
#include "features/ingame/screens/top/numbering_value.h"
#include "features/ingame/screens/top/score_label.h"
#include "features/ingame/screens/top/timed_visible.h"

namespace Engine {
class Button;
}

namespace Program::View::InGameUI {

/// The top layer of the season modes: the score counting up, which turns gold in super fever, the points of each
/// judged note, and the pause button.
class GameTop_Streaming : public Extension::Lumo3D::UI::ManagedUIComponent, public GameTopInfo::ITopInfo {
    COMPONENT(GameTop_Streaming, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    void Open(bool vfxOn, GameTopInfo::Action onPauseClick);
    void SetScore(int32_t value);
    // Repeating the current target changes nothing, so it may be called each frame without
    // restarting the count.
    void PlayScoring(int32_t value) { numValue.Set(value); }
    const Handle<Engine::Button>& BtnPause() const { return btnPause; }

    void Close() override;
    Handle<Engine::Node> Object() const override { return GetNode(); }
    void HideFxAll() override;
    void PlayCriticalFx() override;
    void PlayScoring_Player01(int32_t value) override { numValue.Set(value); }
    void PlayPointsNormal_Player01(int32_t points) override;
    void PlayPointsCritical_Player01(int32_t points) override;
    void ChangeFeverLevel(GameTopInfo::FeverStatus fever) override;
    void OnUpdate(float deltaTime) override;

protected:
    void OnDestroy() override;

private:
    Handle<Engine::Image> bgScore;
    Handle<ScoreDigits> score;
    Handle<Engine::Node> objCriticalScoreFx;
    Handle<Engine::Node> absorbScoreNormal;
    Handle<Engine::Node> absorbScoreCritical;
    Handle<ScoreDigits> scoreNormal;
    Handle<ScoreDigits> scoreSuperFever;
    Ref<Engine::Sprite> spriteBasicBg;
    Ref<Engine::Sprite> spriteSuperFeverBg;
    /// The score's colour outside and in super fever.
    Engine::Color basicColor;
    Engine::Color superFeverColor;
    Handle<Engine::Button> btnPause;
    // Must be above zero: a timer started with nothing left shows its node but never counts down
    // to hide it.
    float pointsSeconds = 0.6f;
    bool useParticles = true;

    NumberingValue numValue;
    // Each label remembers what it last wrote, so digits changed past their label would keep the
    // wrong number until the value changes.
    ScoreLabel scoreLabel, normalPoints, criticalPoints;
    TimedVisible normalTimer, criticalTimer;
};

}
