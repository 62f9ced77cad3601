#pragma once

#include <string>
#include <string_view>

namespace Program::Server::TypedText {

enum class Lines { Refused, Allowed };

/// Whether a text that a player typed holds something besides visible writing and spaces: a control character (a
/// line feed passes where lines are allowed), a format character such as a direction override, a zero-width space or
/// a byte order mark, a line or paragraph separator, or bytes that are no UTF-8. Such a text could pass for another
/// player's name, or show differently to every member who reads it.
/// Noncharacters and the object placeholder count as hidden too.
bool HasHiddenCharacters(std::string_view text, Lines lines);

/// Whether a text that may break lines, a club's description, a chat line or a notice, breaks the rule that names keep
/// to (`IsUnseenName`): it shows nothing but blanks or marks, or it holds a letter that shows nothing, such as a Hangul
/// filler or the blank braille pattern. Its line feeds count as writing, and so do variation selectors, which pick a
/// picture's look; an empty text breaks nothing.
bool IsBlankOrUnseen(std::string_view text);

/// The text without its variation selectors: a phone keyboard adds one after many pictures (U+2764 U+FE0F), where it
/// only picks the picture's look, so two texts that differ by them alone show the same.
std::string WithoutSelectors(std::string_view text);

}
