#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Program::Server {

/// How the stand-in has carried its load: each game call's time from its arrival to its answer, the refusals by call
/// and code, and the answers that came later than a client waits.
class LoadFigures {
public:
    /// As long as the game's client waits for an answer before it gives up on the call.
    static constexpr double ClientWaitMs = 20'000;

    void Add(std::string_view call, double milliseconds, int32_t status);

    int Calls() const { return calls; }
    /// The time that `share` of the calls kept within, 0.5 for the median, to a tenth of a millisecond; 0 before any
    /// call.
    double Percentile(double share) const;
    double Longest() const { return longest; }
    /// "Call code" and how often.
    const std::map<std::string, int, std::less<>>& Refusals() const { return refusals; }
    int TimeOuts() const { return timeOuts; }

    /// "load: 812 calls, 6.8 calls a second, round trip p50 0.6 ms, p99 4.2 ms, max 9.8 ms, refusals none, time-outs 0"
    std::string Line(double seconds) const;

private:
    /// Calls by their time in tenths of a millisecond, so that a stand-in that runs for days keeps a bounded record.
    std::map<int64_t, int> tenths;
    int calls = 0;
    double longest = 0;
    std::map<std::string, int, std::less<>> refusals;
    int timeOuts = 0;
};

}
