#pragma once

#include <string>
#include <string_view>

// Text is UTF-8 everywhere. These functions read a malformed sequence as U+FFFD and never throw.

bool IsValidUtf8(std::string_view text);

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);
void AppendUtf8(std::string& text, char32_t character);

/// Removes the first character from a text that is not empty, and returns it. Allocates nothing.
char32_t TakeCharacter(std::string_view& text);

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

/// The length that the limits on names and messages count: a Hangul syllable is 1, most emoji are 2.
int Utf16Length(std::string_view text);

/// The longest start of the text that has at most `length` units. It never cuts a character.
std::string Utf16Truncate(std::string_view text, int length);

/// The characters that lie wholly within `length` units from unit `start`.
std::string Utf16Substring(std::string_view text, int start, int length);

std::string_view WithoutByteOrderMark(std::string_view text);
