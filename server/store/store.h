#pragma once

#include <cstdint>
#include <filesystem>

#include "server/game_rules.h"
#include "server/store/database.h"
#include "server/turn_line.h"

namespace Program::Server {

/// The stand-in's state: one SQLite file in its data folder. Calls reach it one at a time, each in a transaction, and
/// take their turns by caller, as the server tells them apart (`CallerScope`): when a call ends, the next is the first
/// of the caller let in least recently among those that wait. A call waits for about one call of each other caller
/// that waits, however many that caller has sent, and for those of its own caller that asked before it, so that
/// clients that call without pause, another player's as well as the crowd's, cannot keep another's call out.
class Store {
public:
    /// Makes the tables and the made-up players the first time; the rules give those players their clothes and
    /// cells.
    explicit Store(const std::filesystem::path& dataFolder, const GameRules& rules = {});

    /// Runs `work(database)` in a transaction of its own, which commits when `work` returns and rolls back when it
    /// throws. It must not be called from within `work`.
    template <class Work>
    auto InTransaction(Work&& work) {
        const TurnLine::Turn turn(turns);
        waitedFor = turn.LetInBefore();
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
    uint64_t TurnsAhead() { return turns.TurnsAhead(); }
    /// How many calls the one that holds the store now waited for once it had asked: for a test, from within its work.
    uint64_t TurnsWaitedFor() const { return waitedFor; }

    static constexpr const char* FileName = "stand-in.sqlite";

private:
    void Migrate(const GameRules& rules);

    /// One call at a time, by caller in turn.
    TurnLine turns{1};
    uint64_t waitedFor = 0;
    Database database;
};

/// Adds the made-up players, with outfits, decks and clubs, so that the game meets other people. A nickname that a
/// real player has taken already is left out.
void SeedPlayers(Database& database, const GameRules& rules, int64_t nowMs);
/// Adds the coupons that the game's sample content hands out.
void SeedCoupons(Database& database);

}
