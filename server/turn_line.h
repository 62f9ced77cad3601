#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <utility>

namespace Program::Server {

/// A line for work that only so many threads may do at once: each takes a turn in the order in which it asked, and a
/// turn waits for those before it and for no others. A turn that ends wakes only the one that comes next, so that
/// hundreds of waiting threads do not all wake for each that ends. A turn allocates nothing: its number is taken and
/// its place among the waiting is its own, on its stack, so that no failed allocation can leave a number that never
/// ends and every later turn waiting for it.
class TurnLine {
public:
    explicit TurnLine(size_t places) : places(std::max<size_t>(places, 1)) {}
    TurnLine(const TurnLine&) = delete;
    TurnLine& operator=(const TurnLine&) = delete;

    /// Held from the moment that its place comes until it ends.
    class Turn {
    public:
        explicit Turn(TurnLine& line) : line(line) {
            std::unique_lock lock(line.mutex);
            number = line.taken++;
            if (!line.IsDue(number)) {
                next = std::exchange(line.waiting, this);
                mineComes.wait(lock, [&] { return line.IsDue(number); });
                for (Turn** place = &line.waiting; *place; place = &(*place)->next) {
                    if (*place == this) {
                        *place = next;
                        break;
                    }
                }
            }
            line.mostAtOnce = std::max<uint64_t>(line.mostAtOnce, ++line.holding);
        }
        ~Turn() {
            // Woken with the lock held: the waiter's condition lives on its stack and goes as soon as it sees its turn.
            const std::lock_guard lock(line.mutex);
            --line.holding;
            const uint64_t due = line.ended++ + line.places;
            for (Turn* waiter = line.waiting; waiter; waiter = waiter->next) {
                if (waiter->number == due) {
                    waiter->mineComes.notify_one();
                    break;
                }
            }
        }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        TurnLine& line;
        uint64_t number = 0;
        std::condition_variable mineComes;
        /// The turn that began to wait before this one, while this one waits.
        Turn* next = nullptr;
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
    /// With the lock held. Turns end in any order, but each that ends lets the next number in.
    bool IsDue(uint64_t number) const { return number < ended + places; }

    const uint64_t places;
    std::mutex mutex;
    /// The turns that wait, the latest first, each with the condition that wakes it.
    Turn* waiting = nullptr;
    uint64_t taken = 0;
    uint64_t ended = 0;
    uint64_t holding = 0;
    uint64_t mostAtOnce = 0;
};

}
