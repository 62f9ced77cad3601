#pragma once

#include <filesystem>
#include <mutex>

#include "server/game_rules.h"
#include "server/store/database.h"

namespace Program::Server {

/// The stand-in's state: one SQLite file in its data folder. Calls reach it one at a time, each in a transaction.
class Store {
public:
    /// Makes the tables and the made-up players the first time; the rules give those players their clothes and
    /// cells.
    explicit Store(const std::filesystem::path& dataFolder, const GameRules& rules = {});

    /// Runs `work(database)` in a transaction of its own, which commits when `work` returns and rolls back when it
    /// throws.
    template <class Work>
    auto InTransaction(Work&& work) {
        const std::lock_guard lock(mutex);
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

    static constexpr const char* FileName = "stand-in.sqlite";

private:
    void Migrate(const GameRules& rules);

    std::mutex mutex;
    Database database;
};

/// Adds the made-up players, with outfits, decks and clubs, so that the game meets other people. A nickname that a
/// real player has taken already is left out.
void SeedPlayers(Database& database, const GameRules& rules, int64_t nowMs);
/// Adds the coupons that the game's sample content hands out.
void SeedCoupons(Database& database);

}
