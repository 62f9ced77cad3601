/*
 * Reads enum members from sheet text, by name first and then as a decimal number, and uses that to
 * set a skill's check timing.
 */
#include "play/rules/skill_check_timing.h"

#include <charconv>

#include "play/rules/skill_types.h"
#include "runtime/enum_names.h"

namespace Program::Model::Service::Content::CellSkill {

using namespace Domain::Type;

template <class E>
bool ParseMemberOrNumber(std::string_view text, E& member) {
    if (text.empty()) return false;
    if (const std::optional<E> named = ParseEnum<E>(text)) {
        member = *named;
        return true;
    }
    // The number must fill the whole text and fit 32 bits: "12" and "-1" pass, "12x" and " 12" do
    // not.
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    member = static_cast<E>(number);
    return true;
}

// The template's body is visible in this source alone, so another enum type needs its own
// instantiation here or its callers will not link.
template bool ParseMemberOrNumber(std::string_view, SkillCheckTimingType&);
template bool ParseMemberOrNumber(std::string_view, SkillConditionType&);
template bool ParseMemberOrNumber(std::string_view, SkillConditionCompareType&);

bool SkillCheckTiming::Parse(std::string_view text) {
    // Reset first, so that a failed parse does not keep the timing of an earlier one.
    checkTiming = SkillCheckTimingType::SctGameStart;
    SkillCheckTimingType read{};
    if (!ParseMemberOrNumber(text, read)) return false;
    checkTiming = read;
    return true;
}

}
