/*
 * Turns one journey line into the stress bot's options and stores them in the shared current
 * options, which have to be set before the game runs. The hook at the session's close puts the
 * defaults back, so one journey's choice does not reach the next.
 */
#include "tests/driver/local_server_hook.h"
#include "tests/driver/verb.h"
#include "tools/loadtest/stress_bot.h"

namespace Driver {

namespace {

using Program::Test::StressBotOptions;

/// Before the start: what the bot of `scene StressBot` plays, and for how long.
const Verb bot(
    "bot", "FLOW [passes N] [time T] [snipe ID NAME]",
    [](Session& game, Arguments& arguments) {
        if (game.IsRunning()) throw Failure("the bot's flow is chosen before the start");
        StressBotOptions options;
        options.flow = arguments.Word();
        while (!arguments.IsEmpty()) {
            // Bounds come in any order; one given twice keeps its last value, and one left out
            // keeps its default.
            const std::string bound = arguments.Word();
            if (bound == "passes") {
                options.passes = arguments.Integer();
            } else if (bound == "time") {
                options.seconds = arguments.Duration();
            } else if (bound == "snipe") {
                options.snipeId = arguments.Integer();
                options.snipeName = arguments.Word();
            } else {
                throw Failure("expected passes, time or snipe, not " + bound);
            }
        }
        // Checked before it is stored, so a refused line leaves the current options as they were.
        if (const std::string wrong = options.Check(); !wrong.empty()) throw Failure(wrong);
        StressBotOptions::Current() = options;
        GiveLoadTestMoney();
    },
    Verb::Needs::Nothing);

void Forget(Session&) { StressBotOptions::Current() = {}; }

const SessionHook forget(SessionHook::Moment::Close, &Forget);

}

}
