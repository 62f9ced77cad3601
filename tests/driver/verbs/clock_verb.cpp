#include "runtime/time/clock.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

/// Moves the date on, as a night passing would, without the time in between: the game and the stand-in read the same
/// clock, so both see the new day at the next frame.
const Verb clock(
    "clock", "+DURATION",
    [](Session& game, Arguments& arguments) {
        const double seconds = arguments.Duration();
        if (seconds <= 0) throw Failure("the clock only moves on: write it as +1d");
        game.Time().SetUtcNow(game.Time().UtcNow() + TimeSpan::FromSeconds(seconds));
        game.Step();
    });

}

}
