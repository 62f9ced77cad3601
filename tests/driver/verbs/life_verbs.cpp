#include "tests/driver/verb.h"

namespace Driver {

namespace {

const Verb scene(
    "scene", "NAME",
    [](Session& game, Arguments& arguments) {
        if (game.IsRunning()) throw Failure("the first scene must be chosen before the game starts");
        game.SetFirstScene(arguments.Word());
    },
    Verb::Needs::Nothing);

const Verb restart("restart", "", [](Session& game, Arguments&) { game.Restart(); }, Verb::Needs::Nothing);

const Verb suspend("suspend", "DURATION",
                   [](Session& game, Arguments& arguments) { game.Suspend(arguments.Duration()); });

const Verb expectQuit(
    "expect quit", "",
    [](Session& game, Arguments&) { game.WaitWhile([&] { return game.IsRunning() ? "the game still runs" : ""; }); },
    Verb::Needs::Nothing);

}

}
