/*
 * Keeps one count of live objects between two verbs and waits until no more than that are alive;
 * the session's close clears it.
 */
#include <fmt/format.h>

#include "tests/driver/verb.h"

namespace Driver {

namespace {

std::optional<int64_t> counted;

const SessionHook forget(SessionHook::Moment::Close, [](Session&) { counted.reset(); });

const Verb count("count objects", "", [](Session&, Arguments&) { counted = Object::LiveCount(); });

const Verb expectNoGrowth("expect no growth", "", [](Session& game, Arguments&) {
    if (!counted) throw Failure("\"count objects\" must come first");
    game.WaitWhile([] {
        const int64_t growth = Object::LiveCount() - *counted;
        // With 100 counted, 103 alive keeps waiting and 98 passes.
        return growth > 0 ? fmt::format("{} more objects are alive than were counted", growth) : "";
    });
});

}

}
