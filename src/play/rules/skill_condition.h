#pragma once

#include <string_view>

#include "play/rules/skill_value.h"
#include "runtime/list.h"

namespace Program::Model::Service::Content::CellSkill {

/// What must hold for a skill to fire, or for a bonus mission to be met: a list of tests that must all hold. The tests
/// themselves run in play, against the play's data; this is their parsed form.
///
///     ScNoteJudgeType|SccEqual#SjPerfect;ScComboCount|SccGreaterThanEqual#50
class SkillCondition {
public:
    class ConditionItem {
    public:
        /// False, and not taken, unless the type is a member and both values are valid tokens. A compare type that
        /// is given must be a member too; without one it is SccEqual.
        bool Parse(std::string_view typeText, std::string_view valueText, std::string_view compareTypeText,
                   std::string_view compareValueText);
        /// The observation held against the compare value by the compare type. Equal means within 0.000001;
        /// SccNotEqualAll never holds here, nor does a compare type that names no member.
        bool DoCompare(double observed) const;
        /// A yes/no observation: SccEqual holds when it matched, SccNotEqual when it did not, nothing else ever.
        bool CompareEqual(bool matched) const;
        /// Whether the count is a multiple of the compare value, by CompareEqual on "the remainder is 0". Whole counts
        /// are truncated first; the others keep their fraction. A divisor of 0 (or one that is no number) never holds.
        bool CompareMultiple(double count, bool wholeCount) const;

        Domain::Type::SkillConditionType ConditionType() const { return conditionType; }
        const SkillValue& ConditionValue() const { return conditionValue; }
        Domain::Type::SkillConditionCompareType CompareType() const { return compareType; }
        const SkillValue& CompareValue() const { return compareValue; }

    private:
        Domain::Type::SkillConditionType conditionType{};
        SkillValue conditionValue;
        Domain::Type::SkillConditionCompareType compareType{};
        SkillValue compareValue;
    };

    /// True when at least one item was taken; items that cannot be read are dropped.
    bool Parse(std::string_view text);
    void Close() { conditions.Clear(); }

    const List<ConditionItem>& Conditions() const { return conditions; }
    double RuntimeBonusMissionValue() const { return runtimeBonusMissionValue; }
    bool IsCellTypeBonusMission() const;
    bool IsClothesTypeBonusMission() const;

private:
    List<ConditionItem> conditions;
    double runtimeBonusMissionValue = 0;
};

}
