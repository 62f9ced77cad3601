#include <gtest/gtest.h>

#include "server/store/store.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

int64_t Count(Database& database, const std::string& sql) {
    Statement row = database.Prepare(sql);
    row.Step();
    return row.Integer(0);
}

using SeasonTablesTest = EngineTest;

// A store of the version before the season tables gains them and keeps what it held.
TEST_F(SeasonTablesTest, AStoreOfTheVersionBeforeGainsTheSeasonTablesAndKeepsItsData) {
    const std::filesystem::path folder = TempFolder();
    int64_t players = 0;
    {
        Store store{folder};
        store.InTransaction([&](Database& db) {
            players = Count(db, "SELECT COUNT(*) FROM users");
            for (const char* table : {"raduv_status", "raduv_sessions", "radadudir_status", "radadudir_sessions"}) {
                db.Execute(std::string("DROP TABLE ") + table);
            }
            db.Execute("PRAGMA user_version = 4");
        });
    }
    ASSERT_GT(players, 0);
    Store store{folder};
    store.InTransaction([&](Database& db) {
        EXPECT_EQ(Count(db, "PRAGMA user_version"), 5);
        EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM users"), players);
        EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM coupons"), Count(db, "SELECT COUNT(DISTINCT serial) FROM coupons"));
        for (const char* table : {"raduv_status", "raduv_sessions", "radadudir_status", "radadudir_sessions"}) {
            EXPECT_EQ(Count(db, std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
        }
    });
}

}
}
