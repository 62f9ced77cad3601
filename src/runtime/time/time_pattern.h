#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// What the patterns of DateTime and TimeSpan have in common.
namespace TimePattern {

/// Either a run of one pattern letter, or one byte to copy.
struct Token {
    char character;
    /// The length of the run; 0 for a byte to copy.
    int count;
};

/// Throws FormatException for an open quote or a backslash at the end.
std::vector<Token> Tokenize(std::string_view pattern, std::string_view letters);

std::string Padded(int64_t value, int width);

/// The first `digits` decimal places of the second that `ticks` lies in.
std::string Fraction(int64_t ticks, int digits);

}
