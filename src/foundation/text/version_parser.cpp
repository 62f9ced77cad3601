/*
 * Turns dotted version texts into lists of numbers and compares them part by part from the left.
 * The Compare overloads that take text parse it and hand over to the one for two lists.
 */
#include "foundation/text/version_parser.h"

#include "foundation/text/worldwide.h"
#include "runtime/text/strings.h"

namespace Extension::VersionParser {

List<int32_t> Parse(std::string_view version) {
    if (version.empty()) return {};
    return Split(version, '.').Map([](const std::string& part) {
        int32_t number = 0;
        // The answer can be ignored, since a failure sets `number` to 0.
        Worldwide::TryParse(part, number);
        return number;
    });
}

int32_t ParseAt(std::string_view version, int at) {
    const List<int32_t> parts = Parse(version);
    // For "1.12" an `at` of 5 is lowered to 1 and gives 12.
    return parts.GetOrDefault(std::min(at, parts.Count() - 1));
}

int Compare(const List<int32_t>& versionL, const List<int32_t>& versionR) {
    for (int at = 0; at < std::max(versionL.Count(), versionR.Count()); ++at) {
        const int32_t left = versionL.GetOrDefault(at);
        const int32_t right = versionR.GetOrDefault(at);
        // "1.2" against "1.2.1" ties twice, then 0 against 1 gives 1.
        if (left != right) return left > right ? -1 : 1;
    }
    return 0;
}

int Compare(std::string_view versionL, std::string_view versionR) { return Compare(Parse(versionL), Parse(versionR)); }
int Compare(std::string_view versionL, const List<int32_t>& versionR) { return Compare(Parse(versionL), versionR); }
int Compare(const List<int32_t>& versionL, std::string_view versionR) { return Compare(versionL, Parse(versionR)); }

}
