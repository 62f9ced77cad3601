#include <gtest/gtest.h>

#include "net/api_code.h"
#include "server/call.h"
#include "server/chat/chat_rooms.h"
#include "server/community/club_tickets.h"
#include "server/players.h"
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
        EXPECT_EQ(Count(db, "PRAGMA user_version"), 7);
        EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM users"), players);
        EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM coupons"), Count(db, "SELECT COUNT(DISTINCT serial) FROM coupons"));
        for (const char* table : {"raduv_status", "raduv_sessions", "radadudir_status", "radadudir_sessions"}) {
            EXPECT_EQ(Count(db, std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
        }
    });
}

// A store from before the cell trend was counted counts the equipped decks of the entrants who have played, once.
TEST_F(SeasonTablesTest, AnOlderStoresEntrantsAreCountedInTheCellTrendByTheirDecks) {
    const std::filesystem::path folder = TempFolder();
    constexpr const char* ByDecks =
        "SELECT COUNT(*) FROM rank_status JOIN decks ON decks.user_id = rank_status.user_id AND decks.equip = 1 "
        "JOIN cells ON cells.user_id = rank_status.user_id AND "
        "cells.id IN (decks.slot1, decks.slot2, decks.slot3, decks.slot4) WHERE rank_status.played = 1";
    {
        Store store{folder};
        store.InTransaction([&](Database& db) {
            // Each player a deck of one or two cells, and two in three of them played.
            db.Execute("DELETE FROM decks; DELETE FROM cells;"
                       "INSERT INTO cells (user_id, cell_code, level, count) SELECT id, 200001 + id % 4, 1, 1 FROM users;"
                       "INSERT INTO cells (user_id, cell_code, level, count) SELECT id, 200101, 1, 1 FROM users "
                       "WHERE id % 2 = 0;"
                       "INSERT INTO decks (user_id, sequence, slot1, slot2, equip) SELECT id, 0, "
                       "(SELECT MIN(cells.id) FROM cells WHERE cells.user_id = users.id), "
                       "(SELECT MAX(cells.id) FROM cells WHERE cells.user_id = users.id AND cell_code = 200101), 1 "
                       "FROM users;"
                       "INSERT INTO rank_status (user_id, season_id, grade, played) SELECT id, 7, id % 20, id % 3 > 0 "
                       "FROM users");
            db.Execute("DROP TRIGGER rank_cell_entrant_leaves; DROP TABLE rank_match_cells; DROP TABLE rank_cell_uses");
        });
    }
    Store store{folder};
    store.InTransaction([&](Database& db) {
        ASSERT_GT(Count(db, ByDecks), 0);
        EXPECT_EQ(Count(db, "SELECT SUM(entrants) FROM rank_cell_uses WHERE season_id = 7"), Count(db, ByDecks));
        EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM rank_match_cells"), Count(db, ByDecks));
    });
}

// A store whose ranked board kept the former counts, by grade and point and by hour, has them replaced by the board's
// own, counted from its standings; a standing that enters later is counted too.
TEST_F(SeasonTablesTest, AnOlderStoresRankedBoardIsCountedFromItsStandings) {
    const std::filesystem::path folder = TempFolder();
    constexpr const char* Played = "SELECT COUNT(*) FROM rank_status WHERE season_id = 7 AND played = 1";
    constexpr const char* Counted =
        "SELECT COALESCE(SUM(entrants), 0) FROM rank_entrants_counts WHERE season_id = 7 AND played = 1 AND level = 5";
    {
        Store store{folder};
        store.InTransaction([&](Database& db) {
            db.Execute("DROP TRIGGER rank_entrants_enter; DROP TRIGGER rank_entrants_move_out;"
                       "DROP TRIGGER rank_entrants_move_in; DROP TRIGGER rank_entrants_leave;"
                       "DROP TABLE rank_entrants_counts; DROP TABLE rank_entrants_ties;"
                       "CREATE TABLE rank_board_counts (season_id, grade, point, entrants);"
                       "CREATE TABLE rank_board_hours (season_id, grade, point, hour, entrants);"
                       "CREATE TRIGGER rank_board_enter AFTER INSERT ON rank_status BEGIN "
                       "INSERT INTO rank_board_hours VALUES (new.season_id, new.grade, new.point, 0, 1); END;"
                       "INSERT INTO rank_status (user_id, season_id, grade, point, played) "
                       "SELECT id, 7, id % 20, id % 3, id % 4 > 0 FROM users");
        });
    }
    Store store{folder};
    store.InTransaction([&](Database& db) {
        ASSERT_GT(Count(db, Played), 0);
        EXPECT_EQ(Count(db, Counted), Count(db, Played));
        EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'rank_board_%'"), 0);
        db.Execute("INSERT INTO rank_status (user_id, season_id, grade, played) SELECT MAX(id), 8, 0, 1 FROM users");
        EXPECT_EQ(Count(db, "SELECT SUM(entrants) FROM rank_entrants_counts WHERE season_id = 8 AND played = 1 AND level = 5"), 1);
    });
}

using ClubTablesTest = EngineTest;

// A store from before the clubs gains them, filled by the made-up players it holds already, and keeps its data.
TEST_F(ClubTablesTest, AStoreOfTheVersionBeforeGainsTheClubsAndKeepsItsPlayers) {
    const std::filesystem::path folder = TempFolder();
    int64_t players = 0;
    {
        Store store{folder};
        store.InTransaction([&](Database& db) {
            players = Count(db, "SELECT COUNT(*) FROM users");
            for (const char* table :
                 {"chat_metadata", "chat_messages", "chat_events", "chat_channels", "community_members",
                  "community_leaves", "club_points", "club_made_up_seasons", "communities"}) {
                db.Execute(std::string("DROP TABLE ") + table);
            }
            db.Execute("PRAGMA user_version = 5");
        });
    }
    ASSERT_GT(players, 50);
    Store store{folder};
    store.InTransaction([&](Database& db) {
        EXPECT_EQ(Count(db, "PRAGMA user_version"), 7);
        EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM users"), players);
        EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM communities"), 6);
        EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM chat_channels"), 6);
        EXPECT_GT(Count(db, "SELECT COUNT(*) FROM community_members WHERE grade >= 1"), 30);
    });
}


using NameFormsTest = EngineTest;

// A store from before names were compared by their forms gains the form of every name that it holds, so that a
// look-alike of an older player's name is taken too; its logins gain the index that finds the made-up players.
TEST_F(NameFormsTest, AStoreFromBeforeTheFormsGainsThemForEveryName) {
    const std::filesystem::path folder = TempFolder();
    {
        Store store{folder};
        store.InTransaction([&](Database& db) {
            db.Execute("DROP INDEX users_by_nickname_form; ALTER TABLE users DROP COLUMN nickname_form; "
                       "DROP INDEX credentials_by_user");
            db.Execute("INSERT INTO users (nickname, created_at) VALUES ('café', 0)");
        });
    }
    Store store{folder};
    store.InTransaction([&](Database& db) {
        EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM users WHERE nickname_form = ''"), 0);
        EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'credentials_by_user'"), 1);
        // Each looks like the stored name and none is it byte for byte: a Cyrillic "а", an accent typed apart, and
        // full-width letters.
        for (const char* lookalike : {"cаfé", "café", "ｃａｆé"}) {
            try {
                Players::Create(db, {}, lookalike, 0);
                ADD_FAILURE() << lookalike << " was taken";
            } catch (const Refusal& refusal) {
                EXPECT_EQ(refusal.Status(), ApiCode::DUPLICATE_NICKNAME) << lookalike;
            }
        }
    });
}

// An older store gave the id of its newest message, once deleted, to the next one, with the likes that named it.
// Once opened, it gives that id to no message.
TEST_F(ClubTablesTest, AnOlderStoresChatGivesNoMessageIdTwice) {
    const std::filesystem::path folder = TempFolder();
    std::string url;
    int64_t sender = 0;
    int64_t deleted = 0;
    int32_t likes = 0;
    const auto post = [&](Database& db) { return ChatRooms::PostUser(db, url, sender, "", "{}", "SC", 0).id; };
    {
        Store store{folder};
        store.InTransaction([&](Database& db) {
            db.Execute(
                "ALTER TABLE chat_messages RENAME TO chat_messages_before;"
                "CREATE TABLE chat_messages (id INTEGER PRIMARY KEY, url TEXT NOT NULL, kind INTEGER NOT NULL, "
                "sender_id INTEGER, sender_nickname TEXT NOT NULL DEFAULT '', text TEXT NOT NULL, data TEXT NOT NULL, "
                "custom_type TEXT NOT NULL, created_at INTEGER NOT NULL);"
                "INSERT INTO chat_messages SELECT * FROM chat_messages_before;"
                "DROP TABLE chat_messages_before;");
            Statement channel = db.Prepare("SELECT url FROM chat_channels ORDER BY url LIMIT 1");
            ASSERT_TRUE(channel.Step());
            url = channel.Text(0);
            const List<ChatRooms::Member> members = ChatRooms::Members(db, url);
            ASSERT_GE(members.Count(), 2);
            sender = members[0].userId;
            likes = ClubTickets::LikesReceived(db, sender);
            deleted = post(db);
            ClubTickets::SeedLike(db, members[1].userId, deleted);
            ASSERT_TRUE(ChatRooms::Delete(db, url, deleted, sender));
            // As that store did.
            EXPECT_EQ(post(db), deleted);
            ASSERT_TRUE(ChatRooms::Delete(db, url, deleted, sender));
        });
    }
    Store store{folder};
    store.InTransaction([&](Database& db) {
        const int64_t next = post(db);
        EXPECT_GT(next, deleted);
        // The like stayed with the deleted message.
        EXPECT_EQ(ClubTickets::LikesReceived(db, sender), likes);
        ASSERT_TRUE(ChatRooms::Delete(db, url, next, sender));
        EXPECT_GT(post(db), next);
    });
}

}
}
