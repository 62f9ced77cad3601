#include <fmt/format.h>

#include "tests/driver/verb.h"

namespace Driver {

namespace {

/// The chart clock of the open play lies in the range now, without waiting: for a jump such as a resume's rewind.
const Verb expectSongTime("expect song time", "FROM TO", [](Session&, Arguments& arguments) {
    const double from = arguments.Duration(), to = arguments.Duration();
    const std::optional<double> now = Session::SongTime();
    if (!now) throw Failure("no song is open");
    if (*now < from || *now > to) throw Failure(fmt::format("the song is at {:.2f} s", *now));
});

}

}
