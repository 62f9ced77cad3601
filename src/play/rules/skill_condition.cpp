/*
 * Parses condition texts into items and offers the comparisons that play uses to test them. Parse
 * cuts the text at ";", "|" and "#" and hands the tokens to ConditionItem::Parse, which decides
 * whether the item is kept. DoCompare, CompareEqual and CompareMultiple then hold an observed
 * value against the stored compare type and value.
 */
#include "play/rules/skill_condition.h"

#include <cmath>

#include "play/rules/skill_check_timing.h"
#include "runtime/text/strings.h"

namespace Program::Model::Service::Content::CellSkill {

using namespace Domain::Type;

// The fields are written one after another, so a failure can leave the item half filled; the
// caller must discard it on false.
bool SkillCondition::ConditionItem::Parse(std::string_view typeText, std::string_view valueText,
                                          std::string_view compareTypeText, std::string_view compareValueText) {
    if (!ParseMemberOrNumber(typeText, conditionType)) return false;
    if (!conditionValue.Parse(valueText)) return false;
    compareType = SkillConditionCompareType::SccEqual;
    if (!compareTypeText.empty() && !ParseMemberOrNumber(compareTypeText, compareType)) return false;
    return compareValue.Parse(compareValueText);
}

bool SkillCondition::ConditionItem::DoCompare(double observed) const {
    const double sought = compareValue.GetNumber();
    switch (compareType) {
        // The tolerance absorbs rounding: 0.1 + 0.2 is not exactly 0.3 in a double but counts as
        // equal to it.
        case SkillConditionCompareType::SccEqual: return std::abs(sought - observed) < 0.000001;
        case SkillConditionCompareType::SccNotEqual: return observed != sought;
        case SkillConditionCompareType::SccNotEqualAll: return false;
        case SkillConditionCompareType::SccGreaterThan: return observed > sought;
        case SkillConditionCompareType::SccLessThan: return observed < sought;
        case SkillConditionCompareType::SccGreaterThanEqual: return observed >= sought;
        case SkillConditionCompareType::SccLessThanEqual: return observed <= sought;
    }
    // Reached when the compare type was given as a number that names no member, which
    // ParseMemberOrNumber accepts.
    return false;
}

bool SkillCondition::ConditionItem::CompareEqual(bool matched) const {
    if (compareType == SkillConditionCompareType::SccEqual) return matched;
    if (compareType == SkillConditionCompareType::SccNotEqual) return !matched;
    return false;
}

bool SkillCondition::ConditionItem::CompareMultiple(double count, bool wholeCount) const {
    const double divisor = std::trunc(compareValue.GetNumber());
    // A divisor such as 0.5 truncates to 0 and is refused too. Without this check fmod would give
    // NaN, which differs from 0, and SccNotEqual would hold.
    if (divisor == 0 || !std::isfinite(divisor) || !std::isfinite(count)) return false;
    // In floating point, so that no count or divisor can overflow an integer; whole numbers stay exact.
    const double remainder = std::fmod(wholeCount ? std::trunc(count) : count, divisor);
    // With a compare value of 10 and SccEqual, a count of 50.7 holds when whole (remainder 0) and
    // fails otherwise (remainder about 0.7).
    return CompareEqual(remainder == 0);
}

// In "ScComboCount|SccGreaterThanEqual#50" the part before "|" gives the type and an empty
// condition value, and the part after it gives the compare type and the compare value 50. Empty
// pieces between semicolons are dropped, so a trailing ";" adds no item.
bool SkillCondition::Parse(std::string_view text) {
    conditions.Clear();
    for (const std::string& piece : Split(text, ';', EmptyPieces::Drop)) {
        const List<std::string> fields = Split(piece, '|');
        if (fields[0].empty()) continue;
        const List<std::string> condition = Split(fields[0], '#');
        if (condition[0].empty()) continue;
        std::string compareType, compareValue;
        if (fields.Count() > 1 && !fields[1].empty()) {
            const List<std::string> compare = Split(fields[1], '#');
            // A compare part that starts with "#", such as "#5", discards the item, whereas an
            // empty compare part falls back to SccEqual.
            if (compare[0].empty()) continue;
            compareType = compare[0];
            if (compare.Count() > 1) compareValue = compare[1];
        }
        ConditionItem item;
        if (item.Parse(condition[0], condition.Count() > 1 ? condition[1] : std::string(), compareType, compareValue)) {
            conditions.Add(item);
        }
    }
    return !conditions.IsEmpty();
}

// One matching item is enough, whatever the other items test.
bool SkillCondition::IsCellTypeBonusMission() const {
    return conditions.Exists([](const ConditionItem& item) {
        const SkillConditionType type = item.ConditionType();
        return type == SkillConditionType::ScCellFamilyTypeCount ||
               type == SkillConditionType::ScCellSameFamilyTypeMaxCount ||
               type == SkillConditionType::ScCellFamilyTypeEachAll || type == SkillConditionType::ScCellCode;
    });
}

bool SkillCondition::IsClothesTypeBonusMission() const {
    return conditions.Exists([](const ConditionItem& item) {
        const SkillConditionType type = item.ConditionType();
        // A range test over the enum's order: a member placed between these two counts as a
        // clothes type, and one placed outside does not.
        return type >= SkillConditionType::ScClothesCode && type <= SkillConditionType::ScClothesHashTag;
    });
}

}
