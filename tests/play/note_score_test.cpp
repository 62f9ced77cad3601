/*
 * Checks how the scoring factors are read for each game mode and how they turn a cell's score into
 * a note's score. One test feeds the reader a fake configuration with recognisable values, then
 * one that only hands back the fallbacks. The other works on default-built rules, so its numbers
 * rest on the same defaults that the first test pins down.
 */
#include <gtest/gtest.h>

#include "content/domain/code/config_code.h"
#include "play/rules/note_score.h"

namespace Program::InGame {
namespace {

namespace ConfigCode = Model::Domain::Code::ConfigCode;

// A configuration that sets every score key, each to a value of its own.
double EveryKeySet(int64_t code, double) {
    // The six values differ from one another and from the default 1, so a factor read from the
    // wrong key shows up as a wrong number.
    switch (code) {
        case ConfigCode::SCORE_INCREASE_PER_JUDGE_PERFECT: return 5;
        case ConfigCode::RANK_CHANGE_MODE_SCORE_INCREASE_PER_JUDGE_PERFECT: return 7;
        case ConfigCode::SCORE_INCREASE_PER_FEVER: return 3;
        case ConfigCode::RANK_LUCKY_MODE_SCORE_INCREASE_PER_FEVER: return 6;
        case ConfigCode::SCORE_INCREASE_PER_CRITICAL: return 1.5;
        case ConfigCode::RANK_SCORE_MODE_SCORE_INCREASE_PER_CRITICAL: return 2.5;
        default: return 1;
    }
}

TEST(NoteScoreRules, EachRankedModeReadsItsOwnKeyAndEveryOtherModeTheCommonOne) {
    struct Case {
        InGameMode mode;
        double perfect, fever, critical;
    };
    const Case cases[] = {
        {InGameMode::Normal, 5, 3, 1.5},     {InGameMode::RankHp, 5, 3, 1.5},   {InGameMode::RankScore, 5, 3, 2.5},
        {InGameMode::RankChange, 7, 3, 1.5}, {InGameMode::RankLucky, 5, 6, 1.5}, {InGameMode::Streaming, 5, 3, 1.5},
    };
    // A mode's own key replaces one factor only: RankChange takes 7 for Perfect but keeps the
    // common 3 and 1.5.
    for (const Case& expected : cases) {
        const NoteScoreRules rules = NoteScoreRules::Read(expected.mode, &EveryKeySet);
        EXPECT_EQ(rules.scoreJudgeBonusesFactor[3], expected.perfect) << int(expected.mode);
        EXPECT_EQ(rules.scoreFeverBonusFactor[1], expected.fever) << int(expected.mode);
        EXPECT_EQ(rules.scoreCriticalBonusFactor, expected.critical) << int(expected.mode);
    }
    // A configuration without the keys keeps the play's defaults.
    const NoteScoreRules plain =
        NoteScoreRules::Read(InGameMode::RankScore, [](int64_t, double fallback) { return fallback; });
    EXPECT_EQ(plain.scoreJudgeBonusesFactor, (std::array<double, 4>{0, 1, 2, 3}));
    EXPECT_EQ(plain.scoreFeverBonusFactor, (std::array<double, 3>{1, 2, 4}));
    EXPECT_EQ(plain.scoreCriticalBonusFactor, 2);
}

TEST(NoteScoreRules, AJudgedNoteScoresItsCellTimesItsJudgementAndBonuses) {
    const NoteScoreRules rules;
    // Perfect is index 3 of the judgement factors, so 42 * 3 = 126; Good is index 1 and leaves 42.
    EXPECT_EQ(rules.BaseScore(42, NoteJudgeType::Perfect, false), 126);
    EXPECT_EQ(rules.BaseScore(42, NoteJudgeType::Good, false), 42);
    EXPECT_EQ(rules.BaseScore(42, NoteJudgeType::Miss, true), 0);
    // Index 2 of the fever factors is 4 and a critical doubles, giving 1008.
    EXPECT_EQ(rules.BonusScore(126, 2, true), 126 * 4 * 2);
    // Lanes score with their own cells, and a long note's two judgements both count.
    EXPECT_EQ(rules.PlainPerfectScore({10, 0, 4, 1}, {42, 54, 30, 0}), 10 * 126 + 4 * 90);
}

}
}
