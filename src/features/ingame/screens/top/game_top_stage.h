/*
 * Declares a story stage's top layer, which callers can reach through the `ITopInfo` interface. A
 * new score goes in as a target: the play calls hand it to `numValue`, which counts toward it as
 * frames pass, while `scoreLabel` keeps what was last written to the digits. The two can therefore
 * differ in the middle of a count. The points of normal and critical notes each have their own
 * node, digits, label and timer.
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

/// The top layer of a story stage: the score counting up, the points of each judged note, the mark of the objective
/// score, the three bonus missions and the pause button.
class GameTop_Stage : public Extension::Lumo3D::UI::ManagedUIComponent, public GameTopInfo::ITopInfo {
    COMPONENT(GameTop_Stage, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    /// One bonus mission's place: its picture and its check mark.
    struct TopInfoForm {
        Handle<Engine::Node> item;
        Handle<Engine::Image> symbol;
        Handle<Engine::Image> checkMark;
        STRUCT_FIELDS(item, symbol, checkMark);
    };

    void Open(bool vfxOn, const GameTopInfo::BonusMissionData& bonusMissionData, GameTopInfo::Action onPauseClick);
    void SetScore(int32_t value);
    // Only sets the target and the rate; `numValue` moves on its own update. A call in the middle
    // of a count starts again from the value reached: at 100 with a target of 400 the rate is 300
    // a second, so half a second later it stands at 250.
    void PlayScoring(int32_t value) { numValue.Set(value); }
    static void SetBonusMissionClear(const TopInfoForm& form, bool isOn);
    const Handle<Engine::Button>& BtnPause() const { return btnPause; }
    // The last value given to the digits, which trails the target while the score counts up. It is
    // returned unclamped, so a negative value comes back as it is although the digits show 0.
    int32_t ShownScore() const { return scoreLabel.shown; }
    bool IsObjectiveAttained() const;

    void Close() override;
    Handle<Engine::Node> Object() const override { return GetNode(); }
    void HideFxAll() override;
    void PlayCriticalFx() override;
    void PlayScoring_Player01(int32_t value) override { numValue.Set(value); }
    void PlayPointsNormal_Player01(int32_t points) override;
    void PlayPointsCritical_Player01(int32_t points) override;
    void ShowBonusMissionClear(int index) override;
    void HideBonusMissionClear(int index) override;
    void PlayClearScoreFx(int32_t value) override;
    void PlayBonusMissionClearAll(bool isClear) override;
    void PlayBonusMissionClearAllFx(bool isClear) override;
    void OnUpdate(float deltaTime) override;

protected:
    void OnDestroy() override;

private:
    Handle<Engine::Image> bgScore;
    Handle<ScoreDigits> score;
    Handle<Engine::Node> objCriticalScoreFx;
    Handle<Engine::Node> objScoreAttainedFx;
    Handle<Engine::Node> objAbsorbScoreNormal;
    Handle<Engine::Node> objAbsorbScoreCritical;
    Handle<ScoreDigits> numAbsorbScoreNormal;
    Handle<ScoreDigits> numAbsorbScoreCritical;
    Handle<Engine::Image> bgMission;
    List<TopInfoForm> bonusMissions;
    Handle<Engine::Node> objMissionAttainedFx;
    Ref<Engine::Sprite> imgBasic;
    Ref<Engine::Sprite> imgAttain;
    /// A picture for each kind of mission, in the order of `BonusMissionIconType`.
    List<Ref<Engine::Sprite>> missionIcons;
    Handle<Engine::Button> btnPause;
    float pointsSeconds = 0.6f;
    bool useParticles = true;

    NumberingValue numValue;
    ScoreLabel scoreLabel;
    ScoreLabel normalPoints;
    ScoreLabel criticalPoints;
    // The timers hold only the seconds left, not the node, so one timer must be given the same
    // node at each start, stop and update.
    TimedVisible normalTimer;
    TimedVisible criticalTimer;
};

}
