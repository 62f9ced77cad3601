#include "tests/driver/verb.h"

namespace Driver {

namespace {

/// Before the start: the game sees a screen of this size, as a phone or a tablet of another shape gives it.
const Verb screen(
    "screen", "WIDTHxHEIGHT",
    [](Session& game, Arguments& arguments) {
        if (game.IsRunning()) throw Failure("the screen is chosen before the start");
        Session::SetScreen(arguments.Word());
    },
    Verb::Needs::Nothing);

}

}
