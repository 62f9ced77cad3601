#pragma once

#include <optional>

#include "play/chart/note.h"
#include "play/rules/skill_types.h"

namespace Program::Model::Service::Content::CellSkill {

// What the members of the value enumerations stand for in play. The member that means all, and a number past the
// last member, match everything: a value of another kind reads as that member.

bool NoteTypeMatches(Domain::Type::SkillNoteType sought, const InGame::Note& note);
/// `SfFamilyMatched` matches a note whose family is that of its lane's cell.
bool FamilyMatches(Domain::Type::SkillFamilyType sought, const InGame::Note& note);
bool JudgeMatches(Domain::Type::SkillJudgeType sought, InGame::NoteJudgeType judge);
bool FeverMatches(Domain::Type::SkillFeverLevelType sought, InGame::FeverStatus fever);

/// The note family a member names; none for the members that name no single family (all, matched, past the last).
std::optional<Domain::Type::FamilyType> FamilyOf(Domain::Type::SkillFamilyType member);

}
