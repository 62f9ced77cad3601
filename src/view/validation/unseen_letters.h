#pragma once

#include <string_view>

namespace Program::Presents::Helper {

/// Whether a name holds a letter that takes its place in the text and shows nothing of its own: a Hangul filler
/// (U+3164, U+115F, U+1160, U+FFA0), the blank braille pattern (U+2800), the combining grapheme joiner and the other
/// joiners, selectors and marks that the text's writing ignores, a control or format character (a direction
/// override, a zero-width space, a byte order mark), a line or paragraph separator, or bytes that are no UTF-8.
/// Such a name can show as blank, or pass for another player's. The client and the stand-in judge names by it alike.
bool HasUnseenLetters(std::string_view text);

/// Whether the text holds a code point that is no character (U+FFFE, U+FFFF, U+FDD0 to U+FDEF and the last two of
/// every plane), or the object placeholder U+FFFC, which stands for something that a typed text cannot carry. Each
/// shows differently on every device, if at all. Unseen letters, and hidden characters in every typed text, include
/// them.
bool HasNoncharacters(std::string_view text);

/// Whether the text shows nothing at all: it is empty, or holds only white space and unseen letters.
bool ShowsNothing(std::string_view text);

/// Whether the text has no letter of its own: it holds only combining marks beside white space and unseen letters,
/// which then sit on whatever comes before the name, or on nothing. Empty text has none either.
bool HasNoBaseLetter(std::string_view text);

/// A name that would show as blank, or as marks alone, or that holds an unseen letter: no player's name, nor a club's.
inline bool IsUnseenName(std::string_view name) { return HasUnseenLetters(name) || HasNoBaseLetter(name); }

}
