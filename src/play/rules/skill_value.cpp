/*
 * Turns one skill text into a kind and a double, and back into an enumeration member or a debug
 * text. Members share the double with plain numbers, so the kind decides how it is read. Parse
 * sets the kind before it looks the text up; when it returns false the kind may have changed while
 * the number is still the old one, so callers must go by the result.
 */
#include "play/rules/skill_value.h"

#include <charconv>
#include <cmath>

#include "runtime/enum_names.h"
#include "runtime/format.h"

namespace Program::Model::Service::Content::CellSkill {

using namespace Domain::Type;

namespace {

// Writes the value only when the whole name is known; an unknown name leaves it as it was.
template <class E>
bool ReadMember(std::string_view text, double& value) {
    const std::optional<E> member = ParseEnum<E>(text);
    if (!member) return false;
    value = static_cast<double>(static_cast<int>(*member));
    return true;
}

// E{} is the member numbered 0, so a mismatch of kind gives the "all" member and not an error.
template <class E>
E MemberIf(bool matches, double value) {
    return matches ? static_cast<E>(static_cast<int>(value)) : E{};
}

}

// The fixed format stops at an exponent, so "1e5" reads 1, ends before the "e" and fails the end
// check, as "1.5x" does. The finite check turns away "inf" and "nan", which from_chars accepts.
// The output is written only on success.
bool ParseSkillNumber(std::string_view text, double& number) {
    if (text.empty()) return false;
    double read = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(read)) return false;
    number = read;
    return true;
}

bool SkillValue::Parse(std::string_view text) {
    type = ValueType::Empty;
    if (text.empty()) return true;
    // No valid number starts with "S", so the first character alone separates numbers from names.
    if (text[0] != 'S') {
        type = ValueType::Number;
        return ParseSkillNumber(text, value);
    }
    // A member name has at least one letter after its prefix, so "S" and "Sf" are never read past their end.
    if (text.size() < 2) return false;
    switch (text[1]) {
        case 'n': type = ValueType::Note; return ReadMember<SkillNoteType>(text, value);
        case 'j': type = ValueType::Judge; return ReadMember<SkillJudgeType>(text, value);
        case 'f':
            // The longer prefix is tested first: "SflFever" goes to the fever levels, while
            // "SfLucky" falls through to the families. The length test comes before the read of
            // the third character.
            if (text.size() > 2 && text[2] == 'l') {
                type = ValueType::FeverLevel;
                return ReadMember<SkillFeverLevelType>(text, value);
            }
            type = ValueType::Family;
            return ReadMember<SkillFamilyType>(text, value);
        default: return false;
    }
}

void SkillValue::SetNumber(double number) {
    type = ValueType::Number;
    value = number;
}

SkillNoteType SkillValue::GetNoteType() const { return MemberIf<SkillNoteType>(type == ValueType::Note, value); }
SkillJudgeType SkillValue::GetJudgeType() const { return MemberIf<SkillJudgeType>(type == ValueType::Judge, value); }
SkillFamilyType SkillValue::GetFamilyType() const {
    return MemberIf<SkillFamilyType>(type == ValueType::Family, value);
}
SkillFeverLevelType SkillValue::GetFeverLevelType() const {
    return MemberIf<SkillFeverLevelType>(type == ValueType::FeverLevel, value);
}

std::string SkillValue::ToDebugString() const {
    switch (type) {
        case ValueType::Empty: return {};
        // Keeps at most one decimal, so 2 prints as "2" and 0.25 loses a digit; the text can't
        // stand in for the value.
        case ValueType::Number: return Format("{0:0.#}", value);
        case ValueType::Note: return EnumName(GetNoteType());
        case ValueType::Judge: return EnumName(GetJudgeType());
        case ValueType::Family: return EnumName(GetFamilyType());
        case ValueType::FeverLevel: return EnumName(GetFeverLevelType());
    }
    return {};
}

}
