#include <algorithm>
#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include "server/chat/chat_rooms.h"
#include "server/chat/chat_service.h"
#include "server/players.h"
#include "server/server_clock.h"
#include "server/store/store.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

/// The chat's sessions, spoken to in the test's process: many members sign in without the game's wire around them.
class ChatSessionsTest : public EngineTest {
protected:
    struct Member {
        int64_t id = 0;
        std::string token;
    };

    /// New players, each with a chat token.
    List<Member> Members(int count) {
        return store.InTransaction([&](Database& db) {
            List<Member> members;
            for (int index = 0; index < count; ++index) {
                const int64_t id = Players::Create(db, rules, "회원" + std::to_string(index), clock.NowMs());
                members.Add({id, ChatRooms::IssueToken(db, id, clock.NowMs())});
            }
            return members;
        });
    }

    /// The new session's key.
    std::string Connect(const Member& member) {
        const Json reply = chat.Handle(
            "connect",
            Json::Object({{"userId", "production-" + std::to_string(member.id)}, {"accessToken", member.token}})
                .ToString(),
            "");
        EXPECT_TRUE(reply.Has("session")) << reply.ToString();
        return reply["session"].As<std::string>();
    }

    /// The error code of an action, 0 for none.
    int Error(std::string_view action, const std::string& session) {
        const Json reply = chat.Handle(action, "{}", session);
        return reply.Has("error") ? reply["error"]["code"].As<int>() : 0;
    }

    int64_t LastSeen(const Member& member) {
        return store.InTransaction([&](Database& db) {
            Statement row = db.Prepare("SELECT last_seen_at FROM chat_users WHERE user_id = ?");
            return row.Bind(1, member.id).Step() ? row.Integer(0) : 0;
        });
    }

    GameRules rules;
    Store store{TempFolder()};
    ServerClock clock;
    ChatService chat{store, rules, clock};
};

TEST_F(ChatSessionsTest, AMemberHoldsAFewSessionsAndANewOneEndsTheQuietest) {
    const Member member = Members(1)[0];
    List<std::string> sessions;
    // When the second was opened, the last it was heard from.
    int64_t secondFrom = 0, secondTo = 0;
    for (size_t index = 0; index < ChatService::MostSessionsOfAMember; ++index) {
        if (index == 1) secondFrom = clock.NowMs();
        sessions.Add(Connect(member));
        if (index == 1) secondTo = clock.NowMs();
        clock.Advance(TimeSpan::FromSeconds(1));
    }
    // The first is heard from again, so the second is the one quiet longest.
    ASSERT_EQ(Error("events", sessions[0]), 0);
    const std::string newest = Connect(member);
    EXPECT_EQ(Error("events", sessions[1]), ChatService::NotConnected);
    for (const std::string& kept : {sessions[0], sessions[2], sessions[3], newest}) EXPECT_EQ(Error("events", kept), 0);
    // The ended one counts as the member's last sight of the chat: when it was last heard from.
    EXPECT_GE(LastSeen(member), secondFrom);
    EXPECT_LE(LastSeen(member), secondTo);
}

// A session that ends because the member opened another may have been quiet since before the member last left the
// chat; the later sight of the two stands.
TEST_F(ChatSessionsTest, ASessionThatEndsNeverTakesTheLastSightBack) {
    const Member member = Members(1)[0];
    List<std::string> quiet;
    for (size_t index = 0; index + 1 < ChatService::MostSessionsOfAMember; ++index) {
        quiet.Add(Connect(member));
        clock.Advance(TimeSpan::FromSeconds(1));
    }
    clock.Advance(TimeSpan::FromSeconds(10));
    const std::string left = Connect(member);
    clock.Advance(TimeSpan::FromSeconds(10));
    const int64_t leavingFrom = clock.NowMs();
    ASSERT_EQ(Error("disconnect", left), 0);
    const int64_t leftMs = LastSeen(member);
    ASSERT_GE(leftMs, leavingFrom);
    ASSERT_LE(leftMs, clock.NowMs());
    clock.Advance(TimeSpan::FromSeconds(10));
    Connect(member);
    // The fifth ends the quietest, open since the start.
    Connect(member);
    EXPECT_EQ(Error("events", quiet[0]), ChatService::NotConnected);
    EXPECT_EQ(LastSeen(member), leftMs);
}

// Every commit is synced under the chat's one lock, so the sessions that went quiet together end in one: the first
// action after them writes about as often as any other, rather than once for each of them.
TEST_F(ChatSessionsTest, QuietSessionsEndTogetherInOneWrite) {
    const List<Member> members = Members(101);
    for (int index = 0; index < 100; ++index) {
        for (size_t session = 0; session < ChatService::MostSessionsOfAMember; ++session) Connect(members[index]);
    }
    // What an action writes, counted as the commits of the store, each a synced write of the file.
    const auto commits = [&] { return store.InTransaction([](Database& db) { return db.Commits(); }); };
    const auto written = [&](const std::function<void()>& action) {
        const int64_t before = commits();
        action();
        return commits() - before;
    };
    // A disconnect is an ordinary action with one synced write of its own.
    int64_t ordinary = 0;
    for (int time = 0; time < 3; ++time) {
        const std::string session = Connect(members[100]);
        ordinary = std::max(ordinary, written([&] { EXPECT_EQ(Error("disconnect", session), 0); }));
    }
    const auto seen = [&] {
        return store.InTransaction([](Database& db) {
            Statement row = db.Prepare("SELECT COUNT(*) FROM chat_users WHERE last_seen_at > 0");
            row.Step();
            return row.Integer(0);
        });
    };
    const int64_t seenBefore = seen();
    clock.Advance(TimeSpan::FromSeconds(61));
    const int64_t first = written([&] { Connect(members[100]); });
    // Every member whose sessions ended was last seen then.
    EXPECT_EQ(seen(), seenBefore + 100);
    // A write for each of the 400 sessions that ended would be hundreds; the sessions' end and the connect take one or
    // two, where a disconnect takes one (each count holds the commit of the count's own read too).
    EXPECT_GE(ordinary, 1);
    EXPECT_LE(first, 2 * ordinary) << "the first connect wrote " << first << " times, a disconnect " << ordinary;
}

}
}
