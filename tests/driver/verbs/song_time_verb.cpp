#include <fmt/format.h>

#include "features/ingame/screens/in_game.h"
#include "play/session/data_manager.h"
#include "play/session/in_game.h"
#include "play/session/time_controller.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

/// The chart clock of the open play lies in the range now, without waiting: for a jump such as a resume's rewind.
const Verb expectSongTime("expect song time", "FROM TO", [](Session&, Arguments& arguments) {
    const double from = arguments.Duration(), to = arguments.Duration();
    const Handle<Program::Presents::InGame> page = Program::Presents::InGame::Current();
    if (!page || !page->GamePlayManager() || !page->GamePlayManager()->Player1()) throw Failure("no song is open");
    const double now = page->GamePlayManager()->Player1()->DataManager()->Time()->Elapsed();
    if (now < from || now > to) throw Failure(fmt::format("the song is at {:.2f} s", now));
});

}

}
