#pragma once

#include <string_view>

#include "content/domain/type/cell_types.h"

namespace Program::Model::Service::Content::CellSkill {

/// When in play a skill or a bonus mission is examined.
class SkillCheckTiming {
public:
    /// The whole text is one member name, with case, or a decimal number; a number that names no member is kept and
    /// matches no moment. Anything else gives false and leaves the game's start.
    bool Parse(std::string_view text);

    Domain::Type::SkillCheckTimingType CheckTiming() const { return checkTiming; }

private:
    Domain::Type::SkillCheckTimingType checkTiming = Domain::Type::SkillCheckTimingType::SctGameStart;
};

/// A member by name, with case, or by its decimal number; the number need not name a member.
template <class E>
bool ParseMemberOrNumber(std::string_view text, E& member);

}
