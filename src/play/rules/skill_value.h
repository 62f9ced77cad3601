#pragma once

#include <string>
#include <string_view>

#include "play/rules/skill_types.h"

namespace Program::Model::Service::Content::CellSkill {

/// One value of a skill text: nothing, a number, or a member of one of the four value enumerations, which its name's
/// first letters tell apart ("Sn", "Sj", "Sfl", "Sf").
class SkillValue {
public:
    enum class ValueType { Empty, Number, Family, Judge, Note, FeverLevel };

    /// An empty text is valid and reads as Empty. A number is written with "." whatever the device's language, and a
    /// name must be a whole member name, with case; a bare "S" or "Sf" names nothing.
    bool Parse(std::string_view text);

    /// Of kind Empty, yet with a number for those who read it regardless.
    static SkillValue EmptyWith(double number) {
        SkillValue made;
        made.value = number;
        return made;
    }

    ValueType Type() const { return type; }
    bool CheckType(ValueType expected) const { return type == expected; }
    double GetNumber() const { return value; }
    void SetNumber(double number);

    // The member's number when the kind matches; otherwise 0, the member that stands for all.
    Domain::Type::SkillNoteType GetNoteType() const;
    Domain::Type::SkillJudgeType GetJudgeType() const;
    Domain::Type::SkillFamilyType GetFamilyType() const;
    Domain::Type::SkillFeverLevelType GetFeverLevelType() const;

    /// Empty for Empty, "0.#" for a number, the member's name otherwise.
    std::string ToDebugString() const;

private:
    ValueType type = ValueType::Empty;
    double value = 0;
};

/// A decimal number with "." for its point, the whole text and nothing else; no sign of "+", no spaces.
bool ParseSkillNumber(std::string_view text, double& number);

}
