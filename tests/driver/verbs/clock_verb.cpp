#include "runtime/time/clock.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

/// Moves the date on. Before the start it sets the day that the game starts on; while the game runs the time passes
/// at once, as a night would, so the game and the stand-in, which read the same clock, both come to the new day.
const Verb clock(
    "clock", "+DURATION",
    [](Session& game, Arguments& arguments) {
        const double seconds = arguments.Duration();
        if (seconds <= 0) throw Failure("the clock only moves on: write it as +1d");
        const TimeSpan span = TimeSpan::FromSeconds(seconds);
        if (!game.IsRunning()) return game.Time().SetUtcNow(game.Time().UtcNow() + span);
        game.Time().Advance(span);
        game.Step();
    },
    Verb::Needs::Nothing);

}

}
