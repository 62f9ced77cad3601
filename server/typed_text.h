#pragma once

#include <string_view>

namespace Program::Server::TypedText {

enum class Lines { Refused, Allowed };

/// Whether a text that a player typed holds something besides visible writing and spaces: a control character (a
/// line feed passes where lines are allowed), a format character such as a direction override, a zero-width space or
/// a byte order mark, a line or paragraph separator, or bytes that are no UTF-8. Such a text could pass for another
/// player's name, or show differently to every member who reads it.
bool HasHiddenCharacters(std::string_view text, Lines lines);

}
