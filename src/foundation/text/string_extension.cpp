#include "foundation/text/string_extension.h"

#include "foundation/text/worldwide.h"
#include "runtime/numeric.h"
#include "runtime/text/regex.h"
#include "runtime/text/utf8.h"

namespace Extension::StringExtension {
namespace {

std::string Grouped(auto value, int digit) { return ToSeparatedString(value, ',', digit, -1, false); }

std::string DigitsOf(int64_t value) { return TrimStart(ToText(value), "-"); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}

std::string SeparatedPattern(char separate, int digit, int decimalDigit, bool forceDigit) {
    std::string pattern{'#', separate};
    pattern.append(std::max(digit, 1) - 1, '#').append("0");
    if (decimalDigit >= 0) pattern.append(".").append(decimalDigit, forceDigit ? '0' : '#');
    return pattern;
}

std::string ToCommaSeparatedStringS(int16_t value, int digit) { return Grouped(value, digit); }
std::string ToCommaSeparatedStringUS(uint16_t value, int digit) { return Grouped(value, digit); }
std::string ToCommaSeparatedStringI(int32_t value, int digit) { return Grouped(value, digit); }
std::string ToCommaSeparatedStringUI(uint32_t value, int digit) { return Grouped(value, digit); }
std::string ToCommaSeparatedStringL(int64_t value, int digit) { return Grouped(value, digit); }
std::string ToCommaSeparatedStringUL(uint64_t value, int digit) { return Grouped(value, digit); }

std::string ToCommaSeparatedStringF(float value, int digit, int decimalDigit, bool forceDigit) {
    return ToSeparatedString(value, ',', digit, decimalDigit, forceDigit);
}

std::string ToCommaSeparatedStringR(double value, int digit, int decimalDigit, bool forceDigit) {
    return ToSeparatedString(value, ',', digit, decimalDigit, forceDigit);
}

std::string ToCommaSeparatedStringM(long double value, int digit, int decimalDigit, bool forceDigit) {
    return ToSeparatedString(value, ',', digit, decimalDigit, forceDigit);
}

std::string FormatJson(std::string_view str, int spacePerDepth) {
    std::string text;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    const auto breakLine = [&] { AppendIndent(text += '\n', depth, spacePerDepth); };
    for (const char c : str) {
        if (c == '"' && !escaped) inString = !inString;
        escaped = c == '\\' && !escaped;
        if (!inString && (c == '}' || c == ']')) {
            depth = std::max(depth - 1, 0);
            breakLine();
        }
        text += c;
        if (inString) continue;
        if (c == '{' || c == '[') ++depth;
        if (c == '{' || c == '[' || c == ',') breakLine();
        if (c == ':') text += ' ';
    }
    return text;
}

std::string ToZeroFilledString(int64_t value, int digitCount, std::optional<int64_t> prefix, bool isStrict) {
    const std::string head = prefix ? DigitsOf(*prefix) : "";
    const std::string digits = DigitsOf(value);
    const int room = SaturatingSubtract(digitCount, static_cast<int>(head.size()));
    if (isStrict && room < std::ssize(digits)) {
        throw ArgumentOutOfRangeException(Format("VALUE:{0}, DIGIT_COUNT:{1}", value, digitCount));
    }
    return (value < 0 || prefix.value_or(0) < 0 ? "-" : "") + head + PadLeft(digits, room, '0');
}

int64_t ToLong(std::string_view zeroFilledString, int trimCount) {
    const bool negative = trimCount >= 1 && zeroFilledString.starts_with('-');
    const size_t skipped = static_cast<size_t>(std::max(trimCount, 0)) + negative;
    if (skipped >= zeroFilledString.size()) return 0;
    int64_t value = 0;
    Worldwide::TryParse(zeroFilledString.substr(skipped), value);
    return negative && value > 0 ? -value : value;
}

std::string TrimChar(std::string_view str, char token) {
    const bool enclosed = str.size() >= 2 && str.front() == token && str.back() == token;
    return std::string(enclosed ? str.substr(1, str.size() - 2) : str);
}

ToArrayFailedException::ToArrayFailedException(int index, std::string split, std::string str,
                                               const std::exception& except)
    : Exception(Format("INDEX:{0}, SPLIT:{1}, STR:{2},\nEXCEPT:{3}", index, split, str, except)),
      index(index),
      split(std::move(split)),
      str(std::move(str)) {}

int32_t IntPow(int32_t x, uint32_t pow) {
    int32_t result = 1;
    for (; pow != 0; pow >>= 1, x = WrappingMultiply(x, x)) {
        if (pow & 1) result = WrappingMultiply(result, x);
    }
    return result;
}

int32_t ExtractInt(std::string_view value, int start, int count) {
    if (start < 0 || count < 0 || int64_t{start} + count > std::ssize(value)) {
        throw ArgumentOutOfRangeException(Format("'{0}' has no {1} characters from {2}.", value, count, start));
    }
    int32_t number = 0;
    for (const char c : value.substr(start, count)) {
        number = WrappingAdd(WrappingMultiply(number, 10), IsDigit(c) ? c - '0' : 0);
    }
    return number;
}

std::string YYYY_MM_DD::ToString() const { return Format("{0:D4}.{1:D2}.{2:D2}", year, month, day); }

bool IsYYYY_MM_DD(std::string_view value) {
    static const Regex form(R"(^[0-9]{4}\.(0[1-9]|1[0-2])\.(0[1-9]|[12][0-9]|3[01])\z)");
    return form.IsMatch(value);
}

YYYY_MM_DD ToYYYY_MM_DD(std::string_view value) {
    if (!IsYYYY_MM_DD(value)) return YYYY_MM_DD::Empty;
    return {ExtractInt(value, 0, 4), ExtractInt(value, 5, 2), ExtractInt(value, 8, 2)};
}

bool IsValidEmail(std::string_view value) {
    static const Regex address(R"([a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
                               R"(@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)");
    return address.IsMatch(value);
}

bool IsValidLength(std::string_view value, int min, int max) {
    const int length = Utf16Length(value);
    return length >= min && length <= max;
}

std::string GetUnicodeString(std::string_view s) {
    std::string escapes;
    for (const uint16_t unit : ToUtf16(s)) escapes += Format("\\u{0:x4}", unit);
    return escapes;
}

std::string& AppendIndent(std::string& sb, int depth, int spacePerDepth) {
    return sb.append(std::max(depth, 0) * std::max(spacePerDepth, 0), ' ');
}

std::string& AppendIndentText(std::string& sb, int depth, std::string_view text, int spacePerDepth) {
    return AppendIndent(sb, depth, spacePerDepth).append(text);
}

std::string& AppendOpenBrace(std::string& sb, int& depth, int spacePerDepth) {
    return AppendIndentText(sb, depth++, "{", spacePerDepth);
}

std::string& AppendCloseBrace(std::string& sb, int& depth, int spacePerDepth) {
    return AppendIndentText(sb, --depth, "}", spacePerDepth);
}

std::string& AppendOpenArray(std::string& sb, int& depth, int spacePerDepth) {
    return AppendIndentText(sb, depth++, "[", spacePerDepth);
}

std::string& AppendCloseArray(std::string& sb, int& depth, int spacePerDepth) {
    return AppendIndentText(sb, --depth, "]", spacePerDepth);
}

}
