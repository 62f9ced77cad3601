/*
 * Splits the patterns of dates and time spans into tokens and formats the digits they ask for. The
 * caller chooses which letters have a meaning; other bytes come back with count 0, to be copied.
 */
#include "runtime/time/time_pattern.h"

#include "runtime/exception.h"
#include "runtime/text/strings.h"
#include "runtime/time/time_span.h"

namespace TimePattern {

std::vector<Token> Tokenize(std::string_view pattern, std::string_view letters) {
    std::vector<Token> tokens;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const char character = pattern[at];
        if (character == '\'' || character == '"') {
            // The loop below ends on the closing quote, which the outer loop then steps over. A
            // backslash inside quotes is copied like any other byte.
            const size_t close = pattern.find(character, at + 1);
            if (close == pattern.npos) throw FormatException("Open quote in time pattern: " + std::string(pattern));
            while (++at < close) tokens.push_back({pattern[at], 0});
        } else if (character == '\\') {
            if (++at == pattern.size()) throw FormatException("Open escape in time pattern: " + std::string(pattern));
            tokens.push_back({pattern[at], 0});
        } else if (letters.find(character) != letters.npos) {
            int count = 1;
            for (; at + 1 < pattern.size() && pattern[at + 1] == character; ++at) ++count;
            tokens.push_back({character, count});
        } else {
            tokens.push_back({character, 0});
        }
    }
    return tokens;
}

std::string Padded(int64_t value, int width) { return PadLeft(std::to_string(value), width, '0'); }

std::string Fraction(int64_t ticks, int digits) {
    if (digits > 7) throw FormatException("A time has at most seven decimal places.");
    // Padding before cutting keeps the leading zeros: 50000 ticks become "0050000", and three
    // digits of that are "005". The ticks must not be negative.
    return Padded(ticks % TimeSpan::TicksPerSecond, 7).substr(0, digits);
}

}
