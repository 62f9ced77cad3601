/*
 * Defines the line protocol between a bot process and its parent, and adds up what the parent
 * hears. A bot builds its lines with the static methods; the parent feeds them to Hear, then asks
 * for the summary and the verdict.
 */
#include "tools/loadtest/run_report.h"

#include "runtime/format.h"
#include "runtime/text/parse_number.h"

namespace Program::Test {

namespace {

constexpr std::string_view Parked = "BOT:PARKED:";
constexpr std::string_view Ended = "BOT:END:";

}

RunReport::RunReport(int bots, StressBotOptions options, std::string address)
    : bots(bots), options(std::move(options)), address(std::move(address)) {}

bool RunReport::IsLoopback(std::string_view url) {
    constexpr std::string_view Loopback = "http://127.0.0.1";
    // The prefix alone is not enough, as a longer host name could begin with the same characters.
    // Only the end of the text, a port or a path may follow.
    return url.starts_with(Loopback) && (url.size() == Loopback.size() || url[Loopback.size()] == ':' ||
                                         url[Loopback.size()] == '/');
}

std::string RunReport::ParkedLine(const std::string& where) { return std::string(Parked) + where; }

std::string RunReport::EndLine(int passes) { return std::string(Ended) + std::to_string(passes); }

std::string RunReport::Heading() const {
    return Format("nuvo-bot: {0} bots, flow {1}, {2} s, {3}", bots, options.flow, static_cast<int>(options.seconds),
                  address);
}

void RunReport::Hear(int bot, const std::string& line) {
    // Any line creates the bot's entry, even one that is then ignored. Such a bot still counts as
    // lost until its end line comes.
    Bot& heardOf = heard[bot];
    if (line.starts_with(Parked)) heardOf.parked.Add(line.substr(Parked.size()));
    if (line.starts_with(Ended)) {
        heardOf.ended = true;
        // "BOT:END:3" gives 3 passes; a number that can't be parsed counts as 0.
        heardOf.passes = TryParseNumber<int>(line.substr(Ended.size())).value_or(0);
    }
}

List<std::string> RunReport::Summary() const {
    int passes = 0, parked = 0, lost = 0;
    List<std::string> parkedLines;
    for (int bot = 1; bot <= bots; ++bot) {
        const auto found = heard.find(bot);
        if (found == heard.end() || !found->second.ended) ++lost;
        if (found == heard.end()) continue;
        passes += found->second.passes;
        parked += found->second.parked.Count();
        for (const std::string& where : found->second.parked) parkedLines.Add(Format("parked: bot {0} {1}", bot, where));
    }
    // Every pass of a flow that signs up makes one account; the stage flow plays the device's saved one.
    const int accounts = options.flow == "OnlyStage" ? bots - lost : passes;
    List<std::string> lines;
    lines.Add(Format("passes {0} of {1}, accounts {2}, parked {3}, lost {4}", passes, bots * options.passes, accounts,
                     parked, lost));
    lines.AddRange(parkedLines);
    if (!load.empty()) lines.Add(load);
    return lines;
}

bool RunReport::IsClean() const {
    for (int bot = 1; bot <= bots; ++bot) {
        const auto found = heard.find(bot);
        if (found == heard.end() || !found->second.ended || !found->second.parked.IsEmpty()) return false;
        // A bot stopped by its time bound may end properly and still fall short of the passes
        // asked for, which fails the run.
        if (found->second.passes < options.passes) return false;
    }
    return true;
}

}
