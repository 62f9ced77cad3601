#include "tests/driver/verb.h"

namespace Driver {

namespace {

/// Starts the driver's own draws again from another seed, so that one journey can play the same song as several
/// seeds would: which notes `play ... hitting` lets pass, and the monkey's moves. The game's own source is not touched.
const Verb dice(
    "dice", "SEED",
    [](Session& game, Arguments& arguments) {
        const int seed = arguments.Integer();
        if (seed < 0) throw Failure("a seed is a number from 0");
        game.Dice().Seed(static_cast<uint64_t>(seed));
    },
    Verb::Needs::Nothing);

}

}
