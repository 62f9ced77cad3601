/*
 * Builds the error for a search with a negative start, and draws a random set of different
 * indices. The draw checks its arguments, shuffles all offsets of the range, keeps the first few
 * and shifts them by the start.
 */
#include "foundation/collections/array_extension.h"

#include "runtime/format.h"
#include "runtime/numeric.h"
#include "runtime/type_name.h"

namespace Extension::ArrayExtension {

void ThrowBadSearch(int startIdx, int endIdx, std::string_view value, const std::type_info& type, bool isReference) {
    throw ArgumentException(Format(isReference ? "INDEXOF(CLASS)_INVALID_ARGS! START:{0}, END:{1}, VALUE:{2}, TYPE:{3}"
                                               : "INDEXOF_INVALID_ARGS! START:{0}, END:{1}, VALUE:{2}, TYPE:{3}",
                                   startIdx, endIdx, value, ShortTypeName(type)));
}

List<int32_t> ToIndexArrayAdvanced(int countMin, int countMax, int startIndex, int endIndex) {
    if (endIndex < startIndex || countMax < countMin || countMin < 0 || startIndex < 0) {
        throw ArgumentException(
            Format("GENERATE_UNIQUE_RANDOM_INDEXES_FAILED:INVALID_ARGS:C_MIN:{0}, C_MAX:{1}, S:{2}, E:{3}", countMin,
                   countMax, startIndex, endIndex));
    }
    const int range = endIndex - startIndex;
    if (range < countMax) {
        throw ArgumentException(Format(
            "GENERATE_UNIQUE_RANDOM_INDEXES_FAILED:CANT_GENERATE:RANDOM_RANGE:{0}, C_MIN:{1}, C_MAX:{2}, S:{3}, E:{4}",
            range, countMin, countMax, startIndex, endIndex));
    }
    // With 2 to 6 wanted, a random value of 0.5 gives 2 + 4 * 0.5 = 4.
    const int count = RoundToInt(countMin + (countMax - countMin) * SystemExtension::RandomValue());
    if (count < 1) return {};
    // Shuffled offsets cannot repeat, so neither can the results: 10 to 15 shuffles 0 to 4 and
    // yields indices from 10 to 14. The cost grows with the range, not with `count`.
    return Trim(ToIndexArrayWithRandom(range), 0, count).Map([=](int32_t offset) { return startIndex + offset; });
}

}
