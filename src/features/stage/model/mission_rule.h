#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/domain/type/skill_condition_types.h"
#include "runtime/list.h"

/// How a bonus mission's condition text reads and how the value that a play observed for it is judged. The game
/// describes its missions with it, and the stand-in judges the values that a result brings with the same rules.
namespace Program::Model::Service::Content::MissionRule {

using ConditionType = Domain::Type::SkillConditionType;
using CompareType = Domain::Type::SkillConditionCompareType;

/// One item of a condition text: "TYPE#VALUE|COMPARE#THRESHOLD", of which "#VALUE" and the part after "|" may be left
/// out. Types and compare types are given by name or by number; a value is a number or a member name.
struct Item {
    ConditionType conditionType = ConditionType::ScAlwaysTrue;
    std::string conditionValue;
    CompareType compareType = CompareType::SccEqual;
    std::string compareValue;

    /// The compare value as a number; 0 for a name or nothing.
    double CompareNumber() const;
    /// The observed value held against the compare value.
    bool DoCompare(double observed) const;
};

/// The items of a text separated by ";". An item that does not read ends the list before it.
List<Item> Parse(std::string_view text);

/// Whether a mission whose first item is `item` was met in a play that observed `value` for it. Counts are compared;
/// multiples go by the remainder; the deck, outfit and "all families" tests observe 0 when they fail.
bool IsMet(const Item& item, double value);

/// The bit of the mission at that place in a stage's list: 1, 2, 4; 1 for any other place.
int32_t MissionFlag(int index);

}
