#pragma once

#include <string>
#include <string_view>

#include "runtime/list.h"

enum class EmptyPieces { Keep, Drop };

/// An empty text gives one empty piece, unless those are dropped.
List<std::string> Split(std::string_view text, char separator, EmptyPieces empty = EmptyPieces::Keep);
List<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces empty = EmptyPieces::Keep);
/// Splits at each of the ASCII characters in `separators`.
List<std::string> SplitAny(std::string_view text, std::string_view separators, EmptyPieces empty = EmptyPieces::Keep);

/// For items that are not texts there is JoinValues in format.h.
std::string Join(std::string_view separator, const List<std::string>& pieces);

bool IsWhiteSpace(char32_t character);
/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);

/// These remove white space, the wide kinds included, or else the characters given.
std::string Trim(std::string_view text, std::string_view characters = {});
std::string TrimStart(std::string_view text, std::string_view characters = {});
std::string TrimEnd(std::string_view text, std::string_view characters = {});

/// Replaces every occurrence. An empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

inline bool ContainsText(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

/// The case functions know the ASCII letters only, whatever the locale.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view left, std::string_view right);
bool StartsWithIgnoreCase(std::string_view text, std::string_view start);

/// `width` counts as Utf16Length does.
std::string PadLeft(std::string_view text, int width, char filler = ' ');
std::string PadRight(std::string_view text, int width, char filler = ' ');

/// Writes every byte but letters, digits and "-._~" as %XX.
std::string PercentEncode(std::string_view text);
/// A '+' and a malformed sequence stay as they are.
std::string PercentDecode(std::string_view text);
