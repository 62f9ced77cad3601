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

/// Calls X with each type that the number readers take, so that a reader's source instantiates them all.
#define NUVO_FOR_EACH_NUMBER_TYPE(X) \
    X(int8_t)                        \
    X(uint8_t) X(int16_t) X(uint16_t) X(int32_t) X(uint32_t) X(int64_t) X(uint64_t) X(float) X(double) X(long double)

/// "true" or "false" in any case, with white space around it or not.
std::optional<bool> TryParseBool(std::string_view text);
