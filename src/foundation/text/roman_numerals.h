#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// Above 3999 the thousands stand in parentheses: 12345 is "(XII)CCCXLV".
namespace Extension::RomanNumerals {

/// The letters of each decimal digit, for widgets that lay them out as glyphs.
inline constexpr std::array<std::string_view, 4> ThouLetters{"", "M", "MM", "MMM"};
inline constexpr std::array<std::string_view, 10> HundLetters{"",  "C",  "CC",  "CCC",  "CD",
                                                              "D", "DC", "DCC", "DCCC", "CM"};
inline constexpr std::array<std::string_view, 10> TensLetters{"",  "X",  "XX",  "XXX",  "XL",
                                                              "L", "LX", "LXX", "LXXX", "XC"};
inline constexpr std::array<std::string_view, 10> OnesLetters{"",  "I",  "II",  "III",  "IV",
                                                              "V", "VI", "VII", "VIII", "IX"};

/// For 0, which is the empty text, to 3,999,999. Anything else throws.
std::string ToString(int32_t value);

/// Either case. What is no Roman letter counts as 0; a parenthesis left open throws.
int32_t ToInt(char letter);
int32_t ToInt(std::string_view text);

}
