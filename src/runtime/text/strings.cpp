/*
 * Splits, joins, trims, pads, re-cases and percent-codes UTF-8 text. Split and SplitAny both run
 * SplitWith and differ in how the next separator is found; Replace is a Split followed by a Join.
 * Trimming works on whole characters through TakeCharacter, while case changes and percent-coding
 * go byte by byte.
 */
#include "runtime/text/strings.h"

#include <algorithm>

#include "runtime/text/parse_number.h"
#include "runtime/text/utf8.h"

namespace {

template <class FindSeparator>
List<std::string> SplitWith(std::string_view text, size_t separatorLength, EmptyPieces empty, FindSeparator find) {
    List<std::string> pieces;
    while (true) {
        const size_t end = find(text);
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty() || empty == EmptyPieces::Keep) pieces.Add(std::string(piece));
        // The piece after the last separator has been added by now, so "a,b," gives "a", "b" and
        // "" unless empty pieces are dropped.
        if (end == text.npos) return pieces;
        text.remove_prefix(end + separatorLength);
    }
}

/// Takes the text's first character and tells whether it is one to trim.
bool TakeTrimmed(std::string_view& text, std::string_view characters) {
    const char32_t character = TakeCharacter(text);
    if (characters.empty()) return IsWhiteSpace(character);
    while (!characters.empty()) {
        if (TakeCharacter(characters) == character) return true;
    }
    return false;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

std::string Padding(std::string_view text, int width, char filler) {
    const int length = Utf16Length(text);
    // Nothing is added when the text already fills the width, and a longer text is not cut.
    return std::string(width > length ? width - length : 0, filler);
}

}

List<std::string> Split(std::string_view text, char separator, EmptyPieces empty) {
    return SplitAny(text, {&separator, 1}, empty);
}

List<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces empty) {
    // Searching for an empty separator would return 0 each time and remove nothing, looping
    // forever; npos makes the whole text one piece.
    return SplitWith(text, separator.size(), empty,
                     [=](std::string_view rest) { return separator.empty() ? rest.npos : rest.find(separator); });
}

List<std::string> SplitAny(std::string_view text, std::string_view separators, EmptyPieces empty) {
    return SplitWith(text, 1, empty, [=](std::string_view rest) { return rest.find_first_of(separators); });
}

std::string Join(std::string_view separator, const List<std::string>& pieces) {
    std::string text;
    for (int i = 0; i < pieces.Count(); ++i) text.append(i == 0 ? "" : separator).append(pieces[i]);
    return text;
}

bool IsWhiteSpace(char32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsBlank(std::string_view text) { return TrimStart(text).empty(); }

std::string Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
    // rest runs one character ahead, and text follows just when that character was trimmed, so the
    // first kept one is not lost.
    for (std::string_view rest = text; !rest.empty() && TakeTrimmed(rest, characters);) text = rest;
    return std::string(text);
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    // Reading runs forwards, and end moves behind each character that is kept: for "a b " it goes
    // to 1, then 3, and the last space stays outside.
    size_t end = 0;
    for (std::string_view rest = text; !rest.empty();) {
        if (!TakeTrimmed(rest, characters)) end = text.size() - rest.size();
    }
    return std::string(text.substr(0, end));
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // Empty pieces have to be kept here, since they stand between neighbouring matches: "a,,b"
    // with "," replaced by "-" gives "a--b".
    return Join(to, Split(text, from));
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, {}, Lower, Lower);
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view start) {
    // substr stops at the text's end, so a text shorter than start compares unequal instead of
    // failing.
    return EqualsIgnoreCase(text.substr(0, start.size()), start);
}

std::string PadLeft(std::string_view text, int width, char filler) { return Padding(text, width, filler).append(text); }

std::string PadRight(std::string_view text, int width, char filler) {
    return std::string(text) + Padding(text, width, filler);
}

std::string PercentEncode(std::string_view text) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The two cases differ for ASCII letters alone, which makes this a letter test.
        if (Lower(c) != Upper(c) || (c >= '0' && c <= '9') || ContainsText("-._~", {&c, 1})) {
            encoded += c;
        } else {
            encoded += {'%', Digits[byte >> 4], Digits[byte & 15]};
        }
    }
    return encoded;
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    for (size_t at = 0; at < text.size(); ++at) {
        // Two characters must follow the percent sign, so a final "%4" stays as it is. Decoded
        // output is not read again: "%2541" gives "%41".
        const auto byte = text[at] == '%' && at + 2 < text.size() ? TryParseHex(text.substr(at + 1, 2)) : std::nullopt;
        decoded += byte ? static_cast<char>(*byte) : text[at];
        if (byte) at += 2;
    }
    return decoded;
}
