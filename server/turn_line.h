#pragma once

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "server/caller_scope.h"

namespace Program::Server {

/// A line for work that only so many threads may do at once, shared out by caller (`CallerScope`): when a turn ends,
/// the next goes to the caller let in least recently among those that wait, and each caller's own turns come in the
/// order in which they asked. A turn therefore waits for about one turn of each other caller that waits, however many
/// that caller has asked for, and for the turns of its own caller that asked before it. A turn that ends wakes only
/// the one that comes next, so that hundreds of waiting threads do not all wake for each that ends. A turn allocates
/// nothing: its place in the line is its own, on its stack, linked to its neighbours', so that no failed allocation
/// can leave a turn that never ends and every later turn waiting for it.
class TurnLine {
public:
    explicit TurnLine(size_t places) : places(std::max<size_t>(places, 1)) {}
    TurnLine(const TurnLine&) = delete;
    TurnLine& operator=(const TurnLine&) = delete;

    /// Held from the moment that its place comes until it ends; for the caller whose work the thread does.
    class Turn {
    public:
        explicit Turn(TurnLine& line) : line(line), caller(CallerScope::Current()) {
            std::unique_lock lock(line.mutex);
            line.Ask(*this);
            mineComes.wait(lock, [&] { return isHeld; });
        }
        ~Turn() {
            // Woken with the lock held: the waiter's condition lives on its stack and goes as soon as it sees its turn.
            const std::lock_guard lock(line.mutex);
            line.held.Remove(*this);
            --line.holding;
            ++line.ended;
            if (Turn* next = line.waiting.first) {
                line.LetIn(*next);
                next->mineComes.notify_one();
            }
        }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

        /// The turns let in after this one asked and before it, for a test to count.
        uint64_t LetInBefore() const { return letInBefore; }

    private:
        friend class TurnLine;

        TurnLine& line;
        const uint64_t caller;
        /// Turns of a lower round are let in first.
        uint64_t round = 0;
        bool isHeld = false;
        uint64_t begunWhenAsked = 0;
        uint64_t letInBefore = 0;
        std::condition_variable mineComes;
        /// Its neighbours among the turns that wait, or among those held.
        Turn* before = nullptr;
        Turn* after = nullptr;
    };

    /// The turns held or awaited now: the load that a turn asked for now meets.
    uint64_t TurnsAhead() {
        const std::lock_guard lock(mutex);
        return taken - ended;
    }

    /// The most turns that were ever held at once, for a test to hold against the places.
    uint64_t MostAtOnce() {
        const std::lock_guard lock(mutex);
        return mostAtOnce;
    }

private:
    /// Turns linked through their own fields, first to last.
    struct Chain {
        Turn* first = nullptr;
        Turn* last = nullptr;

        /// After `before`, or first without one.
        void Insert(Turn* before, Turn& turn) {
            Turn* const after = before ? before->after : first;
            turn.before = before;
            turn.after = after;
            (before ? before->after : first) = &turn;
            (after ? after->before : last) = &turn;
        }
        void Remove(Turn& turn) {
            (turn.before ? turn.before->after : first) = turn.after;
            (turn.after ? turn.after->before : last) = turn.before;
            turn.before = turn.after = nullptr;
        }
        /// The one of the caller nearest the end.
        Turn* LastOf(uint64_t caller) const {
            Turn* turn = last;
            while (turn && turn->caller != caller) turn = turn->before;
            return turn;
        }
    };

    /// With the lock held. A turn takes the round after its caller's latest, so that one caller's turns alternate
    /// with the others', and none before the round being let in, since a caller with nothing in the line is owed no
    /// round in which it asked for nothing. The turns that wait stand in the order of their rounds, and within one
    /// round in the order in which they asked, so the first of them is the one that comes next.
    void Ask(Turn& turn) {
        ++taken;
        turn.begunWhenAsked = begun;
        const Turn* latest = waiting.LastOf(turn.caller);
        if (!latest) latest = held.LastOf(turn.caller);
        if (latest) {
            turn.round = std::max(round, latest->round + 1);
        } else {
            // A caller whose turn of this round has ended waits for the next, since two that took turns about would
            // otherwise keep every other caller waiting.
            turn.round = round + (IsLetInThisRound(turn.caller) ? 1 : 0);
        }
        Turn* before = waiting.last;
        while (before && before->round > turn.round) before = before->before;
        waiting.Insert(before, turn);
        // A turn waits only while every place is held, so this one is the first.
        if (holding < places) LetIn(turn);
    }

    /// With the lock held. Past the callers that the line can name, every caller counts as let in.
    bool IsLetInThisRound(uint64_t caller) const {
        if (letInThisRound > callersThisRound.size()) return true;
        const auto named = callersThisRound.begin() + static_cast<ptrdiff_t>(letInThisRound);
        return std::find(callersThisRound.begin(), named, caller) != named;
    }

    /// With the lock held; the turn waits first in the line.
    void LetIn(Turn& turn) {
        waiting.Remove(turn);
        held.Insert(held.last, turn);
        turn.isHeld = true;
        if (turn.round > round) {
            round = turn.round;
            letInThisRound = 0;
        }
        if (letInThisRound < callersThisRound.size()) callersThisRound[letInThisRound] = turn.caller;
        letInThisRound = std::min(letInThisRound + 1, callersThisRound.size() + 1);
        turn.letInBefore = begun - turn.begunWhenAsked;
        ++begun;
        mostAtOnce = std::max<uint64_t>(mostAtOnce, ++holding);
    }

    const uint64_t places;
    std::mutex mutex;
    Chain waiting;
    Chain held;
    /// The round of the turn let in last, and the callers let in in it, in a place of the line's own.
    uint64_t round = 0;
    std::array<uint64_t, 32> callersThisRound{};
    size_t letInThisRound = 0;
    uint64_t taken = 0;
    uint64_t ended = 0;
    /// The turns let in so far.
    uint64_t begun = 0;
    uint64_t holding = 0;
    uint64_t mostAtOnce = 0;
};

}
