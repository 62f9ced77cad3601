#pragma once

#include <filesystem>
#include <mutex>

#include "server/store/database.h"

namespace Program::Server {

/// The stand-in's state: one SQLite file in its data folder. Calls reach it one at a time, each in a transaction.
class Store {
public:
    /// Makes the tables and the made-up players the first time.
    explicit Store(const std::filesystem::path& dataFolder);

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
    void Migrate();

    std::mutex mutex;
    Database database;
};

/// Adds the made-up players that an empty store starts with, so that the game meets other people.
void SeedPlayers(Database& database, int64_t nowMs);

}
