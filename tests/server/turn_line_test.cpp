#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "server/turn_line.h"

namespace Program::Server {
namespace {

/// Until the line holds or awaits that many turns.
void AwaitTurnsAhead(TurnLine& line, uint64_t count) {
    while (line.TurnsAhead() != count) std::this_thread::yield();
}

// A line lets in as many turns at once as it has places, and the others in the order in which they asked, one for
// each turn that ends, whichever of those holding it ends first: with one place, strictly one after the other.
TEST(TurnLineTest, LetsInAsManyAsItHasPlacesInTheOrderTheyAsked) {
    for (const int places : {1, 3}) {
        SCOPED_TRACE(places);
        TurnLine line(static_cast<size_t>(places));
        std::promise<void> release;
        const std::shared_future<void> released = release.get_future().share();
        std::atomic<int> ended = 0;
        std::vector<int> endedBefore(static_cast<size_t>(places) + 6, -1);
        {
            std::vector<std::jthread> turns;
            for (int index = 0; index < static_cast<int>(endedBefore.size()); ++index) {
                turns.emplace_back([&, index] {
                    const TurnLine::Turn turn(line);
                    endedBefore[static_cast<size_t>(index)] = ended;
                    if (index < places) released.wait();
                    ++ended;
                });
                // Each asks once the one before it has taken its number.
                AwaitTurnsAhead(line, static_cast<uint64_t>(index) + 1);
            }
            release.set_value();
        }
        for (int index = 0; index < static_cast<int>(endedBefore.size()); ++index) {
            EXPECT_GE(endedBefore[static_cast<size_t>(index)], index - places + 1) << index;
        }
        EXPECT_EQ(line.MostAtOnce(), static_cast<uint64_t>(places));
        EXPECT_EQ(line.TurnsAhead(), 0u);
    }
}

}
}
