#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/format.h"
#include "runtime/text/strings.h"

namespace Extension::StringExtension {

/// The pattern of ToSeparatedString, such as "#,##0.00".
std::string SeparatedPattern(char separate, int digit, int decimalDigit, bool forceDigit);

/// With ',' the digits are grouped in threes, whatever `digit` is. A negative `decimalDigit` means no decimals;
/// `forceDigit` writes them all, even zeros at the end.
template <class T>
std::string ToSeparatedString(T value, char separate, int digit, int decimalDigit, bool forceDigit) {
    return ToText(value, SeparatedPattern(separate, digit, decimalDigit, forceDigit));
}

/// "1,234,567": how prices, points and scores are shown.
std::string ToCommaSeparatedStringS(int16_t value, int digit = 3);
std::string ToCommaSeparatedStringUS(uint16_t value, int digit = 3);
std::string ToCommaSeparatedStringI(int32_t value, int digit = 3);
std::string ToCommaSeparatedStringUI(uint32_t value, int digit = 3);
std::string ToCommaSeparatedStringL(int64_t value, int digit = 3);
std::string ToCommaSeparatedStringUL(uint64_t value, int digit = 3);
std::string ToCommaSeparatedStringF(float value, int digit, int decimalDigit, bool forceDigit);
std::string ToCommaSeparatedStringR(double value, int digit, int decimalDigit, bool forceDigit);
/// For what Worldwide::ParseDecimal reads. Like a double it shows 15 digits at most.
std::string ToCommaSeparatedStringM(long double value, int digit, int decimalDigit, bool forceDigit);

/// Lays JSON out over lines without reading it, so it also serves for logging a damaged text.
std::string FormatJson(std::string_view str, int spacePerDepth);

/// The digits of `prefix`, zeros, and the digits of `value`, `digitCount` in all: 5, 4 and 12 give "1205". When they
/// do not fit the text is longer, or with `isStrict` it throws.
std::string ToZeroFilledString(int64_t value, int digitCount, std::optional<int64_t> prefix = std::nullopt,
                               bool isStrict = false);
/// The inverse, given the number of the prefix's digits. 0 for what cannot be read.
int64_t ToLong(std::string_view zeroFilledString, int trimCount = 0);

/// Removes `token` from both ends, once, when it stands at both.
std::string TrimChar(std::string_view str, char token);

class ToArrayFailedException : public Exception {
public:
    ToArrayFailedException(int index, std::string split, std::string str, const std::exception& except);

    int Index() const { return index; }
    const std::string& Split() const { return split; }
    const std::string& Str() const { return str; }
    /// The parser's own failure.
    std::exception_ptr Except() const { return except; }

private:
    int index;
    std::string split;
    std::string str;
    std::exception_ptr except = std::current_exception();
};

/// Gives each piece, the empty ones too, to `parser`. The first failure becomes a ToArrayFailedException.
template <class T>
List<T> ToArray(std::string_view str, auto parser, std::string_view separators = " \t\r\n") {
    List<T> values;
    for (const std::string& piece : SplitAny(str, separators)) {
        try {
            values.Add(parser(piece));
        } catch (const std::exception& except) {
            throw ToArrayFailedException(values.Count(), piece, std::string(str), except);
        }
    }
    return values;
}

/// Wraps on overflow.
int32_t IntPow(int32_t x, uint32_t pow);
/// A character that is no digit counts as 0 in its place.
int32_t ExtractInt(std::string_view value, int start, int count);

/// A date as the text "2024.03.15" has it. The day is not checked against the month.
class YYYY_MM_DD {
public:
    static constexpr std::string_view DefaultText = "0000.01.01";
    static const YYYY_MM_DD Empty;

    constexpr YYYY_MM_DD(int32_t year, int32_t month, int32_t day) : year(year), month(month), day(day) {}

    int32_t Year() const { return year; }
    int32_t Month() const { return month; }
    int32_t Day() const { return day; }
    std::string ToString() const;

private:
    int32_t year;
    int32_t month;
    int32_t day;
};

inline constexpr YYYY_MM_DD YYYY_MM_DD::Empty{0, 1, 1};

bool IsYYYY_MM_DD(std::string_view value);
/// Empty for a text of another form.
YYYY_MM_DD ToYYYY_MM_DD(std::string_view value);

/// Whether a lower-case address stands anywhere in the text.
bool IsValidEmail(std::string_view value);
/// The length is that of Utf16Length, and both bounds are included.
bool IsValidLength(std::string_view value, int min, int max);
/// Each 16-bit unit as an escape: a backslash, 'u' and four hexadecimal digits.
std::string GetUnicodeString(std::string_view s);

/// For JSON that is laid out by hand. Each returns `sb`.
std::string& AppendIndent(std::string& sb, int depth, int spacePerDepth);
std::string& AppendIndentText(std::string& sb, int depth, std::string_view text, int spacePerDepth);
std::string& AppendOpenBrace(std::string& sb, int& depth, int spacePerDepth);
std::string& AppendCloseBrace(std::string& sb, int& depth, int spacePerDepth);
std::string& AppendOpenArray(std::string& sb, int& depth, int spacePerDepth);
std::string& AppendCloseArray(std::string& sb, int& depth, int spacePerDepth);

}
