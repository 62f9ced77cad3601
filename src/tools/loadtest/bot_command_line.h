#pragma once

#include <string>

#include "tools/loadtest/stress_bot_options.h"

namespace CLI {
class App;
}

namespace Program::Test {

/// What a bot plays and for how long, as nuvo-bot and `nuvo --scene StressBot` take it from their command lines.
class BotCommandLine {
public:
    void AddTo(CLI::App& app);
    /// After the parse: the options with their time read and their bounds checked. Throws CLI::ValidationError.
    const StressBotOptions& Read();

    StressBotOptions options;

private:
    std::string time = "2m";
};

/// "2m", "90s", "1h" or plain seconds; throws CLI::ValidationError naming `option`.
double ParseDuration(const std::string& text, const std::string& option);

}
