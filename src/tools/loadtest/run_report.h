#pragma once

#include <map>
#include <string>

#include "runtime/list.h"
#include "tools/loadtest/stress_bot.h"

namespace Program::Test {

/// What nuvo-bot hears from its bots and prints at the end: how far each got, where any stalled, and the stand-in's
/// load. A bot tells of itself in lines of its standard output, which this also writes.
class RunReport {
public:
    RunReport(int bots, StressBotOptions options, std::string address);

    static bool IsLoopback(std::string_view url);
    static std::string ParkedLine(const std::string& where);
    static std::string EndLine(int passes);

    std::string Heading() const;
    /// One line of bot `bot`'s output, counted from 1; anything else it printed is ignored.
    void Hear(int bot, const std::string& line);
    /// The stand-in's account of its load, printed last.
    void SetLoad(std::string line) { load = std::move(line); }

    List<std::string> Summary() const;
    /// Every bot ended its passes, none parked and none was lost.
    bool IsClean() const;

private:
    struct Bot {
        bool ended = false;
        int passes = 0;
        List<std::string> parked;
    };

    int bots;
    StressBotOptions options;
    std::string address;
    std::map<int, Bot> heard;
    std::string load;
};

}
