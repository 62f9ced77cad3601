/*
 * Binds command line options to the fields of a bot's options and turns duration texts into
 * seconds. AddTo has to run before the parse and Read after it, on the same object, because the
 * parser writes through references to its members.
 */
#include "tools/loadtest/bot_command_line.h"

#include <CLI/CLI.hpp>

#include "tools/loadtest/stress_bot.h"

namespace Program::Test {

void BotCommandLine::AddTo(CLI::App& app) {
    const List<std::string>& flows = StressBot::FlowNames();
    app.add_option("--passes", options.passes, "How many passes of the flow the bot makes")
        ->check(CLI::Range(1, StressBotOptions::MostPasses));
    app.add_option("--time", time, "The longest run, at most an hour");
    app.add_option("--flow", options.flow, "The flow the bot plays")
        ->check(CLI::IsMember(std::vector<std::string>(flows.begin(), flows.end())));
    app.add_flag("--timed", options.timed, "Each play lasts as long as its song");
    app.add_option("--snipe-id", options.snipeId, "The club that the snipe flow joins");
    app.add_option("--snipe-name", options.snipeName, "The name that the snipe flow searches");
}

const StressBotOptions& BotCommandLine::Read() {
    options.seconds = ParseDuration(time, "--time");
    // The parser has already checked a flow or pass count given on the line, so a failure left for
    // this check is reported under the time option.
    if (const std::string wrong = options.Check(); !wrong.empty()) throw CLI::ValidationError("--time", wrong);
    return options;
}

double ParseDuration(const std::string& text, const std::string& option) {
    if (text.empty()) throw CLI::ValidationError(option, "expected a duration such as 2m");
    const char unit = text.back();
    // A final digit means plain seconds, so "90" equals "90s". The cast is needed because isdigit
    // is undefined for negative characters.
    const bool bare = std::isdigit(static_cast<unsigned char>(unit));
    if (!bare && unit != 'h' && unit != 'm' && unit != 's') {
        throw CLI::ValidationError(option, "expected a duration such as 2m, 90s or 1h");
    }
    const double scale = unit == 'h' ? 3600 : unit == 'm' ? 60 : 1;
    const std::string number = bare ? text : text.substr(0, text.size() - 1);
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(number, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The whole number must be consumed: "1x0s" leaves "1x0", of which stod reads one character of
    // three, so it is refused. A lone "m" leaves nothing and is refused too.
    if (used != number.size() || number.empty() || value <= 0) {
        throw CLI::ValidationError(option, "expected a duration such as 2m, 90s or 1h");
    }
    return value * scale;
}

}
