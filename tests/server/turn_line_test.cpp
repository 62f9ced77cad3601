#include <atomic>
#include <future>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "server/turn_line.h"
#include "tests/support/failing_allocation.h"

namespace Program::Server {
namespace {

/// Until the line holds or awaits that many turns.
void AwaitTurnsAhead(TurnLine& line, uint64_t count) {
    while (line.TurnsAhead() != count) std::this_thread::yield();
}

/// A turn asked for on a thread of its own, for a caller, which is let go as soon as it is let in unless it holds on
/// until `LetGo`. It fails every allocation of its thread from the asking to the end of its turn.
class AskedTurn {
public:
    AskedTurn(TurnLine& line, uint64_t caller, std::atomic<int>& letIn, bool holds = false)
        : thread([this, &line, caller, &letIn, holds] {
              const CallerScope scope(caller);
              FailingAllocation::FailOnThisThread();
              try {
                  const TurnLine::Turn turn(line);
                  waitedFor = turn.LetInBefore();
                  order = letIn++;
                  order.notify_all();
                  if (holds) isLetGo.wait(false);
              } catch (const std::bad_alloc&) {
                  // So that a test waiting for it to be let in goes on, and fails.
                  order = -2;
                  order.notify_all();
              }
              hasAllocated = FailingAllocation::HasFailed();
              FailingAllocation::FailOnThisThread(0);
          }) {}
    ~AskedTurn() { End(); }

    void LetGo() {
        isLetGo = true;
        isLetGo.notify_all();
    }
    /// Lets it go and waits for its thread.
    void End() {
        LetGo();
        if (thread.joinable()) thread.join();
    }
    /// Until it is let in; the order in which it was, from 0, or -2 when it could not ask.
    int Order() const {
        order.wait(-1);
        return order;
    }

    /// The turns let in after it asked and before it.
    std::atomic<uint64_t> waitedFor = 0;
    std::atomic<bool> hasAllocated = false;

private:
    std::atomic<int> order = -1;
    std::atomic<bool> isLetGo = false;
    std::jthread thread;
};

// A line lets in as many turns at once as it has places, and one caller's others in the order in which they asked,
// one for each turn that ends, whichever of those holding it ends first: with one place, strictly one after the other.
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

// When a turn ends the next goes to the caller let in least recently among those that wait, and a caller's own turns
// come in the order in which they asked: a turn asked behind another caller's fifty is let in next, and a third
// caller's one after it. Waiting and ending allocate nothing.
TEST(TurnLineTest, ATurnWaitsForAboutOneOfEachOtherCallerHoweverManyThatCallerAsked) {
    TurnLine line(1);
    std::atomic<int> letIn = 0;
    std::vector<std::unique_ptr<AskedTurn>> turns;
    const auto ask = [&](uint64_t caller, bool holds = false) {
        turns.push_back(std::make_unique<AskedTurn>(line, caller, letIn, holds));
        AwaitTurnsAhead(line, turns.size());
    };
    ask(1, true);
    ASSERT_EQ(turns.front()->Order(), 0);
    for (int index = 0; index < 50; ++index) ask(1);
    ask(2);
    ask(3);
    turns.front()->LetGo();

    EXPECT_EQ(turns[51]->Order(), 1);
    EXPECT_EQ(turns[51]->waitedFor, 0u);
    EXPECT_EQ(turns[52]->Order(), 2);
    EXPECT_EQ(turns[52]->waitedFor, 1u);
    for (size_t index = 1; index <= 50; ++index) EXPECT_EQ(turns[index]->Order(), static_cast<int>(index) + 2);
    for (const auto& turn : turns) {
        turn->End();
        EXPECT_FALSE(turn->hasAllocated);
    }
    EXPECT_EQ(line.TurnsAhead(), 0u);
}

// Callers with many turns waiting take one turn each in turn. A caller whose turn of a round has ended asks again
// behind the callers that wait in that round, so that two callers whose calls follow each other's cannot keep a third
// waiting for good.
TEST(TurnLineTest, CallersTakeATurnEachInTurnAndOneJustLetInAsksBehindTheOthers) {
    {
        TurnLine line(1);
        std::atomic<int> letIn = 0;
        std::vector<std::unique_ptr<AskedTurn>> turns;
        turns.push_back(std::make_unique<AskedTurn>(line, 1, letIn, true));
        turns.front()->Order();
        for (const uint64_t caller : {1, 1, 1, 1, 1, 2, 2, 2, 2, 2}) {
            turns.push_back(std::make_unique<AskedTurn>(line, caller, letIn));
            AwaitTurnsAhead(line, turns.size());
        }
        turns.front()->LetGo();
        for (size_t index = 0; index < 5; ++index) {
            EXPECT_EQ(turns[6 + index]->Order(), 1 + 2 * static_cast<int>(index)) << index;
            EXPECT_EQ(turns[1 + index]->Order(), 2 + 2 * static_cast<int>(index)) << index;
        }
    }
    {
        TurnLine line(1);
        std::atomic<int> letIn = 0;
        AskedTurn first(line, 1, letIn, true);
        first.Order();
        AskedTurn flooding(line, 1, letIn);
        AwaitTurnsAhead(line, 2);
        AskedTurn b(line, 2, letIn, true);
        AwaitTurnsAhead(line, 3);
        first.LetGo();
        ASSERT_EQ(b.Order(), 1);
        AskedTurn c(line, 3, letIn, true);
        AwaitTurnsAhead(line, 3);
        b.End();
        ASSERT_EQ(c.Order(), 2);
        AskedTurn bAgain(line, 2, letIn);
        AwaitTurnsAhead(line, 3);
        c.LetGo();
        EXPECT_EQ(flooding.Order(), 3);
        EXPECT_EQ(bAgain.Order(), 4);
    }
}

}
}
