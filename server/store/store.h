#pragma once

#include <filesystem>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <utility>

#include "server/game_rules.h"
#include "server/store/database.h"

namespace Program::Server {

/// The stand-in's state: one SQLite file in its data folder. Calls reach it one at a time, each in a transaction, in
/// the order in which they asked for it: a call waits for those before it and for no others, however many come after,
/// so that clients that call without pause cannot keep another's call out.
class Store {
public:
    /// Makes the tables and the made-up players the first time; the rules give those players their clothes and
    /// cells.
    explicit Store(const std::filesystem::path& dataFolder, const GameRules& rules = {});

    /// Runs `work(database)` in a transaction of its own, which commits when `work` returns and rolls back when it
    /// throws. It must not be called from within `work`.
    template <class Work>
    auto InTransaction(Work&& work) {
        const Turn turn(*this);
        Transaction transaction(database);
        if constexpr (std::is_void_v<decltype(work(database))>) {
            work(database);
            transaction.Commit();
        } else {
            auto result = work(database);
            transaction.Commit();
            return result;
        }
    }

    /// The calls that hold the store or wait for it now: the load that a call arriving now meets.
    uint64_t TurnsAhead() {
        const std::lock_guard lock(mutex);
        return turnsTaken - turnsEnded;
    }

    static constexpr const char* FileName = "stand-in.sqlite";

private:
    /// Holds the store from the moment that every earlier turn has ended until it ends itself. A turn that ends wakes
    /// only the one that comes next, so that hundreds of waiting calls do not all wake for each that ends. A turn
    /// allocates nothing: its number is taken and its place among the waiting is its own, on its stack, so that no
    /// failed allocation can leave a number that never ends and every later call waiting for it.
    class Turn {
    public:
        explicit Turn(Store& store) : store(store) {
            std::unique_lock lock(store.mutex);
            number = store.turnsTaken++;
            if (store.turnsEnded == number) return;
            next = std::exchange(store.waiting, this);
            mineComes.wait(lock, [&] { return store.turnsEnded == number; });
            for (Turn** place = &store.waiting; *place; place = &(*place)->next) {
                if (*place == this) {
                    *place = next;
                    break;
                }
            }
        }
        ~Turn() {
            // Woken with the lock held: the waiter's condition lives on its stack and goes as soon as it sees its turn.
            const std::lock_guard lock(store.mutex);
            ++store.turnsEnded;
            for (Turn* waiter = store.waiting; waiter; waiter = waiter->next) {
                if (waiter->number == store.turnsEnded) {
                    waiter->mineComes.notify_one();
                    break;
                }
            }
        }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        Store& store;
        uint64_t number = 0;
        std::condition_variable mineComes;
        /// The turn that began to wait before this one, while this one waits.
        Turn* next = nullptr;
    };

    void Migrate(const GameRules& rules);

    std::mutex mutex;
    /// The turns that wait, the latest first, each with the condition that wakes it.
    Turn* waiting = nullptr;
    uint64_t turnsTaken = 0;
    uint64_t turnsEnded = 0;
    Database database;
};

/// Adds the made-up players, with outfits, decks and clubs, so that the game meets other people. A nickname that a
/// real player has taken already is left out.
void SeedPlayers(Database& database, const GameRules& rules, int64_t nowMs);
/// Adds the coupons that the game's sample content hands out.
void SeedCoupons(Database& database);

}
