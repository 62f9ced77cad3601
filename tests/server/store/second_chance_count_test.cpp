/*
 * Makes an older store out of a new one by dropping the `revives` column from three session
 * tables, then opens the same folder again and reads the column back. The second opening has to
 * add it, since the closing query names it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "server/store/database.h"
#include "server/store/store.h"
#include "tests/server/store/many_players.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

using SecondChanceCountTest = EngineTest;

// A store written before plays counted their second chances keeps its plays, open and completed, and each has had none.
TEST_F(SecondChanceCountTest, AnOlderStoresPlaysKeepTheirRowsAndHaveHadNone) {
    const std::filesystem::path folder = TempFolder();
    const char* tables[] = {"stage_sessions", "raduv_sessions", "radadudir_sessions"};
    std::optional<Store> store;
    store.emplace(folder);
    store->InTransaction([&](Database& db) {
        const int64_t player = AddPlayers(db, 1, "older");
        // Both rows take the one bound player through ?1; they differ only in `open`, 1 and then
        // 0.
        db.Prepare("INSERT INTO stage_sessions (user_id, stage_id, started_at, open) VALUES (?1, 10001, 0, 1), "
                   "(?1, 10001, 0, 0)")
            .Bind(1, player)
            .Run();
        // Here a play without a score is the open one, and the 10 marks the completed one.
        db.Prepare("INSERT INTO raduv_sessions (user_id, season_id, music_id, difficult, score) VALUES (?1, 1, 1, 0, "
                   "NULL), (?1, 1, 1, 0, 10)")
            .Bind(1, player)
            .Run();
        db.Prepare("INSERT INTO radadudir_sessions (user_id, season_id, music_id, score) VALUES (?1, 1, 1, NULL), "
                   "(?1, 1, 1, 10)")
            .Bind(1, player)
            .Run();
        // Dropped after the inserts, so the reopened store meets rows that lack the column.
        for (const char* table : tables) db.Execute(std::string("ALTER TABLE ") + table + " DROP COLUMN revives");
    });
    store.reset();
    store.emplace(folder);
    store->InTransaction([&](Database& db) {
        for (const char* table : tables) {
            Statement rows = db.Prepare(std::string("SELECT COUNT(*), SUM(revives) FROM ") + table);
            rows.Step();
            // The two rows added above; this holds only while a new store starts with no plays in
            // these tables.
            EXPECT_EQ(rows.Integer(0), 2) << table;
            EXPECT_EQ(rows.Integer(1), 0) << table;
        }
    });
}

}
}
