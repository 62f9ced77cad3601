#pragma once

#include <array>
#include <cstdint>

#include "play/chart/note.h"
#include "play/session/game_start_data.h"
#include "runtime/delegate.h"

namespace Program::InGame {

/// How a judged note scores: its lane's cell score, times its judgement's factor, and the family, fever and critical
/// bonuses. The play scores every note with these, and the stand-in makes its opponents' scores with them.
struct NoteScoreRules {
    /// Miss, Good, Great, Perfect.
    std::array<double, 4> scoreJudgeBonusesFactor{0, 1, 2, 3};
    double scoreFamilyMatchBonusFactor = 1;
    /// A note scored out of fever, in a fever colour, as a rainbow.
    std::array<double, 3> scoreFeverBonusFactor{1, 2, 4};
    double scoreCriticalBonusFactor = 2;

    /// The factors of a play of that mode. `value` answers a configuration key's number, or its second argument for
    /// a key that the configuration lacks; a mode with keys of its own reads those in place of the common ones.
    static NoteScoreRules Read(InGameMode mode, const Delegate<double(int64_t, double)>& value);

    /// Before the fever and critical bonuses, which the skills may still change.
    double BaseScore(double cellScore, NoteJudgeType judged, bool familyMatched) const;
    /// `feverClass` indexes `scoreFeverBonusFactor`.
    double BonusScore(double baseScore, int feverClass, bool isCritical) const;
    /// What a chart gives when every judgement is Perfect, out of fever, with no family matched and no skill:
    /// `judgements` counts each lane's scored judgements (a long note's start and end are two), `cellScores` the score
    /// of the cell on each lane.
    double PlainPerfectScore(const std::array<int32_t, Note::ChannelCount>& judgements,
                             const std::array<double, Note::ChannelCount>& cellScores) const;
};

}
