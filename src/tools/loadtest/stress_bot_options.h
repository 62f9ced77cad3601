#pragma once

#include <cstdint>
#include <string>

namespace Program::Test {

/// How a bot run is bounded, and what it plays; the command line or the journey sets it before the scene starts.
struct StressBotOptions {
    static constexpr int MostPasses = 100;
    static constexpr double MostSeconds = 3600;

    /// A name of StressBot::FlowNames().
    std::string flow = "OnlyRanking";
    int passes = 1;
    double seconds = 120;
    bool timed = false;
    int64_t snipeId = 2;
    std::string snipeName = "S00";
    /// A bot whose status line stays the same this long is parked: its line is noted, and it presses Exit, then
    /// Start again while passes remain. 0 parks none, as an operator at the panel would wait.
    double stallSeconds = 0;

    static StressBotOptions& Current();
    /// An empty text when the options are within their bounds, and otherwise what is wrong.
    std::string Check() const;
};

}
