/*
 * Builds the scoring factors of a mode from configuration numbers, then turns a cell score into
 * points in two steps. BaseScore applies the judgement and family factors, and its result is what
 * BonusScore multiplies by the fever and critical factors. PlainPerfectScore chains the same two
 * steps over the lanes, so a change to either also moves that total.
 */
#include "play/rules/note_score.h"

#include <algorithm>

#include "content/domain/code/config_code.h"

namespace Program::InGame {

namespace ConfigCode = Model::Domain::Code::ConfigCode;

NoteScoreRules NoteScoreRules::Read(InGameMode mode, const Delegate<double(int64_t, double)>& value) {
    // Picks one key by mode and asks for that one alone. When a mode's own key is absent the
    // answer is the built-in default, not the common key's number: RankLucky without its fever key
    // gets 2, whatever SCORE_INCREASE_PER_FEVER holds.
    auto byMode = [&value, mode](InGameMode target, int64_t normal, int64_t own, double fallback) {
        return value(mode == target ? own : normal, fallback);
    };
    // An untouched instance, so the fallbacks come from the initializers in the header and need no
    // second copy here.
    const NoteScoreRules defaults;
    NoteScoreRules rules;
    auto& judge = rules.scoreJudgeBonusesFactor;
    auto& fever = rules.scoreFeverBonusFactor;
    judge[0] = value(ConfigCode::SCORE_INCREASE_PER_JUDGE_MISS, defaults.scoreJudgeBonusesFactor[0]);
    judge[1] = value(ConfigCode::SCORE_INCREASE_PER_JUDGE_GOOD, defaults.scoreJudgeBonusesFactor[1]);
    judge[2] = value(ConfigCode::SCORE_INCREASE_PER_JUDGE_GREAT, defaults.scoreJudgeBonusesFactor[2]);
    judge[3] = byMode(InGameMode::RankChange, ConfigCode::SCORE_INCREASE_PER_JUDGE_PERFECT,
                      ConfigCode::RANK_CHANGE_MODE_SCORE_INCREASE_PER_JUDGE_PERFECT,
                      defaults.scoreJudgeBonusesFactor[3]);
    rules.scoreFamilyMatchBonusFactor =
        value(ConfigCode::SCORE_INCREASE_PER_FAMILY_MATCH, defaults.scoreFamilyMatchBonusFactor);
    // Index 0, the factor out of fever, has no key and keeps its default of 1.
    fever[1] = byMode(InGameMode::RankLucky, ConfigCode::SCORE_INCREASE_PER_FEVER,
                      ConfigCode::RANK_LUCKY_MODE_SCORE_INCREASE_PER_FEVER, defaults.scoreFeverBonusFactor[1]);
    fever[2] = byMode(InGameMode::RankLucky, ConfigCode::SCORE_INCREASE_PER_SUPERFEVER,
                      ConfigCode::RANK_LUCKY_MODE_SCORE_INCREASE_PER_SUPERFEVER, defaults.scoreFeverBonusFactor[2]);
    rules.scoreCriticalBonusFactor =
        byMode(InGameMode::RankScore, ConfigCode::SCORE_INCREASE_PER_CRITICAL,
               ConfigCode::RANK_SCORE_MODE_SCORE_INCREASE_PER_CRITICAL, defaults.scoreCriticalBonusFactor);
    return rules;
}

double NoteScoreRules::BaseScore(double cellScore, NoteJudgeType judged, bool familyMatched) const {
    // The judgement's number is the array index, so the enum's order and the array's must agree.
    // Numbers below 0 score as index 0 and those above 3 as index 3.
    const int judgeIndex = std::clamp(int(judged), 0, 3);
    return (familyMatched ? scoreFamilyMatchBonusFactor : 1) * (scoreJudgeBonusesFactor[judgeIndex] * cellScore);
}

// With the default factors, a cell score of 100 at judge index 2 has a base of 2 * 100 = 200;
// fever class 1 and a critical make it 2 * (2 * 200) = 800. A class outside 0 to 2 is clamped to
// the nearer end.
double NoteScoreRules::BonusScore(double baseScore, int feverClass, bool isCritical) const {
    return (isCritical ? scoreCriticalBonusFactor : 1) *
           (scoreFeverBonusFactor[std::clamp(feverClass, 0, 2)] * baseScore);
}

double NoteScoreRules::PlainPerfectScore(const std::array<int32_t, Note::ChannelCount>& judgements,
                                         const std::array<double, Note::ChannelCount>& cellScores) const {
    double total = 0;
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        // With the default factors, 10 judgements on a lane whose cell scores 100 add 10 * 3 * 100
        // = 3000.
        total += judgements[lane] * BonusScore(BaseScore(cellScores[lane], NoteJudgeType::Perfect, false), 0, false);
    }
    return total;
}

}
