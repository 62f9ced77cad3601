#include <gtest/gtest.h>

#include "runtime/list.h"
#include "server/store/database.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

using DatabaseTest = EngineTest;

// A statement is compiled once and handed out again: the next use of its text starts from the first row with nothing
// bound, and two uses of one text at once each have their own.
TEST_F(DatabaseTest, AReusedStatementStartsAfreshAndTwoAtOnceStayApart) {
    Database database(std::filesystem::path(TempFolder()) / "store.sqlite");
    database.Execute("CREATE TABLE numbers (value INTEGER); INSERT INTO numbers VALUES (1), (2), (3);");
    constexpr const char* Select = "SELECT value FROM numbers WHERE value >= ? ORDER BY value";
    {
        Statement first = database.Prepare(Select);
        ASSERT_TRUE(first.Bind(1, int64_t{2}).Step());
        EXPECT_EQ(first.Integer(0), 2);
    }
    {
        // Left after one row, with 2 bound: nothing of that carries over.
        Statement again = database.Prepare(Select);
        EXPECT_FALSE(again.Step()) << "a NULL bound compares with nothing";
    }
    Statement outer = database.Prepare(Select);
    outer.Bind(1, int64_t{1});
    List<int64_t> pairs;
    while (outer.Step()) {
        Statement inner = database.Prepare(Select);
        inner.Bind(1, outer.Integer(0));
        int64_t count = 0;
        while (inner.Step()) ++count;
        pairs.Add(count);
    }
    EXPECT_EQ(pairs, (List<int64_t>{3, 2, 1}));
    // A kept statement holds no lock that would keep a change of the schema out.
    database.Execute("DROP TABLE numbers");
    EXPECT_THROW(database.Prepare(Select).Step(), StoreException);
}


// On some failures, out of memory or of disk among them, SQLite ends the transaction itself. The transaction that was
// open then neither commits nothing as if it were whole nor rolls back a second time, whose error would be logged over
// the first; what the call did before is gone with it.
TEST_F(DatabaseTest, ATransactionThatSQLiteEndedItselfIsNotRolledBackAgain) {
    Database database(std::filesystem::path(TempFolder()) / "store.sqlite");
    database.Execute("CREATE TABLE numbers (value INTEGER)");
    const auto endedBySQLite = [&](bool commits) {
        Transaction transaction(database);
        database.Execute("INSERT INTO numbers VALUES (1)");
        // As SQLite's own rollback leaves it.
        database.Execute("ROLLBACK");
        EXPECT_FALSE(database.IsInTransaction());
        if (commits) transaction.Commit();
        throw StoreException("the statement's own failure");
    };
    for (const bool commits : {false, true}) {
        EXPECT_THROW(endedBySQLite(commits), StoreException) << commits;
    }
    EXPECT_FALSE(database.Prepare("SELECT 1 FROM numbers").Step());
    {
        Transaction begun(database);
        EXPECT_TRUE(database.IsInTransaction());
        database.Execute("INSERT INTO numbers VALUES (2)");
    }
    EXPECT_FALSE(database.IsInTransaction());
    EXPECT_FALSE(database.Prepare("SELECT 1 FROM numbers").Step());
}
}
}
