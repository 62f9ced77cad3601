#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// Reads a whole text as a number of any integer or floating-point type, whatever the locale. White space around it
/// and a leading sign are accepted, group separators are not. Throws FormatException or OverflowException.
template <class T>
T ParseNumber(std::string_view text);

template <class T>
std::optional<T> TryParseNumber(std::string_view text);

/// Hexadecimal digits of either case and nothing else.
std::optional<uint64_t> TryParseHex(std::string_view text);

/// "true" or "false" in any case, with white space around it or not.
std::optional<bool> TryParseBool(std::string_view text);
