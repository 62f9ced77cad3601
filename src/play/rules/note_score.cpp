#include "play/rules/note_score.h"

#include <algorithm>

#include "content/domain/code/config_code.h"

namespace Program::InGame {

namespace ConfigCode = Model::Domain::Code::ConfigCode;

NoteScoreRules NoteScoreRules::Read(InGameMode mode, const Delegate<double(int64_t, double)>& value) {
    auto byMode = [&value, mode](InGameMode target, int64_t normal, int64_t own, double fallback) {
        return value(mode == target ? own : normal, fallback);
    };
    const NoteScoreRules defaults;
    NoteScoreRules rules;
    rules.judge[0] = value(ConfigCode::SCORE_INCREASE_PER_JUDGE_MISS, defaults.judge[0]);
    rules.judge[1] = value(ConfigCode::SCORE_INCREASE_PER_JUDGE_GOOD, defaults.judge[1]);
    rules.judge[2] = value(ConfigCode::SCORE_INCREASE_PER_JUDGE_GREAT, defaults.judge[2]);
    rules.judge[3] = byMode(InGameMode::RankChange, ConfigCode::SCORE_INCREASE_PER_JUDGE_PERFECT,
                            ConfigCode::RANK_CHANGE_MODE_SCORE_INCREASE_PER_JUDGE_PERFECT, defaults.judge[3]);
    rules.familyMatch = value(ConfigCode::SCORE_INCREASE_PER_FAMILY_MATCH, defaults.familyMatch);
    rules.fever[1] = byMode(InGameMode::RankLucky, ConfigCode::SCORE_INCREASE_PER_FEVER,
                            ConfigCode::RANK_LUCKY_MODE_SCORE_INCREASE_PER_FEVER, defaults.fever[1]);
    rules.fever[2] = byMode(InGameMode::RankLucky, ConfigCode::SCORE_INCREASE_PER_SUPERFEVER,
                            ConfigCode::RANK_LUCKY_MODE_SCORE_INCREASE_PER_SUPERFEVER, defaults.fever[2]);
    rules.critical = byMode(InGameMode::RankScore, ConfigCode::SCORE_INCREASE_PER_CRITICAL,
                            ConfigCode::RANK_SCORE_MODE_SCORE_INCREASE_PER_CRITICAL, defaults.critical);
    return rules;
}

double NoteScoreRules::BaseScore(double cellScore, NoteJudgeType judged, bool familyMatched) const {
    const int judgeIndex = std::clamp(int(judged), 0, 3);
    return (familyMatched ? familyMatch : 1) * (judge[judgeIndex] * cellScore);
}

double NoteScoreRules::BonusScore(double baseScore, int feverClass, bool isCritical) const {
    return (isCritical ? critical : 1) * (fever[std::clamp(feverClass, 0, 2)] * baseScore);
}

double NoteScoreRules::PlainPerfectScore(const std::array<int32_t, Note::ChannelCount>& judgements,
                                         const std::array<double, Note::ChannelCount>& cellScores) const {
    double total = 0;
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        total += judgements[lane] * BonusScore(BaseScore(cellScores[lane], NoteJudgeType::Perfect, false), 0, false);
    }
    return total;
}

}
