/*
 * Decides whether a note, a judgement or a fever status satisfies the member that a skill's text
 * names; EffectItem's CheckNote and CheckFever build their filters on these functions. The
 * functions keep no state, and a sought member without a case of its own places no restriction, so
 * it matches.
 */
#include "play/rules/skill_matching.h"

namespace Program::Model::Service::Content::CellSkill {

using namespace Domain::Type;
using InGame::FeverStatus;
using InGame::Note;
using Judge = InGame::NoteJudgeType;

bool NoteTypeMatches(SkillNoteType sought, const Note& note) {
    switch (sought) {
        case SkillNoteType::SnShort: return note.Type() == Note::NoteType::BasicNote;
        case SkillNoteType::SnLong: return note.Type() == Note::NoteType::LongNote;
        // Sought types other than short and long accept any note.
        default: return true;
    }
}

// An empty result means that the member stands for no single family, which FamilyMatches takes as
// no restriction.
std::optional<FamilyType> FamilyOf(SkillFamilyType member) {
    switch (member) {
        case SkillFamilyType::SfNormal: return FamilyType::Normal;
        case SkillFamilyType::SfHealth: return FamilyType::Health;
        case SkillFamilyType::SfScore: return FamilyType::Score;
        case SkillFamilyType::SfConvert: return FamilyType::Convert;
        case SkillFamilyType::SfLucky: return FamilyType::Lucky;
        case SkillFamilyType::SfRainbow: return FamilyType::Rainbow;
        default: return std::nullopt;
    }
}

bool FamilyMatches(SkillFamilyType sought, const Note& note) {
    // Must come before the lookup: FamilyOf has no case for SfFamilyMatched, so the empty result
    // would let every note through.
    if (sought == SkillFamilyType::SfFamilyMatched) return note.IsMatchedFamily();
    const std::optional<FamilyType> family = FamilyOf(sought);
    return !family || note.Family() == *family;
}

// The sought members overlap: a Great judgement satisfies SjGreat, SjGreaterThanEqualGreat and
// SjLessThanEqualGreat alike. The grouped cases list their judgements one by one, so they do not
// depend on the order of the Judge enum.
bool JudgeMatches(SkillJudgeType sought, Judge judge) {
    switch (sought) {
        case SkillJudgeType::SjNotYet: return judge == Judge::NotYet;
        case SkillJudgeType::SjMiss: return judge == Judge::Miss;
        case SkillJudgeType::SjGood: return judge == Judge::Good;
        case SkillJudgeType::SjGreat: return judge == Judge::Great;
        case SkillJudgeType::SjPerfect: return judge == Judge::Perfect;
        case SkillJudgeType::SjIgnore: return judge == Judge::Ignored;
        case SkillJudgeType::SjValid: return Note::IsValidJudge(judge);
        case SkillJudgeType::SjGreaterThanEqualGreat: return judge == Judge::Great || judge == Judge::Perfect;
        case SkillJudgeType::SjLessThanEqualGood: return judge == Judge::Miss || judge == Judge::Good;
        case SkillJudgeType::SjLessThanEqualGreat:
            return judge == Judge::Miss || judge == Judge::Good || judge == Judge::Great;
        // This case does depend on that order: a judgement whose number lies between Miss and
        // Perfect is included.
        case SkillJudgeType::SjNormalJudgeAll: return judge >= Judge::Miss && judge <= Judge::Perfect;
        default: return true;
    }
}

bool FeverMatches(SkillFeverLevelType sought, FeverStatus fever) {
    switch (sought) {
        case SkillFeverLevelType::SflNormal: return fever == FeverStatus::Normal;
        case SkillFeverLevelType::SflFever: return fever == FeverStatus::Fever;
        case SkillFeverLevelType::SflSuperFever: return fever == FeverStatus::SuperFever;
        // Tested as "not Normal", so a further fever status would match here without a change.
        case SkillFeverLevelType::SflFeverAndSuperFever: return fever != FeverStatus::Normal;
        default: return true;
    }
}

}
