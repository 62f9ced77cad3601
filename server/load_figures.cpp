#include "server/load_figures.h"

#include <algorithm>
#include <cmath>

#include "net/api_code.h"
#include "runtime/format.h"

namespace Program::Server {

void LoadFigures::Add(std::string_view call, double time, int32_t status) {
    milliseconds.push_back(time);
    if (status != ApiCode::SUCCESS) ++refusals[Format("{0} {1}", call, status)];
    if (time > ClientWaitMs) ++timeOuts;
}

double LoadFigures::Percentile(double share) const {
    if (milliseconds.empty()) return 0;
    std::vector<double> sorted = milliseconds;
    std::ranges::sort(sorted);
    // The nearest rank: the smallest time that at least `share` of the calls kept within.
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double LoadFigures::Longest() const { return milliseconds.empty() ? 0 : std::ranges::max(milliseconds); }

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
