#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <tuple>

#include "runtime/time/clock.h"
#include "server/call.h"
#include "server/chat/chat_rooms.h"
#include "server/community/club_seasons.h"
#include "server/community/club_tickets.h"
#include "server/community/clubs.h"
#include "server/players.h"
#include "server/remote_class.h"
#include "server/store/database.h"
#include "server/store/installments.h"
#include "server/store/mailbox.h"
#include "server/store/store.h"
#include "tests/server/store/many_players.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

using Tendency = Clubs::Tendency;
using OpenType = Clubs::OpenType;

/// Players whom other players' rows name.
struct Named {
    /// Whose invitation each of the others accepted.
    int64_t inviter = 0;
    /// Who once left each of the others' clubs, long ago.
    int64_t leaver = 0;
    /// A channel where each of the others wrote a line.
    std::string channel;
};

/// A store that other players have filled: their instalments, chat events and held level-ups, their liked
/// messages, and their clubs with points in the running season, put straight through SQL. A call's cost is what its
/// statements step through, which no load on the machine changes.
class CallCostsTest : public EngineTest {
protected:
    CallCostsTest() { Open(); }

    void Open() {
        store.reset();
        store.emplace(folder);
    }

    /// That many other players, each with a running instalment, an event in one of many channels, a level-up held for
    /// a channel of their own, a message that somebody liked, and a place in one of their clubs (five to a club), with
    /// points this season.
    void AddOthers(int64_t count, const Named& named = {}) {
        store->InTransaction([&](Database& db) {
            const int64_t after = AddPlayers(db, count, "other") - 1;
            const auto each = [&](const std::string& sql) { db.Prepare(sql).Bind(1, after).Run(); };
            each("INSERT INTO installments (user_id, shop_type, shop_id, item_id, quantity, days, first_day) "
                 "SELECT id, 1, 1, 1, 1, 30, 0 FROM users WHERE id > ?");
            each("INSERT INTO chat_events (url, deleted, message_id) SELECT 'others_' || (id % 997), 0, id "
                 "FROM users WHERE id > ?");
            each("INSERT INTO club_held_level_ups (chat_url, box_code, reached_at) SELECT 'others_' || id, 1, 0 "
                 "FROM users WHERE id > ?");
            each("INSERT INTO chat_messages (url, kind, sender_id, text, data, custom_type, created_at) "
                 "SELECT 'others', 0, id, '', '{}', 'SC', 0 FROM users WHERE id > ?");
            each("INSERT INTO message_behaviours (user_id, message_id, kind) SELECT sender_id, id, 0 FROM chat_messages "
                 "WHERE url = 'others' AND sender_id > ?");
            each("INSERT OR IGNORE INTO communities (id, name, name_form, badge_id, tendency, open_type, created_at) "
                 "SELECT 1000000 + id / 5, 'others' || (id / 5), 'others' || (id / 5), 1, 0, 1, 0 FROM users "
                 "WHERE id > ?");
            each("INSERT INTO community_members (user_id, community_id, grade, joined_at) "
                 "SELECT id, 1000000 + id / 5, 1, 0 FROM users WHERE id > ?");
            db.Prepare("INSERT INTO club_points (user_id, community_id, season_id, gaming) "
                       "SELECT id, 1000000 + id / 5, ?, id % 50 + 1 FROM users WHERE id > ?")
                .BindAll(int64_t{Season()}, after)
                .Run();
            if (named.inviter) {
                db.Prepare("INSERT INTO invite_accepts (invited_id, inviter_id, accepted_at) SELECT id, ?, 0 FROM users "
                           "WHERE id > ?")
                    .BindAll(named.inviter, after)
                    .Run();
            }
            if (!named.channel.empty()) {
                db.Prepare("INSERT INTO chat_messages (url, kind, sender_id, text, data, custom_type, created_at) "
                           "SELECT ?, 0, id, 'hi', '{}', '', 0 FROM users WHERE id > ?")
                    .BindAll(named.channel, after)
                    .Run();
            }
            if (named.leaver) {
                db.Prepare("INSERT INTO community_leaves (user_id, community_id, kind, at) "
                           "SELECT ?, 1000000 + id / 5, id % 2, id FROM users WHERE id > ?")
                    .BindAll(named.leaver, after)
                    .Run();
            }
        });
    }

    int64_t NewPlayer() {
        const std::string nickname = "측정" + std::to_string(++made);
        return store->InTransaction([&](Database& db) { return Players::Create(db, rules, nickname, now); });
    }

    int64_t FoundClub(int64_t master) {
        const std::string name = "측정클럽" + std::to_string(++made);
        return store->InTransaction([&](Database& db) {
            Clubs::Changes changes;
            return Clubs::Create(db, rules, master, now,
                                 {.name = name, .badgeId = 1, .tendency = Tendency::Gaming, .openType = OpenType::Public},
                                 changes)
                ->objectId;
        });
    }

    std::string ChannelOf(int64_t community) {
        return store->InTransaction([&](Database& db) {
            Statement row = db.Prepare("SELECT chat_url FROM communities WHERE id = ?");
            row.Bind(1, community).Step();
            return row.Text(0);
        });
    }

    /// The remote method's reply, as the dispatcher would run it for the signed-in player.
    Json Run(Database& db, const char* clazz, const char* method, Json arguments, int64_t player) {
        Call call(db, rules, now, std::move(arguments), player);
        return RemoteClass::Find(clazz, method)->run(call);
    }

    /// What the work's statements step through.
    int64_t StepsOf(const std::function<void(Database&)>& work) {
        return store->InTransaction([&](Database& db) {
            const int64_t before = db.StatementSteps();
            work(db);
            return db.StatementSteps() - before;
        });
    }

    int32_t Season() const { return ClubSeasons::Current(rules, now); }

    const int64_t now = Clock::UnixMs();
    const std::filesystem::path folder = TempFolder();
    GameRules rules;
    std::optional<Store> store;
    int made = 0;
};

// Each call costs about as much beside 200,000 other players' rows as beside 200: it finds the player's own rows by
// index, reads counts kept beside the rows, and reads the clubs' board only as far as its page.
TEST_F(CallCostsTest, TheCallsCostNoMoreBeside200000OtherPlayers) {
    const int64_t player = NewPlayer();
    const int64_t club = FoundClub(player);
    const std::string url = ChannelOf(club);
    store->InTransaction([&](Database& db) {
        // The player's own instalment owes nothing more today, and their club leads the season.
        db.Prepare("INSERT INTO installments (user_id, shop_type, shop_id, item_id, quantity, days, first_day, "
                   "delivered) VALUES (?, 1, 1, 1, 1, 30, ?, 1)")
            .BindAll(player, rules.Day(now))
            .Run();
        db.Prepare("UPDATE club_points SET gaming = 1000000 WHERE user_id = ?").Bind(1, player).Run();
    });
    const std::string invitation = store->InTransaction([&](Database& db) {
        return Run(db, "Invite", "getLink", Json::Array(), player).As<std::string>().substr(19);
    });
    // A player who wanders from club to club.
    const int64_t wanderer = NewPlayer();
    int64_t lonely = 0, lonelyClub = 0;
    struct Case {
        const char* call;
        std::function<void(Database&)> work;
    };
    const Case cases[] = {
        {"Messenger/getMessages",
         [&](Database& db) {
             Installments::Deliver(db, rules, player, now);
             Mailbox::Waiting(db, player, now);
         }},
        {"Account/getUserDetail's likes", [&](Database& db) { ClubTickets::LikesReceived(db, player); }},
        {"Chat/send's held level-ups",
         [&](Database& db) {
             ClubSeasons::PostHeldLevelUps(db, rules, url, ClubSeasons::HeldFrom::EarlierSeasons, now);
             ClubSeasons::PostHeldLevelUps(db, rules, url, ClubSeasons::HeldFrom::ThisSeason, now);
         }},
        {"Community/getGroupRanking", [&](Database& db) { ClubSeasons::Ranking(db, rules, now, 0, 20); }},
        {"Community/getGroupRank", [&](Database& db) { ClubSeasons::Rank(db, rules, club, now); }},
        {"Community/search", [&](Database& db) { Clubs::Search(db, rules, now, {.display = 10, .player = player}); }},
        // The last member of a club leaves it, which closes its channel.
        {"Community/leave", [&](Database& db) { Clubs::Leave(db, rules, lonely, now); }},
        {"Community/join",
         [&](Database& db) {
             if (Clubs::MembershipOf(db, wanderer)) Clubs::Leave(db, rules, wanderer, now);
             Clubs::Join(db, rules, wanderer, lonelyClub, now);
         }},
        // The player has written nothing that a point could be earned for.
        {"Community/updateSendMessagePoint",
         [&](Database& db) { ClubTickets::MessagePoint(db, rules, player, now); }},
        {"Invite/getCount", [&](Database& db) { Run(db, "Invite", "getCount", Json::Array(), player); }},
        {"Invite/accept", [&](Database& db) { Run(db, "Invite", "accept", Json::Array({invitation}), lonely); }},
    };
    AddOthers(200, {.inviter = player, .leaver = wanderer, .channel = url});
    // The first look at a season lets the made-up members earn their points.
    store->InTransaction([&](Database& db) { ClubSeasons::KeepMadeUpMembersPlaying(db, rules, now); });
    List<int64_t> small;
    for (const Case& each : cases) {
        lonely = NewPlayer();
        lonelyClub = FoundClub(lonely);
        small.Add(StepsOf(each.work));
    }
    AddOthers(200'000, {.inviter = player, .leaver = wanderer, .channel = url});
    for (int index = 0; index < small.Count(); ++index) {
        lonely = NewPlayer();
        lonelyClub = FoundClub(lonely);
        const int64_t large = StepsOf(cases[index].work);
        EXPECT_LT(large, 3 * small[index] + 1000) << cases[index].call << ": " << small[index] << " then " << large;
        RecordProperty(cases[index].call, std::to_string(small[index]) + " / " + std::to_string(large));
    }
}

// The board gives the pages, places and count of the whole sum of the members' points, most first and on equal points
// the older club first, leaving out clubs that have closed; also after points change and clubs close, and in an
// older store, which makes its board when it is opened.
TEST_F(CallCostsTest, TheClubsBoardIsThatOfTheMembersPoints) {
    AddOthers(300);
    const int64_t player = NewPlayer();
    const int64_t quiet = FoundClub(player);
    const int64_t leaver = NewPlayer();
    FoundClub(leaver);
    store->InTransaction([&](Database& db) {
        ClubSeasons::KeepMadeUpMembersPlaying(db, rules, now);
        // Points come, ties among them, one club closes through SQL and another as its last member leaves after
        // earning points.
        db.Prepare("UPDATE club_points SET sharing = sharing + 3 WHERE user_id % 7 = 0").Run();
        db.Prepare("UPDATE club_points SET gaming = 26 WHERE user_id % 11 = 0").Run();
        // One of the others' clubs, which were founded before the two.
        Statement last = db.Prepare("SELECT MAX(community_id) FROM club_points WHERE community_id < ?");
        last.Bind(1, quiet).Step();
        const int64_t closed = last.Integer(0);
        db.Prepare("DELETE FROM community_members WHERE community_id = ?").Bind(1, closed).Run();
        db.Prepare("DELETE FROM communities WHERE id = ?").Bind(1, closed).Run();
        ClubSeasons::AddPoints(db, rules, leaver, Tendency::Society, 40, now);
        Clubs::Leave(db, rules, leaver, now);
    });
    const auto expectBoard = [&](const char* when) {
        SCOPED_TRACE(when);
        store->InTransaction([&](Database& db) {
            List<int64_t> board;
            Statement whole = db.Prepare(
                "SELECT p.community_id FROM club_points p JOIN communities c ON c.id = p.community_id "
                "WHERE p.season_id = ? GROUP BY p.community_id HAVING SUM(p.gaming + p.sharing + p.society) > 0 "
                "ORDER BY SUM(p.gaming + p.sharing + p.society) DESC, p.community_id");
            whole.Bind(1, int64_t{Season()});
            while (whole.Step()) board.Add(whole.Integer(0));
            ASSERT_GT(board.Count(), 60);
            for (const int offset : {0, 1, 19, 20, board.Count() - 3, board.Count()}) {
                const auto page = ClubSeasons::Ranking(db, rules, now, offset, 20);
                ASSERT_EQ(page.Count(), std::min(20, board.Count() - offset)) << offset;
                for (int row = 0; row < page.Count(); ++row) {
                    EXPECT_EQ(page[row]->manifest->communityId, board[offset + row]) << offset << " + " << row;
                }
            }
            for (int index = 0; index < board.Count(); index += 7) {
                EXPECT_EQ(ClubSeasons::Rank(db, rules, board[index], now), (List<int64_t>{index + 1, board.Count()}))
                    << "place " << index + 1;
            }
            EXPECT_EQ(ClubSeasons::Rank(db, rules, quiet, now), (List<int64_t>{-1, board.Count()}));
            // The recommended clubs follow the board, and the clubs without points come after it.
            const auto first = Clubs::Search(db, rules, now, {.display = 10, .player = player});
            ASSERT_EQ(first.Count(), 10);
            for (int row = 0; row < first.Count(); ++row) EXPECT_EQ(first[row]->objectId, board[row]) << row;
            const auto last = Clubs::Search(db, rules, now, {.offset = board.Count() - 2, .display = 10, .player = player});
            ASSERT_GE(last.Count(), 3);
            EXPECT_EQ(last[0]->objectId, board[board.Count() - 2]);
            EXPECT_EQ(last[1]->objectId, board[board.Count() - 1]);
            EXPECT_FALSE(board.Contains(last[2]->objectId));
        });
    };
    expectBoard("as the points came");
    store->InTransaction([&](Database& db) {
        db.Execute("DROP TABLE club_board; DROP TABLE club_board_entrants; DROP TRIGGER club_board_enter; "
                   "DROP TRIGGER club_board_earn; DROP TRIGGER club_board_leave; DROP TRIGGER club_board_founded; "
                   "DROP TRIGGER club_board_closed");
    });
    Open();
    expectBoard("in an older store");
}

// A profile's likes are those that the player's messages hold: a like counts as it is given, and goes with its
// message, also when a closing club takes its channel; an older store counts its likes when it is opened.
TEST_F(CallCostsTest, ALikeCountsUntilItsMessageGoes) {
    const int64_t author = NewPlayer(), fan = NewPlayer();
    const int64_t club = FoundClub(author);
    const std::string url = ChannelOf(club);
    store->InTransaction([&](Database& db) { Clubs::Join(db, rules, fan, club, now); });
    const auto post = [&](int64_t sender) {
        return store->InTransaction(
            [&](Database& db) { return ChatRooms::PostUser(db, url, sender, "", "{}", "SC", now).id; });
    };
    const int64_t first = post(author), second = post(author), fans = post(fan);
    struct Step {
        const char* what;
        std::function<void()> act;
        int32_t author, fan;
    };
    const Step steps[] = {
        {"likes given",
         [&] {
             store->InTransaction([&](Database& db) {
                 ClubTickets::Like(db, rules, fan, first, now);
                 ClubTickets::Like(db, rules, fan, second, now);
                 ClubTickets::Like(db, rules, author, fans, now);
             });
         },
         2, 1},
        {"a liked message deleted",
         [&] { store->InTransaction([&](Database& db) { ChatRooms::Delete(db, url, first, author); }); }, 1, 1},
        {"counted again in an older store",
         [&] {
             store->InTransaction(
                 [&](Database& db) { db.Execute("DROP TABLE chat_likes; DROP TRIGGER chat_liked_message_deleted"); });
             Open();
         },
         1, 1},
        {"the club closed with its channel",
         [&] {
             store->InTransaction([&](Database& db) {
                 Clubs::Leave(db, rules, fan, now);
                 Clubs::Leave(db, rules, author, now);
             });
         },
         0, 0},
    };
    for (const Step& step : steps) {
        step.act();
        store->InTransaction([&](Database& db) {
            for (const auto& [player, expected] : {std::pair{author, step.author}, std::pair{fan, step.fan}}) {
                Statement held = db.Prepare(
                    "SELECT COUNT(*) FROM message_behaviours b JOIN chat_messages m ON m.id = b.message_id "
                    "WHERE b.kind = 0 AND m.sender_id = ?");
                held.Bind(1, player).Step();
                EXPECT_EQ(ClubTickets::LikesReceived(db, player), expected) << step.what;
                EXPECT_EQ(held.Integer(0), expected) << step.what;
            }
        });
    }
}

// The last member out of a club with a long history closes its channel in the time of a short one's: the lines and
// events go in bounded steps afterwards, each chat fetch taking one, and their likes come off as they go.
TEST_F(CallCostsTest, ALongChannelClosesInBoundedSteps) {
    const int64_t fan = NewPlayer();
    const auto closeAfter = [&](int64_t lines) {
        const int64_t master = NewPlayer();
        const std::string url = ChannelOf(FoundClub(master));
        store->InTransaction([&](Database& db) {
            db.Prepare("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                       "INSERT INTO chat_messages (url, kind, sender_id, text, data, custom_type, created_at) "
                       "SELECT ?, 0, ?, 'hi', '{}', 'SC', i FROM n")
                .BindAll(lines, url, master)
                .Run();
            db.Prepare("INSERT INTO chat_events (url, deleted, message_id) SELECT url, 0, id FROM chat_messages "
                       "WHERE url = ?")
                .Bind(1, url)
                .Run();
            // Every tenth line was liked.
            db.Prepare("INSERT INTO message_behaviours (user_id, message_id, kind) SELECT ?, id, 0 FROM chat_messages "
                       "WHERE url = ? AND id % 10 = 0")
                .BindAll(fan, url)
                .Run();
            db.Prepare("INSERT INTO chat_likes (user_id, received) SELECT ?, COUNT(*) FROM message_behaviours b "
                       "JOIN chat_messages m ON m.id = b.message_id WHERE m.url = ? AND b.kind = 0")
                .BindAll(master, url)
                .Run();
        });
        return std::tuple{master, url, StepsOf([&](Database& db) { Clubs::Leave(db, rules, master, now); })};
    };
    const auto [few, shortUrl, small] = closeAfter(200);
    const auto [many, longUrl, large] = closeAfter(200'000);
    EXPECT_LT(large, 3 * small + 1000) << small << " then " << large;
    const auto left = [&](Database& db) {
        Statement rows = db.Prepare("SELECT (SELECT COUNT(*) FROM chat_messages WHERE url IN (?1, ?2)) + "
                                    "(SELECT COUNT(*) FROM chat_events WHERE url IN (?1, ?2))");
        rows.BindAll(shortUrl, longUrl).Step();
        return rows.Integer(0);
    };
    int steps = 0;
    for (; store->InTransaction(left) > 0 && steps < 1000; ++steps) {
        EXPECT_LT(StepsOf([](Database& db) { ChatRooms::LetGoOfClosed(db); }), 3 * small + 1000) << steps;
    }
    EXPECT_GT(steps, 0);
    EXPECT_LE(steps, 200'000 / ChatRooms::ClosingStep + 1);
    store->InTransaction([&](Database& db) {
        for (const int64_t master : {few, many}) EXPECT_EQ(ClubTickets::LikesReceived(db, master), 0);
    });
}

// The invitations' count is that of their acceptances, as they come, and an older store counts those it holds when it
// is opened; a refused acceptance counts for nothing.
TEST_F(CallCostsTest, AnInvitationsCountIsThatOfItsAcceptances) {
    const int64_t inviter = NewPlayer();
    const auto run = [&](const char* method, Json arguments, int64_t player) {
        return store->InTransaction([&](Database& db) { return Run(db, "Invite", method, arguments, player); });
    };
    const std::string token = run("getLink", Json::Array(), inviter).As<std::string>().substr(19);
    const auto accept = [&](int64_t invited) {
        try {
            run("accept", Json::Array({token}), invited);
            return true;
        } catch (const Refusal&) {
            return false;
        }
    };
    const int64_t first = NewPlayer();
    EXPECT_TRUE(accept(first));
    EXPECT_FALSE(accept(first));
    EXPECT_FALSE(accept(inviter));
    EXPECT_TRUE(accept(NewPlayer()));
    EXPECT_EQ(run("getCount", Json::Array(), inviter).As<int64_t>(), 2);
    EXPECT_EQ(run("getCount", Json::Array(), first).As<int64_t>(), 0);
    store->InTransaction([&](Database& db) { db.Execute("DROP TABLE invite_counts; DROP TRIGGER invite_accepted"); });
    Open();
    EXPECT_EQ(run("getCount", Json::Array(), inviter).As<int64_t>(), 2);
    EXPECT_TRUE(accept(NewPlayer()));
    EXPECT_EQ(run("getCount", Json::Array(), inviter).As<int64_t>(), 3);
}

}
}
