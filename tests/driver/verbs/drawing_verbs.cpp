#include <fmt/format.h>

#include <limits>

#include "engine/render/fenced_drawing.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

using Engine::FencedDrawing;

/// `expect drawn apart at most CHILDREN in SECONDS [to MB]`: since the journey began, no more children have drawn
/// downloaded drawings, they have used no more processor time together and, where the line says, they have drawn no
/// more megabytes of pixels. Counted, not timed on the clock, so that a busy machine does not change the answer.
const Verb expectDrawnApart(
    "expect drawn apart", "at most CHILDREN in SECONDS [to MB]",
    [](Session&, Arguments& arguments) {
        if (arguments.Word() != "at" || arguments.Word() != "most") {
            throw Failure("say what the drawings cost at most: at most CHILDREN in SECONDS");
        }
        const int children = arguments.Integer();
        if (arguments.Word() != "in") throw Failure("say the processor time: at most CHILDREN in SECONDS");
        const double seconds = arguments.Duration();
        int64_t megabytes = std::numeric_limits<int64_t>::max();
        if (!arguments.IsEmpty()) {
            if (arguments.Word() != "to") throw Failure("say the pixels drawn: to MB");
            megabytes = arguments.Integer();
        }
        const int64_t started = FencedDrawing::ChildrenStarted();
        const double used = static_cast<double>(FencedDrawing::ChildrenProcessorTime().count()) / 1e6;
        const int64_t drawn = FencedDrawing::BytesDrawn();
        if (started > children || used > seconds || static_cast<double>(drawn) / 1e6 > static_cast<double>(megabytes)) {
            throw Failure(
                fmt::format("{} children drew apart, in {:.2f} s of processor time together, {:.1f} MB of pixels",
                            started, used, static_cast<double>(drawn) / 1e6));
        }
    },
    Verb::Needs::Nothing);

/// `drawings cannot start`: from here on no drawing program can be started, as on a machine that has run out of
/// processes, until `drawings can start`.
const Verb drawingsCannotStart(
    "drawings cannot start", "",
    [](Session&, Arguments&) { FencedDrawing::FailStartsForTests(std::numeric_limits<int>::max()); },
    Verb::Needs::Nothing);

const Verb drawingsCanStart(
    "drawings can start", "", [](Session&, Arguments&) { FencedDrawing::FailStartsForTests(0); },
    Verb::Needs::Nothing);

/// A journey's failed starts end with it.
const SessionHook startDrawings(SessionHook::Moment::Close, [](Session&) { FencedDrawing::FailStartsForTests(0); });

}

}
