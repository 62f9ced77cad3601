#pragma once

#include <array>
#include <optional>

#include "play/chart/note_datas.h"
#include "play/result/game_result.h"
#include "play/rules/note_score.h"
#include "play/rules/skill_effect.h"
#include "play/session/game_start_data.h"
#include "play/session/input_datas.h"
#include "play/session/time_controller.h"

namespace Program::InGame {

/// The easier judgement that a losing streak earns, as fractions.
struct AutobalanceValues {
    double topPerfectIncrease = 0;
    double topGreateIncrease = 0;
    double bottomPerfectIncrease = 0;
    double bottomGreateIncrease = 0;
    double missPenaltyDecrease = 0;
};

/// The constants of one play, read from the configuration once when it opens.
class StaticData : public Object {
public:
    /// The judgement windows, in pixels of the track and in seconds. Index 0 to 3 is Miss, Good, Great, Perfect;
    /// "top" is the side the notes come from (early hits), "bottom" the side they leave by (late ones).
    class AreaInfo {
    public:
        static constexpr int JUDGE_TOP_MISS = 0, JUDGE_TOP_GOOD = 150, JUDGE_TOP_GREAT = 130, JUDGE_TOP_PERFECT = 48;
        static constexpr int JUDGE_BOTTOM_PERFECT = 53, JUDGE_BOTTOM_GREAT = 75, JUDGE_BOTTOM_GOOD = 130,
                             JUDGE_BOTTOM_MISS = 0;

        void Open(const std::optional<AutobalanceValues>& autobalance);
        /// The windows in seconds for a track of that height, crossed in `trackPerSec` seconds.
        void OnResize(double trackHeight, double trackPerSec);
        void Close() {}

        std::array<int32_t, 4> judgeTopPixel{};
        std::array<int32_t, 4> judgeBottomPixel{};
        std::array<double, 4> judgeTopTime{};
        std::array<double, 4> judgeBottomTime{};
        double gimmickSupprisePosRate = 0;
        double gimmickSuppriseAlarmPosRate = 0;
    };

    void Open(Ref<GameStartData> startData, const std::optional<AutobalanceValues>& autobalance);
    void Close();
    /// The score of each HP point left at the end of a play that converts them.
    double GetHpToScoreFactor() const;

    Ref<GameStartData> startData;
    AreaInfo areaInfo;
    double beatPerSecond = 0;
    double tickPerSecond = 0;
    double hp_Max = 0;
    double hp_Damage = 0;
    double totalCellScore = 0;
    NoteScoreRules scoreRules;
    double scoreGameResultHpToScoreFactor = 0;
    std::array<double, 3> feverGaugeLength{};
    std::array<double, 4> gaugeIncStepNormal{};
    std::array<double, 4> gaugeIncStepFever{};
    std::array<double, 4> gaugeIncStepSuperFever{};
    double gaugeDecStepSuperFever = 0;

private:
    void BuildValues(const std::optional<AutobalanceValues>& autobalance);
};

/// The state of one play that the judgement, the skills and the play screen share.
class DynamicData : public Object {
public:
    struct ActiveSkill {
        int channelIndex = 0;
        Ref<Model::Service::Content::Skill> skill;
    };
    struct HpValue {
        int channelIndex = 0;
        Ref<Note> note;
        double value = 0;
    };
    /// A judgement held back for touch assist until its note reaches the miss line.
    struct InputData {
        double elapsed = 0;
        bool assist = false;
        Ref<Note> assistedNote;
        Ref<Note> targetNote;
        Note::Judged judged;
    };
    using RuntimeData = Model::Service::Content::CellSkill::SkillEffect::RuntimeData;
    using Lanes = std::array<List<Ref<Note>>, Note::ChannelCount>;

    void Open();
    void Reset();
    void Close();

    FeverStatus feverStatus() const { return environment->feverStatus; }
    void SetFeverStatus(FeverStatus value) { environment->feverStatus = value; }

    std::array<double, 4> currentFrameJudgeTopTime{};
    std::array<double, 4> currentFrameJudgeBottomTime{};
    double showTopGameTime = 0;
    double showBottomGameTime = 0;
    double judgeMissTime = 0;
    float beat = 0;
    float normalizedBeat = 0;
    std::array<AffectValues, 4> avCellScores{};
    double hp = 0;
    AffectValues avHpMax;
    AffectValues avHpDamage;
    Ref<NoteEnvironment> environment = MakeRef<NoteEnvironment>();
    double feverStatusChangedTime = 0;
    std::array<double, 3> feverGauges{};
    /// The step of the latest gauge increase; none before the first.
    const AffectValues* LastFeverGaugeAdd() const;
    void SetLastFeverGaugeAdd(FeverStatus level, Note::JudgeType judge) { lastFeverGaugeAdd = {level, judge}; }
    std::array<AffectValues, 4> avGaugeIncStepNormal{};
    std::array<AffectValues, 4> avGaugeIncStepFever{};
    std::array<AffectValues, 4> avGaugeIncStepSuperFever{};
    AffectValues avGaugeDecStepSuperFever;
    std::array<int32_t, 4> activateSkillRemainCounts{};
    int32_t currentComboCount = 0;
    List<ActiveSkill> currentFrameStartedSkills;
    Lanes currentFrameJudgedStaticNotes;
    double currentFrameTotalAddScore = 0;
    List<HpValue> currentFrameDamages;
    Lanes assistedNotes;
    std::array<List<InputData>, Note::ChannelCount> deferredInputs;
    std::array<List<Ref<RuntimeData>>, Note::ChannelCount> activateSkills;
    bool isUndead = false;

private:
    std::optional<std::pair<FeverStatus, Note::JudgeType>> lastFeverGaugeAdd;
};

/// The data hub of one player's play: its constants, state, statistics, touches, notes and clock.
class DataManager : public Object {
public:
    void Open(Ref<GameStartData> startData, const std::optional<AutobalanceValues>& autobalance,
              Ref<ITouchSource> touches);
    /// Back to the start of the play: families dealt again, statistics zeroed, skills' changes gone.
    void Reset();
    void Close();

    /// Reads key `targetCode` in the rule set `targetMode`, else `normalCode`.
    static double GetValueByMode(InGameMode currentMode, InGameMode targetMode, bool integer, int64_t normalCode,
                                 int64_t targetCode, double defaultValue);
    double GetInGameRandomValue(double min, double max) { return random.Range(min, max); }
    int32_t GetInGameRandomValue(int32_t min, int32_t max) { return random.Range(min, max); }
    Random& InGameRandom() { return random; }

    double ConvertCurrentHpToScore() const { return dynamicData->hp * staticData->scoreGameResultHpToScoreFactor; }
    bool NoHp() const { return !dynamicData->isUndead && dynamicData->hp <= 0; }
    bool StillAlive() const { return !NoHp() || gameResult->Revive().CanRevive(); }
    /// Empties the lists of what happened this frame; the play screen calls it at the end of the frame.
    void InitFrame();
    void SetScore(Note& note, Note::JudgeType judged);

    const Ref<StaticData>& Static() const { return staticData; }
    const Ref<DynamicData>& Dynamic() const { return dynamicData; }
    const Ref<GameResult>& Result() const { return gameResult; }
    const Ref<InputDatas>& Inputs() const { return inputDatas; }
    const Ref<NoteDatas>& Notes() const { return noteDatas; }
    const Ref<TimeController>& Time() const { return time; }
    const Ref<GameStartData>& StartData() const { return staticData->startData; }

private:
    Ref<StaticData> staticData;
    Ref<DynamicData> dynamicData;
    Ref<GameResult> gameResult;
    Ref<InputDatas> inputDatas;
    Ref<NoteDatas> noteDatas;
    Ref<TimeController> time;
    Random random;
};

}
