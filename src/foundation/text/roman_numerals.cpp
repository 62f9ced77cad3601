#include "foundation/text/roman_numerals.h"

#include "runtime/format.h"
#include "runtime/numeric.h"

namespace Extension::RomanNumerals {

std::string ToString(int32_t value) {
    if (value < 0 || value > 3'999'999) throw ArgumentOutOfRangeException(Format("{0} has no Roman numeral.", value));
    if (value > 3999) return "(" + ToString(value / 1000) + ")" + ToString(value % 1000);
    return std::string(ThouLetters[value / 1000])
        .append(HundLetters[value % 1000 / 100])
        .append(TensLetters[value % 100 / 10])
        .append(OnesLetters[value % 10]);
}

int32_t ToInt(char letter) {
    constexpr std::string_view Letters = "IVXLCDMivxlcdm";
    constexpr int32_t Values[] = {1, 5, 10, 50, 100, 500, 1000};
    const size_t at = Letters.find(letter);
    return at == Letters.npos ? 0 : Values[at % std::size(Values)];
}

int32_t ToInt(std::string_view text) {
    if (text.starts_with('(')) {
        const size_t close = text.rfind(')');
        if (close == text.npos) throw ArgumentOutOfRangeException(Format("'{0}' lacks a ')'.", text));
        return SaturatingAdd(SaturatingMultiply(ToInt(text.substr(1, close - 1)), 1000), ToInt(text.substr(close + 1)));
    }
    int32_t total = 0;
    int32_t greatest = 0;
    for (auto letter = text.rbegin(); letter != text.rend(); ++letter) {
        const int32_t value = ToInt(*letter);
        total = SaturatingAdd(total, value < greatest ? -value : value);
        greatest = std::max(greatest, value);
    }
    return total;
}

}
