/*
 * Reads a number in two steps: Scan checks the form of the text and reduces it to a sign, digits
 * and a power of ten, and Convert builds the wanted type from these. Read joins the two and adds
 * the words for NaN and the infinities. Parse and TryParse both rest on Read and differ in how
 * they report a failure.
 */
#include "foundation/text/worldwide.h"

#include <cmath>

#include "runtime/format.h"
#include "runtime/text/parse_number.h"
#include "runtime/text/regex.h"
#include "runtime/text/strings.h"

namespace Extension::Worldwide {
namespace {

/// `digits` times ten to the power `exponent`.
struct Number {
    bool negative = false;
    /// No zero at either end; empty for zero.
    std::string digits;
    int64_t exponent = 0;
};

std::optional<Number> Scan(std::string_view text) {
    static const Regex form(
        R"(^\s*¤?\s*([-+(]?)¤?([0-9][0-9,]*)?(?:\.([0-9]*))?(?:[eE]([-+]?[0-9]{1,9}))?\s*¤?([-+)]?)¤?\s*$)");
    enum Group { Before = 1, Whole, Fraction, Exponent, After };
    const auto match = form.Find(text);
    if (!match) return std::nullopt;
    const List<std::string>& groups = match->groups;
    const std::string signs = groups[Before] + groups[After];
    const std::string digits = Replace(groups[Whole], ",", "") + groups[Fraction];
    // A sign may stand in front or behind but not on both sides: "-5-" gives "--" and fails, and
    // so does a bracket without its partner.
    if (digits.empty() || !(signs.empty() || signs == "+" || signs == "-" || signs == "()")) return std::nullopt;

    const std::string shortened = TrimEnd(digits, "0");
    if (shortened.empty()) return Number{};
    const int64_t written = TryParseNumber<int64_t>(groups[Exponent]).value_or(0);
    // "12.50" has the digits "1250", shortened to "125", and the exponent 0 - 2 + 4 - 3 = -1.
    return Number{signs == "-" || signs == "()", TrimStart(shortened, "0"),
                  written - std::ssize(groups[Fraction]) + std::ssize(digits) - std::ssize(shortened)};
}

template <class T>
std::optional<T> Convert(const Number& number) {
    if (number.digits.empty()) return T();
    const std::string digits = (number.negative ? "-" : "") + number.digits;
    if constexpr (std::is_integral_v<T>) {
        // The zeros at the end are already gone, so a negative exponent means a real fraction:
        // "1.0" passes and "1.5" does not. The upper bound refuses what cannot fit anyway and
        // keeps a huge exponent from building a huge string.
        if (number.exponent < 0 || number.exponent > std::numeric_limits<T>::digits10) return std::nullopt;
        return TryParseNumber<T>(digits + std::string(number.exponent, '0'));
    } else {
        const std::optional<T> value = TryParseNumber<T>(Format("{0}e{1}", digits, number.exponent));
        // True only for values below 0.1. If the parser fails on one of these, it is taken as too
        // small to represent and becomes 0, while a failure on a large value remains a failure.
        const bool isTiny = number.exponent + std::ssize(number.digits) < 0;
        return !value && isTiny ? T() : value;
    }
}

template <class T>
std::optional<T> Read(std::string_view text) {
    if (const auto number = Scan(text)) return Convert<T>(*number);
    const std::string word = Trim(text);
    return word == "NaN" || word == "Infinity" || word == "-Infinity" ? TryParseNumber<T>(word) : std::nullopt;
}

}

template <class T>
T Parse(std::string_view text) {
    if (const auto value = Read<T>(text)) return *value;
    // Scanning again tells the two failures apart: here the form was right and Convert refused the
    // value.
    if (Scan(text)) throw OverflowException(Format("'{0}' is out of range.", text));
    throw FormatException(Format("'{0}' is not a number.", text));
}

template <class T>
bool TryParse(std::string_view text, T& result) {
    const std::optional<T> value = Read<T>(text);
    result = value.value_or(T());
    return value.has_value();
}

#define INSTANTIATE(T)                     \
    template T Parse<T>(std::string_view); \
    template bool TryParse<T>(std::string_view, T&);

// The templates are defined in this file, so other files can link only to the types instantiated
// here.
NUVO_FOR_EACH_NUMBER_TYPE(INSTANTIATE)
}
