/*
 * Turns numbers into text after a pattern and appends it to the caller's string. A value becomes a
 * Decimal, which is scaled and rounded on its digits. A letter with an optional precision then
 * picks a fixed, scientific or general layout, while other patterns are drawn place by place by
 * Picture. Integers without a pattern, hexadecimal and values that are not finite bypass the
 * rounding.
 */
#include "runtime/text/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "runtime/exception.h"
#include "runtime/text/strings.h"

namespace NumberFormat {
namespace {

/// A number as 0.digits times ten to the power `point`. Rounding works on these digits and not on the binary value,
/// so 2.675 goes up to 2.68 as a person expects.
struct Decimal {
    bool negative = false;
    /// No zero at either end; empty for zero.
    std::string digits;
    // 123.45 is the digits 12345 with point 3, and 0.005 is the digit 5 with point -2.
    int point = 0;

    bool IsZero() const { return digits.empty(); }
    int Count() const { return static_cast<int>(digits.size()); }
    // Places beyond the stored digits read as zero, so the layouts can pad on both sides without a
    // check.
    char At(int index) const { return index >= 0 && index < Count() ? digits[index] : '0'; }

    void Normalize() {
        // When all digits are zeros, npos + 1 wraps to 0 and the whole string goes. The reset
        // below also drops the sign, so -0.001 at two places prints 0.00 without a minus.
        digits.erase(digits.find_last_not_of('0') + 1);
        if (IsZero()) *this = {};
    }

    void Scale(int powerOfTen) {
        if (!IsZero()) point += powerOfTen;
    }

    // Halves go away from zero. 2.675 to two places keeps three digits, and the dropped 5 turns
    // 267 into 268.
    void RoundToDigits(int count) {
        if (count >= Count()) return;
        // A negative count reads a zero here and gives zero. A count of 0 can still round up: 0.6
        // to no places becomes 1.
        const bool up = At(count) >= '5';
        digits.resize(std::max(count, 0));
        if (up) {
            // Nines that would carry are cut, since zeros at the end are not stored. 9.99 to one
            // place loses both kept nines and becomes the digit 1 with point 2, which is 10.
            digits.erase(digits.find_last_not_of('9') + 1);
            if (digits.empty()) {
                digits = "1";
                ++point;
            } else {
                ++digits.back();
            }
        }
        Normalize();
    }

    void RoundToPlaces(int places) { RoundToDigits(point + places); }
};

struct Standard {
    char letter;
    std::optional<int> precision;
};

[[noreturn]] void ThrowBadPattern(std::string_view pattern) {
    throw FormatException("Bad number pattern: " + std::string(pattern));
}

/// A letter and at most two digits; anything else is a picture of the number.
std::optional<Standard> ParseStandard(std::string_view pattern) {
    if (pattern.empty()) return Standard{'G', std::nullopt};
    const char lower = static_cast<char>(pattern[0] | 0x20);
    if (lower < 'a' || lower > 'z' || pattern.size() > 3) return std::nullopt;
    Standard standard{pattern[0], std::nullopt};
    for (const char c : pattern.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        // F12 gives 1 and then 1 * 10 + 2. A bare letter leaves the precision empty, so that each
        // layout can use its own default.
        standard.precision = standard.precision.value_or(0) * 10 + (c - '0');
    }
    return standard;
}

void AppendWholeDigit(std::string& out, const Decimal& number, int place, bool grouped) {
    // Place 0 is the ones digit. In 1234, place 3 reads the digit 1, and a comma follows it
    // because three more digits come.
    out += number.At(number.point - 1 - place);
    if (grouped && place > 0 && place % 3 == 0) out += ',';
}

void AppendFixed(std::string& out, Decimal number, int places, bool grouped, int leastWhole = 1) {
    number.RoundToPlaces(places);
    if (number.negative) out += '-';
    // Read after the rounding, which can add a whole digit. A number below 1 still gets its 0, and
    // leastWhole pads with zeros, so D5 writes 42 as 00042.
    for (int place = std::max({number.point, leastWhole, 1}) - 1; place >= 0; --place) {
        AppendWholeDigit(out, number, place, grouped);
    }
    if (places > 0) out += '.';
    for (int i = 0; i < places; ++i) out += number.At(number.point + i);
}

void AppendScientific(std::string& out, Decimal number, int places, char letter, int exponentWidth) {
    // One digit stands before the point. 12345 with two places becomes 123 with point 5, so the
    // exponent is 4; scaling by -4 leaves 1.23 to print before E+004.
    number.RoundToDigits(places + 1);
    const int exponent = number.IsZero() ? 0 : number.point - 1;
    number.Scale(-exponent);
    AppendFixed(out, number, places, false);
    out += {letter, exponent < 0 ? '-' : '+'};
    out += PadLeft(std::to_string(std::abs(exponent)), exponentWidth, '0');
}

void AppendGeneral(std::string& out, Decimal number, int significant) {
    number.RoundToDigits(significant);
    // 0.0001 has point -3 and stays fixed, while 0.00001 has point -4 and becomes 1E-05.
    if (number.point > significant || number.point < -3)
        return AppendScientific(out, number, number.Count() - 1, 'E', 2);
    AppendFixed(out, number, std::max(number.Count() - number.point, 0), false);
}

/// One section of a pattern like "#,##0.0#": its places, and the text around them.
class Picture {
public:
    // Turns the section into steps, with a marker byte for each digit place and for the first
    // point, and literal text between them. The counts gathered on the way tell Append how many
    // digits are required.
    explicit Picture(std::string_view section) {
        bool pendingComma = false;
        for (size_t at = 0; at < section.size(); ++at) {
            const char c = section[at];
            if (c == '0' || c == '#') {
                AddPlace(c == '0');
                // A comma groups only when whole places stand on both sides of it, as in "#,##0".
                grouped |= pendingComma && !hasPoint;
            } else if (c == '.') {
                if (!std::exchange(hasPoint, true)) steps += Point;
            } else if (c == ',') {
                pendingComma = wholePlaces > 0;
            } else if (c == '\\' && at + 1 < section.size()) {
                steps += section[++at];
            } else if (c == '\'' || c == '"') {
                while (++at < section.size() && section[at] != c) steps += section[at];
            } else {
                // A percent sign multiplies by 100 and is printed as well.
                if (c == '%') scale += 2;
                steps += c;
            }
        }
    }

    Decimal Rounded(Decimal number) const {
        number.Scale(scale);
        number.RoundToPlaces(fractionPlaces);
        return number;
    }

    void Append(std::string& out, const Decimal& rounded) const {
        // Optional places show only as far as the digits reach: "0.0##" writes 1.25 with two
        // places and 1 with the one that its 0 demands.
        const int fractionDigits = std::max(rounded.Count() - rounded.point, leastFraction);
        int nextWhole = std::max(rounded.point, leastWhole) - 1;
        const auto appendWholeDownTo = [&](int place) {
            for (; nextWhole >= place; --nextWhole) AppendWholeDigit(out, rounded, nextWhole, grouped);
        };
        int wholeLeft = wholePlaces;
        int fractionAt = 0;
        for (const char step : steps) {
            if (step == Point) {
                // A picture such as ".00" has no whole places, so the whole digits of 12.5 come
                // out here.
                appendWholeDownTo(0);
                if (fractionDigits > 0) out += '.';
            } else if (step != Place) {
                out += step;
            } else if (wholeLeft > 0) {
                // The first whole place also takes the digits that the picture has no room for.
                // With "#0", 1234 writes 123 at the first place and 4 at the second, so no whole
                // digit is lost.
                appendWholeDownTo(--wholeLeft);
            } else if (fractionAt < fractionDigits) {
                out += rounded.At(rounded.point + fractionAt++);
            }
        }
    }

private:
    // Bytes that no UTF-8 text holds.
    static constexpr char Place = '\xFF';
    static constexpr char Point = '\xFE';

    void AddPlace(bool forced) {
        steps += Place;
        if (hasPoint) {
            ++fractionPlaces;
            // A 0 forces the optional places before it too, so "#.#0" has two required places.
            if (forced) leastFraction = fractionPlaces;
        } else {
            ++wholePlaces;
            // After the first 0, later whole places are required even when written as #, so "0##"
            // asks for three digits.
            if (forced || leastWhole > 0) ++leastWhole;
        }
    }

    std::string steps;
    int wholePlaces = 0, leastWhole = 0, fractionPlaces = 0, leastFraction = 0, scale = 0;
    bool hasPoint = false, grouped = false;
};

void AppendPictured(std::string& out, const Decimal& number, std::string_view pattern) {
    const List<std::string> sections = Split(pattern, ';');
    const auto has = [&](int index) { return index < sections.Count() && !sections[index].empty(); };
    // A negative section replaces the minus sign: "0;(0)" writes -5 as (5).
    const bool ownNegative = number.negative && has(1);
    const Picture picture(sections[ownNegative ? 1 : 0]);
    const Decimal rounded = picture.Rounded(number);
    // Asked after rounding, so -0.3 drawn without decimals takes the zero section, or the first
    // one when there is none.
    if (rounded.IsZero()) return Picture(sections[has(2) ? 2 : 0]).Append(out, rounded);
    if (rounded.negative && !ownNegative) out += '-';
    picture.Append(out, rounded);
}

void AppendDecimal(std::string& out, Decimal number, int significant, std::string_view pattern) {
    const std::optional<Standard> standard = ParseStandard(pattern);
    if (!standard) return AppendPictured(out, number, pattern);
    const auto [letter, precision] = *standard;
    switch (letter | 0x20) {
        // A precision of 0 counts as none.
        case 'g': return AppendGeneral(out, number, precision.value_or(0) > 0 ? *precision : significant);
        case 'f': return AppendFixed(out, number, precision.value_or(2), false);
        case 'n': return AppendFixed(out, number, precision.value_or(2), true);
        case 'e': return AppendScientific(out, number, precision.value_or(6), letter, 3);
        case 'p':
            // Moves the decimal point without binary arithmetic: 0.125 under P1 gives 12.5 %.
            number.Scale(2);
            AppendFixed(out, number, precision.value_or(2), true);
            out += " %";
            return;
        // D and X arrive here only from real numbers, which have no such layout.
        default: ThrowBadPattern(pattern);
    }
}

void AppendInteger(std::string& out, bool negative, uint64_t magnitude, uint64_t bits, std::string_view pattern) {
    if (pattern.empty()) {
        out.append(negative ? "-" : "").append(std::to_string(magnitude));
        return;
    }
    Decimal number{negative, std::to_string(magnitude)};
    number.point = number.Count();
    number.Normalize();
    // A picture yields a Standard whose letter matches neither branch below, and so goes on to
    // AppendDecimal.
    const Standard standard = ParseStandard(pattern).value_or(Standard{});
    if (standard.letter == 'D' || standard.letter == 'd') {
        AppendFixed(out, number, 0, false, standard.precision.value_or(1));
    } else if (standard.letter == 'X' || standard.letter == 'x') {
        char buffer[16];
        // 64 bits need at most 16 hexadecimal digits, so the buffer always suffices.
        const std::string_view hex(buffer, std::to_chars(buffer, std::end(buffer), bits, 16).ptr);
        out += PadLeft(standard.letter == 'X' ? ToUpper(hex) : std::string(hex), standard.precision.value_or(0), '0');
    } else {
        // The largest uint64_t has 20 digits, so the general layout without a precision rounds
        // nothing away.
        AppendDecimal(out, number, 20, pattern);
    }
}

template <class T>
void AppendReal(std::string& out, T value, int significant, std::string_view pattern) {
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    const bool roundTrip = pattern == "R" || pattern == "r";
    constexpr auto Scientific = std::chars_format::scientific;
    char buffer[40];
    // Without a precision, std::to_chars gives the shortest digits that read back as the same
    // value; otherwise it gives one digit before the point and significant - 1 after it. The last
    // byte of the buffer is kept for the terminator that atoi needs.
    const auto written =
        roundTrip ? std::to_chars(buffer, std::end(buffer) - 1, std::abs(value), Scientific)
                  : std::to_chars(buffer, std::end(buffer) - 1, std::abs(value), Scientific, significant - 1);
    *written.ptr = '\0';
    char* exponent = std::find(buffer, written.ptr, 'e');
    // One is added because Decimal puts its point before the first digit: 2.675e+00 gets point 1.
    Decimal number{value < 0, std::string(buffer, exponent), std::atoi(exponent + 1) + 1};
    std::erase(number.digits, '.');
    number.Normalize();
    // The limit is at least the number of digits present, or the general layout would round away
    // what the round trip needs.
    if (roundTrip) return AppendGeneral(out, number, std::max(significant, number.Count()));
    AppendDecimal(out, number, significant, pattern);
}

}

void AppendSigned(std::string& out, int64_t value, int bytes, std::string_view pattern) {
    const auto bits = static_cast<uint64_t>(value);
    // Unsigned subtraction gives the magnitude even of the lowest int64_t, which has no positive
    // counterpart. The mask keeps the width of the value's type, so -1 in one byte is FF under X.
    // The count of bytes must be 1 to 8, since a shift by 64 is undefined.
    AppendInteger(out, value < 0, value < 0 ? 0 - bits : bits, bits & (UINT64_MAX >> (64 - 8 * bytes)), pattern);
}

void AppendUnsigned(std::string& out, uint64_t value, std::string_view pattern) {
    AppendInteger(out, false, value, value, pattern);
}

// Seven digits hide the binary remainder, so 0.1f prints as 0.1.
void AppendFloat(std::string& out, float value, std::string_view pattern) { AppendReal(out, value, 7, pattern); }

void AppendDouble(std::string& out, double value, std::string_view pattern) { AppendReal(out, value, 15, pattern); }

}
