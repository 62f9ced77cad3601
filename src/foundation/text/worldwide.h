#pragma once

#include <cstdint>
#include <string_view>

/// Reads numbers as people write them, whatever the locale: "(1,234)", "12-", "1e3". The point is '.', and ',' groups.
/// For texts that programs wrote, ParseNumber is the strict reader.
namespace Extension::Worldwide {

/// Throws FormatException, or OverflowException for a value out of range and for an integer with a fraction.
template <class T>
T Parse(std::string_view text);

/// On failure `result` is 0.
template <class T>
bool TryParse(std::string_view text, T& result);

inline constexpr auto ParseInt8 = Parse<int8_t>;
inline constexpr auto ParseUInt8 = Parse<uint8_t>;
inline constexpr auto ParseInt16 = Parse<int16_t>;
inline constexpr auto ParseUInt16 = Parse<uint16_t>;
inline constexpr auto ParseInt32 = Parse<int32_t>;
inline constexpr auto ParseUInt32 = Parse<uint32_t>;
inline constexpr auto ParseInt64 = Parse<int64_t>;
inline constexpr auto ParseUInt64 = Parse<uint64_t>;
inline constexpr auto ParseSingle = Parse<float>;
inline constexpr auto ParseDouble = Parse<double>;
inline constexpr auto ParseDecimal = Parse<long double>;

}
