/*
 * Converts text between UTF-8, UTF-32 and UTF-16, and measures and cuts UTF-8 text in UTF-16
 * units. UTF-8 is decoded through TakeCharacter, which consumes one character from the front of a
 * view, and written through AppendUtf8, which replaces what UTF-8 cannot encode.
 */
#include "runtime/text/utf8.h"

#include <cstdint>
#include <iterator>

#include <utf8.h>

namespace {

constexpr char32_t Replacement = 0xFFFD;

int UnitsOf(char32_t character) { return character > 0xFFFF ? 2 : 1; }
bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}

bool IsValidUtf8(std::string_view text) { return utf8::is_valid(text.begin(), text.end()); }

char32_t TakeCharacter(std::string_view& text) {
    const char* next = text.data();
    try {
        const char32_t character = utf8::next(next, text.data() + text.size());
        text.remove_prefix(next - text.data());
        return character;
    } catch (const utf8::exception&) {
        // Dropping a single byte lets decoding resume at the very next one, so a three-byte
        // sequence cut to its first two bytes gives two U+FFFD.
        text.remove_prefix(1);
        return Replacement;
    }
}

void AppendUtf8(std::string& text, char32_t character) {
    // The unchecked append validates nothing, so this has to come first.
    if (character > 0x10FFFF || IsSurrogate(character)) character = Replacement;
    utf8::unchecked::append(character, std::back_inserter(text));
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += TakeCharacter(text);
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) AppendUtf8(text, character);
    return text;
}

std::u16string ToUtf16(std::string_view text) {
    // The round trip replaces malformed sequences, because the unchecked conversion below needs
    // valid input.
    const std::string valid = EncodeUtf8(DecodeUtf8(text));
    std::u16string units;
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    std::string text;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t character = units[i];
        const bool isPair = (character & 0xFC00) == 0xD800 && i + 1 < units.size() && (units[i + 1] & 0xFC00) == 0xDC00;
        // D83D DE00 gives 0xF400 | 0x200, plus 0x10000, which is U+1F600. A surrogate without its
        // partner goes on to AppendUtf8 and becomes U+FFFD.
        if (isPair) character = 0x10000 + ((character & 0x3FF) << 10 | (units[++i] & 0x3FF));
        AppendUtf8(text, character);
    }
    return text;
}

int Utf16Length(std::string_view text) {
    int length = 0;
    while (!text.empty()) length += UnitsOf(TakeCharacter(text));
    return length;
}

std::string Utf16Truncate(std::string_view text, int length) { return Utf16Substring(text, 0, length); }

std::string Utf16Substring(std::string_view text, int start, int length) {
    std::string part;
    for (int64_t at = 0; !text.empty();) {
        const char32_t character = TakeCharacter(text);
        // A two-unit character that would cross the end stops the scan. The sum is 64-bit, so a
        // large start and length cannot overflow.
        if (at + UnitsOf(character) > int64_t{start} + length) break;
        if (at >= start) AppendUtf8(part, character);
        at += UnitsOf(character);
    }
    return part;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}
