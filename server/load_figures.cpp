/*
 * Keeps calls as counts in buckets of a tenth of a millisecond rather than as a list of times, and
 * works the percentiles and the load line out of those counts when asked.
 */
#include "server/load_figures.h"

#include <algorithm>
#include <cmath>

#include "net/api_code.h"
#include "runtime/format.h"

namespace Program::Server {

void LoadFigures::Add(std::string_view call, double time, int32_t status) {
    // Rounded up, so that a percentile gives no call a shorter time than it took: 0.61 ms counts
    // under 7 and reads as 0.7 ms.
    ++tenths[std::llround(std::ceil(time * 10))];
    ++calls;
    longest = std::max(longest, time);
    if (status != ApiCode::SUCCESS) ++refusals[Format("{0} {1}", call, status)];
    if (time > ClientWaitMs) ++timeOuts;
}

double LoadFigures::Percentile(double share) const {
    if (calls == 0) return 0;
    // The nearest rank: the smallest time that at least `share` of the calls kept within.
    const auto rank = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(share * calls)), 1, calls);
    // The map runs from the shortest time up. With five calls a share of 0.5 gives 2.5, so rank 3:
    // the third shortest.
    int64_t counted = 0;
    for (const auto& [tenth, count] : tenths) {
        if ((counted += count) >= rank) return static_cast<double>(tenth) / 10;
    }
    return 0;
}

std::string LoadFigures::Line(double seconds) const {
    std::string refused;
    for (const auto& [callAndCode, count] : refusals) {
        refused += (refused.empty() ? "" : ", ") + Format("{0} x{1}", callAndCode, count);
    }
    return Format("load: {0} calls, {1:F1} calls a second, round trip p50 {2:F1} ms, p99 {3:F1} ms, max {4:F1} ms, "
                  "refusals {5}, time-outs {6}",
                  Calls(), seconds > 0 ? Calls() / seconds : 0.0, Percentile(0.5), Percentile(0.99), Longest(),
                  refused.empty() ? std::string("none") : refused, timeOuts);
}

}
