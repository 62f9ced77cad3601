#pragma once

#include "play/rules/skill_condition.h"

/// How the value that a play observed for a bonus mission is judged. The game's play records the values, and the
/// stand-in judges those that a result brings by the same rules.
namespace Program::Model::Service::Content::MissionRule {

using Item = CellSkill::SkillCondition::ConditionItem;
using ConditionType = Domain::Type::SkillConditionType;
using CompareType = Domain::Type::SkillConditionCompareType;

/// Whether a mission whose first condition item is `item` was met in a play that observed `value` for it. Counts are
/// compared; multiples go by the remainder; the deck, outfit and "all families" tests observe 0 when they fail.
bool IsMet(const Item& item, double value);

/// The bit of the mission at that place in a stage's list: 1, 2, 4; 1 for any other place.
int32_t MissionFlag(int index);

}
