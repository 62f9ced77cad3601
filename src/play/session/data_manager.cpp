/*
 * Builds, resets and closes the shared data of one play. DataManager::Open creates every part,
 * then StaticData turns the configuration, the mode and the player's cells into constants. Reset
 * loads those constants into DynamicData as the bases of values that change during play, so it
 * also serves a restart. SetScore joins the two, applying the constant rules to a lane's current
 * cell score. The frame lists gather events until InitFrame empties them, so whoever reads them
 * must run earlier in the frame.
 */
#include "play/session/data_manager.h"

#include <cmath>

#include "content/domain/code/config_code.h"
#include "content/services/config.h"

namespace Program::InGame {

namespace ConfigCode = Model::Domain::Code::ConfigCode;

using Model::Service::Content::Config;
using JudgeType = Note::JudgeType;

namespace {

double Integer(int64_t key, int32_t fallback) { return Config::GetInteger(key, fallback, true); }

}

// The configuration gives the width of each band, while the stored windows are distances from the
// line, so each one adds up the bands inside it. With the fallback widths the top becomes 328,
// 328, 178, 48 and the bottom 258, 258, 128, 53. Only Perfect and Great are scaled by the
// autobalance.
void StaticData::AreaInfo::Open(const std::optional<AutobalanceValues>& autobalance) {
    const double topPerfect = 1 + (autobalance ? autobalance->topPerfectIncrease : 0);
    const double topGreat = 1 + (autobalance ? autobalance->topGreateIncrease : 0);
    const double bottomPerfect = 1 + (autobalance ? autobalance->bottomPerfectIncrease : 0);
    const double bottomGreat = 1 + (autobalance ? autobalance->bottomGreateIncrease : 0);
    const int topMiss = Config::GetInteger(ConfigCode::JUDGE_TOP_MISS, JUDGE_TOP_MISS, true);
    const int topGood = Config::GetInteger(ConfigCode::JUDGE_TOP_GOOD, JUDGE_TOP_GOOD, true);
    const int topGreatPx = int(Config::GetInteger(ConfigCode::JUDGE_TOP_GREAT, JUDGE_TOP_GREAT, true) * topGreat);
    // The cast drops the fraction: an increase of 0.1 makes 48 into 52. As the outer windows
    // contain this band, they all move out by the same 4 pixels.
    const int topPerfectPx = int(Config::GetInteger(ConfigCode::JUDGE_TOP_PERFECT, JUDGE_TOP_PERFECT, true) * topPerfect);
    const int bottomMiss = Config::GetInteger(ConfigCode::JUDGE_BOTTOM_MISS, JUDGE_BOTTOM_MISS, true);
    const int bottomGood = Config::GetInteger(ConfigCode::JUDGE_BOTTOM_GOOD, JUDGE_BOTTOM_GOOD, true);
    const int bottomGreatPx = int(Config::GetInteger(ConfigCode::JUDGE_BOTTOM_GREAT, JUDGE_BOTTOM_GREAT, true) * bottomGreat);
    const int bottomPerfectPx = int(Config::GetInteger(ConfigCode::JUDGE_BOTTOM_PERFECT, JUDGE_BOTTOM_PERFECT, true) * bottomPerfect);
    judgeTopPixel = {topMiss + topGood + topGreatPx + topPerfectPx, topGood + topGreatPx + topPerfectPx,
                     topGreatPx + topPerfectPx, topPerfectPx};
    judgeBottomPixel = {bottomMiss + bottomGood + bottomGreatPx + bottomPerfectPx,
                        bottomGood + bottomGreatPx + bottomPerfectPx, bottomGreatPx + bottomPerfectPx, bottomPerfectPx};
    gimmickSupprisePosRate = Config::GetDouble(ConfigCode::GIMMICK_SURPRISE_POSITION, 0, true);
    gimmickSuppriseAlarmPosRate = Config::GetDouble(ConfigCode::GIMMICK_SURPRISE_ALARM_POSITION, 0, true);
}

// Needs the pixel windows from Open and must run again when the track's height changes. With a
// height of 1000 crossed in 2 seconds, 178 pixels become 0.356 seconds. A height of 0 or less
// gives zero windows and avoids the division.
void StaticData::AreaInfo::OnResize(double trackHeight, double trackPerSec) {
    for (int i = 0; i < 4; ++i) {
        judgeTopTime[i] = trackHeight > 0 ? judgeTopPixel[i] / trackHeight * trackPerSec : 0;
        judgeBottomTime[i] = trackHeight > 0 ? judgeBottomPixel[i] / trackHeight * trackPerSec : 0;
    }
}

void StaticData::Open(Ref<GameStartData> data, const std::optional<AutobalanceValues>& autobalance) {
    // Stored first because BuildValues reads the player and the mode from it.
    startData = std::move(data);
    areaInfo.Open(autobalance);
    BuildValues(autobalance);
}

void StaticData::Close() { startData = nullptr; }

void StaticData::BuildValues(const std::optional<AutobalanceValues>& autobalance) {
    const GameStartData::PlayerInfo& player = *startData->myPlayer;
    const InGameMode mode = startData->inGameMode;
    hp_Damage = player.gameInfo ? player.gameInfo->missPenalty : 0;
    // The decrease is a fraction: 0.2 turns a penalty of 50 into 40.
    if (autobalance) hp_Damage *= 1 - autobalance->missPenaltyDecrease;
    // Zeroed before summing, so opening again doesn't add to the old totals.
    hp_Max = totalCellScore = 0;
    for (const PlayCell& cell : player.cells) {
        // A negative code marks an empty slot, which adds neither HP nor score.
        if (cell.code < 0) continue;
        hp_Max += cell.hp;
        totalCellScore += cell.score;
    }
    // Fixes the play's mode, so each call names only the mode with its own key and the two keys to
    // choose from.
    auto byMode = [mode](InGameMode target, bool integer, int64_t normal, int64_t other, double fallback) {
        return DataManager::GetValueByMode(mode, target, integer, normal, other, fallback);
    };
    scoreRules =
        NoteScoreRules::Read(mode, [](int64_t code, double fallback) { return Config::GetDouble(code, fallback); });
    scoreGameResultHpToScoreFactor = GetHpToScoreFactor();
    feverGaugeLength = {Integer(ConfigCode::FEVER_POINT_TRANSFER_FEVER1, 1000), Integer(ConfigCode::FEVER_POINT_TRANSFER_FEVER2, 2000), Integer(ConfigCode::SUPERFEVER_GAUGE_VALUE, 3)};
    // Indexed Miss, Good, Great, Perfect. The Miss entry is negated, so a configured decrease of
    // 30 is stored as -30 and can be added like the other steps.
    const std::array<double, 4> steps = {-byMode(InGameMode::RankScore, true, ConfigCode::FEVER_POINT_DECREASE_PER_MISS, ConfigCode::RANK_SCORE_MODE_FEVER_POINT_DECREASE_PER_MISS, 0),
                                         byMode(InGameMode::RankScore, true, ConfigCode::FEVER_POINT_INCREASE_PER_GOOD, ConfigCode::RANK_SCORE_MODE_FEVER_POINT_INCREASE_PER_GOOD, 0),
                                         byMode(InGameMode::RankScore, true, ConfigCode::FEVER_POINT_INCREASE_PER_GREAT, ConfigCode::RANK_SCORE_MODE_FEVER_POINT_INCREASE_PER_GREAT, 0),
                                         byMode(InGameMode::RankScore, true, ConfigCode::FEVER_POINT_INCREASE_PER_PERFECT, ConfigCode::RANK_SCORE_MODE_FEVER_POINT_INCREASE_PER_PERFECT, 0)};
    // Both levels start from the same steps but keep separate arrays, so each can be changed
    // without the other.
    gaugeIncStepNormal = gaugeIncStepFever = steps;
    // Good and Great leave this gauge unchanged; only Miss and Perfect have a configured step.
    gaugeIncStepSuperFever = {Integer(ConfigCode::SUPERFEVER_GAUGE_DECREASE_PER_MISS, 0), 0, 0, Integer(ConfigCode::SUPERFEVER_GAUGE_INCREASE_PER_PERFECT, 0)};
    // This value has its own key in RankLucky, unlike the steps above, which switch on RankScore.
    gaugeDecStepSuperFever = byMode(InGameMode::RankLucky, true, ConfigCode::SUPERFEVER_GAUGE_DECREASE_PER_TIME, ConfigCode::RANK_LUCKY_MODE_SUPERFEVER_GAUGE_DECREASE_PER_TIME, 0);
}

// Picks a key by grade band: grade 13 uses the 11 to 15 key. Radadudir takes the highest band
// whatever the grade. Without game info, or with a grade outside 0 to 26, the key stays -1 and the
// factor is 0, so the remaining HP converts to no score.
double StaticData::GetHpToScoreFactor() const {
    int64_t key = -1;
    if (startData->gameMode == GameModeType::Radadudir) {
        key = ConfigCode::RANK_HP_MODE_VALUE_RANKGRADE_21_26;
    } else {
        const int grade = startData->myPlayer->gameInfo ? startData->myPlayer->gameInfo->grade : -1;
        if (grade >= 0 && grade <= 5) key = ConfigCode::RANK_HP_MODE_VALUE_RANKGRADE_0_5;
        else if (grade >= 6 && grade <= 10) key = ConfigCode::RANK_HP_MODE_VALUE_RANKGRADE_6_10;
        else if (grade >= 11 && grade <= 15) key = ConfigCode::RANK_HP_MODE_VALUE_RANKGRADE_11_15;
        else if (grade >= 16 && grade <= 20) key = ConfigCode::RANK_HP_MODE_VALUE_RANKGRADE_16_20;
        else if (grade >= 21 && grade <= 26) key = ConfigCode::RANK_HP_MODE_VALUE_RANKGRADE_21_26;
    }
    return key < 0 ? 0 : Integer(key, 1);
}

// Returns a pointer into this object's own arrays, so it shows later changes to the step and must
// not be kept beyond the object. The recorded judge is used as an index without a check and has to
// convert to 0 to 3. A level other than Normal or Fever reads the super fever steps.
const AffectValues* DynamicData::LastFeverGaugeAdd() const {
    if (!lastFeverGaugeAdd) return nullptr;
    const auto& [level, judge] = *lastFeverGaugeAdd;
    const auto& steps = level == FeverStatus::Normal ? avGaugeIncStepNormal
                        : level == FeverStatus::Fever ? avGaugeIncStepFever
                                                      : avGaugeIncStepSuperFever;
    return &steps[size_t(judge)];
}

// Only reserves room in the lists; the starting values are set later by DataManager::Reset.
void DynamicData::Open() {
    currentFrameStartedSkills.Reserve(4);
    currentFrameDamages.Reserve(8);
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        currentFrameJudgedStaticNotes[lane].Reserve(16);
        assistedNotes[lane].Reserve(16);
        deferredInputs[lane].Reserve(8);
        activateSkills[lane].Reserve(16);
    }
}

// Leaves hp and the remaining skill counts alone, since DataManager::Reset sets them right after
// from the player's cells.
void DynamicData::Reset() {
    SetFeverStatus(FeverStatus::Normal);
    feverStatusChangedTime = 0;
    feverGauges = {};
    lastFeverGaugeAdd.reset();
    currentFrameStartedSkills.Clear();
    currentFrameDamages.Clear();
    currentFrameTotalAddScore = 0;
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        currentFrameJudgedStaticNotes[lane].Clear();
        assistedNotes[lane].Clear();
        deferredInputs[lane].Clear();
        // Effects are closed while the list still holds them; clearing first would leave no way to
        // reach them here.
        for (const Ref<RuntimeData>& effect : activateSkills[lane]) effect->Close();
        activateSkills[lane].Clear();
    }
    for (AffectValues& value : avCellScores) value.Reset();
    for (auto* steps : {&avGaugeIncStepNormal, &avGaugeIncStepFever, &avGaugeIncStepSuperFever}) {
        for (AffectValues& value : *steps) value.Reset();
    }
    avHpMax.Reset();
    avHpDamage.Reset();
    avGaugeDecStepSuperFever.Reset();
    currentComboCount = 0;
}

void DynamicData::Close() {
    // Runs first so that active effects are closed before the values below are.
    Reset();
    for (AffectValues& value : avCellScores) value.Close();
    for (auto* steps : {&avGaugeIncStepNormal, &avGaugeIncStepFever, &avGaugeIncStepSuperFever}) {
        for (AffectValues& value : *steps) value.Close();
    }
    avHpMax.Close();
    avHpDamage.Close();
    avGaugeDecStepSuperFever.Close();
    isUndead = false;
}

// All parts are created before the first is opened, because the result and the clock are handed
// this manager and its accessors must already point at something. staticData is opened first:
// StartData and Reset read through it.
void DataManager::Open(Ref<GameStartData> startData, const std::optional<AutobalanceValues>& autobalance,
                       Ref<ITouchSource> touches) {
    staticData = MakeRef<StaticData>();
    dynamicData = MakeRef<DynamicData>();
    gameResult = MakeRef<GameResult>();
    inputDatas = MakeRef<InputDatas>();
    noteDatas = MakeRef<NoteDatas>();
    time = MakeRef<TimeController>();
    staticData->Open(startData, autobalance);
    dynamicData->Open();
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        // The lane families are filled in before noteDatas receives the same environment.
        dynamicData->environment->laneFamilies[lane] = startData->myPlayer->Cell(lane).Family();
    }
    gameResult->Open(Ref(this));
    inputDatas->Open(std::move(touches));
    noteDatas->Open(*startData, dynamicData->environment);
    time->Open(Ref(this), startData->myPlayer->context);
    Reset();
}

// Clears the parts first, then loads the starting values from staticData, which stays unchanged.
// The random generator isn't seeded here.
void DataManager::Reset() {
    noteDatas->Reset(random);
    dynamicData->Reset();
    gameResult->Reset();
    const GameStartData::PlayerInfo& player = *StartData()->myPlayer;
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        const PlayCell& cell = player.Cell(lane);
        const bool present = cell.code >= 0;
        // An empty slot still opens its value, with a base of 0, so code that reads a lane's score
        // needs no special case.
        dynamicData->avCellScores[lane].Open(present ? cell.score : 0);
        // An empty slot or a cell without a skill gets no activations.
        dynamicData->activateSkillRemainCounts[lane] = present && cell.skill ? cell.skill->SkillActiveCount() : 0;
    }
    dynamicData->avHpMax.Open(staticData->hp_Max);
    // Read after avHpMax is opened, so the play starts at full HP.
    dynamicData->hp = dynamicData->avHpMax.Value();
    dynamicData->avHpDamage.Open(staticData->hp_Damage);
    for (int judge = 0; judge < 4; ++judge) {
        dynamicData->avGaugeIncStepNormal[judge].Open(staticData->gaugeIncStepNormal[judge]);
        dynamicData->avGaugeIncStepFever[judge].Open(staticData->gaugeIncStepFever[judge]);
        dynamicData->avGaugeIncStepSuperFever[judge].Open(staticData->gaugeIncStepSuperFever[judge]);
    }
    dynamicData->avGaugeDecStepSuperFever.Open(staticData->gaugeDecStepSuperFever);
}

void DataManager::Close() {
    // staticData doubles as the mark of an open manager, so a second Close does nothing.
    // StartData, NoHp and the other accessors that read through these parts must not be called
    // afterwards.
    if (!staticData) return;
    dynamicData->Close();
    inputDatas->Close();
    noteDatas->Close();
    time->Close();
    // Closed last because StartData goes through it while the other parts close.
    staticData->Close();
    // The result outlives the play: the result pages read it.
    staticData = nullptr;
    dynamicData = nullptr;
    gameResult = nullptr;
    inputDatas = nullptr;
    noteDatas = nullptr;
    time = nullptr;
}

double DataManager::GetValueByMode(InGameMode currentMode, InGameMode targetMode, bool integer, int64_t normalCode,
                                   int64_t targetCode, double defaultValue) {
    const int64_t code = currentMode == targetMode ? targetCode : normalCode;
    // The default loses its fraction here: 0.5 becomes 0. Pass whole numbers when asking for an
    // integer key.
    if (integer) return Config::GetInteger(code, int32_t(defaultValue), true);
    return Config::GetDouble(code, defaultValue, true);
}

// Clears only the lists of one frame. The assisted notes, deferred inputs and active effects last
// across frames and stay.
void DataManager::InitFrame() {
    for (auto& lane : dynamicData->currentFrameJudgedStaticNotes) lane.Clear();
    dynamicData->currentFrameStartedSkills.Clear();
    dynamicData->currentFrameDamages.Clear();
    dynamicData->currentFrameTotalAddScore = 0;
}

// Expects the note's latest record to hold its judge and critical flag already. The score is
// assigned, not added, so scoring the same note again replaces the earlier result.
void DataManager::SetScore(Note& note, JudgeType judged) {
    Note::JudgedData& record = note.JudgedRecent();
    // Zeroed before the early return, so a note not yet judged or ignored keeps no older score.
    record.score = 0;
    if (record.judge == JudgeType::NotYet || record.judge == JudgeType::Ignored) return;
    // A matching family counts only together with a valid judgement.
    const bool matched = note.IsMatchedFamily() && Note::IsValidJudge(judged);
    // Keeps the index inside the lane array: a channel of -1 is scored as lane 0.
    const int lane = std::clamp(note.ChannelId(), 0, Note::ChannelCount - 1);
    record.baseScore = staticData->scoreRules.BaseScore(dynamicData->avCellScores[lane].Value(), judged, matched);
    record.avBonusScore.SetBaseValue(record.baseScore);
    // Class 0 is for a family not listed below, 1 for the four single families and 2 for Rainbow;
    // BonusScore receives it with the critical flag.
    int feverClass = 0;
    switch (note.Family()) {
        case Note::FamilyType::Health:
        case Note::FamilyType::Score:
        case Note::FamilyType::Convert:
        case Note::FamilyType::Lucky: feverClass = 1; break;
        case Note::FamilyType::Rainbow: feverClass = 2; break;
        default: break;
    }
    record.avBonusScore.SetBaseValue(
        staticData->scoreRules.BonusScore(record.baseScore, feverClass, record.isCritical));
    // Read back through Value and not taken from the base, so changes held by avBonusScore count
    // in the final score.
    record.score = record.avBonusScore.Value();
}

}
