#include "server/store/sign_ups.h"

#include <algorithm>
#include <future>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "net/api_code.h"
#include "net/transport/wire_format.h"
#include "runtime/format.h"
#include "server/access_tokens.h"
#include "server/call.h"
#include "server/dispatcher.h"
#include "server/http_server.h"
#include "server/store/store.h"
#include "tests/server/call_flood.h"
#include "tests/server/raw_request.h"
#include "tests/support/engine_test.h"
#include "tests/support/process.h"

namespace Program::Server {
namespace {

using Turns = SignUps::Turns;

constexpr int64_t MinuteMs = 60 * 1000;

class SignUpsTest : public EngineTest {
protected:
    /// What each of that many sign-ups at `nowMs` was given, in order: its turns, or the refusal's status.
    std::vector<int32_t> SignUpsAt(int64_t nowMs, int64_t count) {
        return store.InTransaction([&](Database& db) {
            std::vector<int32_t> given;
            for (int64_t signUp = 0; signUp < count; ++signUp) {
                try {
                    given.push_back(static_cast<int32_t>(SignUps::Admit(db, nowMs)));
                } catch (const Refusal& refusal) {
                    given.push_back(refusal.Status());
                }
            }
            return given;
        });
    }

    static int64_t Count(const std::vector<int32_t>& given, int32_t what) { return std::ranges::count(given, what); }

    /// The reply of a call carried out as the server carries it, with its hashes.
    Json Carry(const std::string& call, const Json& arguments, const std::string& token = {},
               const std::string& callId = {}) {
        const size_t slash = call.find('/');
        return Json::Parse(Dispatch(store, rules, now, call.substr(0, slash), call.substr(slash + 1),
                                    Core::Web::WireFormat::EncodeParams(arguments), token, callId)
                               .body);
    }

    /// A sign-up on the wire, and the token that a login with its guest login is given.
    std::string SignedUp(const std::string& nickname) {
        const Json made = Carry("Account/create", Json::Array({nickname}));
        if (made["status"] != Json(ApiCode::SUCCESS)) return {};
        const Json login = made["result"];
        const Json reply =
            Carry("Account/login", Json::Array({login["provider"], login["id"], login["password"], 0, 1}));
        for (const Json& spm : reply["spms"].Items()) {
            if (spm["action"].As<int>() == 0) return spm["params"][0].As<std::string>();
        }
        return {};
    }

    int64_t Users() {
        return store.InTransaction([](Database& db) {
            Statement count = db.Prepare("SELECT COUNT(*) FROM users");
            count.Step();
            return count.Integer(0);
        });
    }

    const std::filesystem::path folder = TempFolder();
    GameRules rules;
    Store store{folder, rules};
    int64_t now = 1'800'000'000'000;
};

// Sign-ups are held to a pace that fills again as time goes by: past the first few, accounts share their turns; past
// many, sign-ups are refused. A clock set back fills nothing.
TEST_F(SignUpsTest, SignUpsAreHeldToAPaceThatFillsAgainWithTime) {
    constexpr auto Own = static_cast<int32_t>(Turns::Own), Shared = static_cast<int32_t>(Turns::Shared);
    constexpr int32_t Refused = ApiCode::SERVER_BUSY_RETRY_LATER;
    const std::vector<int32_t> burst = SignUpsAt(now, SignUps::MostAtOnce + 10);
    std::vector<int32_t> first(SignUps::OwnTurnsAtOnce, Own);
    first.push_back(Shared);
    EXPECT_EQ(std::vector<int32_t>(burst.begin(), burst.begin() + SignUps::OwnTurnsAtOnce + 1), first);
    EXPECT_EQ(Count(burst, Own), SignUps::OwnTurnsAtOnce);
    EXPECT_EQ(Count(burst, Shared), SignUps::MostAtOnce - SignUps::OwnTurnsAtOnce);
    EXPECT_EQ(Count(burst, Refused), 10);

    const struct {
        const char* when;
        int64_t afterMs;
        int64_t asked, own, shared;
    } cases[] = {
        {"at once again", 0, 1, 0, 0},
        {"a day before", -24 * 60 * MinuteMs, 1, 0, 0},
        // Four seconds give two accounts with turns of their own back, and eleven sign-ups.
        {"four seconds later", 4001, 12, 2, 9},
        {"an hour after that", 4001 + 60 * MinuteMs, SignUps::MostAtOnce + 1, SignUps::OwnTurnsAtOnce,
         SignUps::MostAtOnce - SignUps::OwnTurnsAtOnce},
    };
    for (const auto& [when, afterMs, asked, own, shared] : cases) {
        const std::vector<int32_t> given = SignUpsAt(now + afterMs, asked);
        EXPECT_EQ(Count(given, Own), own) << when;
        EXPECT_EQ(Count(given, Shared), shared) << when;
        EXPECT_EQ(Count(given, Refused), asked - own - shared) << when;
    }
}

// A sign-up past the pace makes no account and keeps nothing, and the game is told to ask again later; the resend of a
// sign-up made before is answered still, since it makes nothing.
TEST_F(SignUpsTest, ASignUpPastThePaceIsRefusedAndMakesNothing) {
    const std::string callId = "5b0e6a1c9d2f4e8a7c3b1d0f9e8a7b6c";
    const Json first = Carry("Account/create", Json::Array({"먼저온별"}), {}, callId);
    ASSERT_EQ(first["status"], Json(ApiCode::SUCCESS));
    SignUpsAt(now, SignUps::MostAtOnce);
    const int64_t users = Users();

    EXPECT_EQ(Carry("Account/create", Json::Array({"늦은별"}))["status"], Json(ApiCode::SERVER_BUSY_RETRY_LATER));
    EXPECT_EQ(Users(), users);
    const Json resent = Carry("Account/create", Json::Array({"먼저온별"}), {}, callId);
    EXPECT_EQ(resent["status"], Json(ApiCode::SUCCESS));
    EXPECT_EQ(resent["result"]["id"], first["result"]["id"]);

    now += 60 * MinuteMs / SignUps::MostAnHour + 1;
    EXPECT_EQ(Carry("Account/create", Json::Array({"늦은별"}))["status"], Json(ApiCode::SUCCESS));
    EXPECT_EQ(Users(), users + 1);
}

// One client signs up a thousand accounts and keeps 1,300 calls in flight over their tokens, beside a player who was
// there before. The accounts past the first few share one caller, as the crowd does, so that the player's call waits
// for about a call of each of those few; as a caller each, they kept it waiting for a call of every thread that they
// held.
TEST_F(SignUpsTest, AThousandAccountsThatOneClientMadeShareTheTurnsOfOne) {
    const std::string player = SignedUp("먼저온선수");
    ASSERT_FALSE(player.empty());
    std::vector<std::string> flood;
    // Their logins are the test's own, without the hash that a login works out.
    // Made on a few threads, whose hashes are worked out beside each other's.
    std::vector<std::future<int>> minting;
    for (int client = 0; client < 4; ++client) {
        minting.push_back(std::async(std::launch::async, [this, client] {
            int made = 0;
            for (int account = client; account < 1000; account += 4) {
                made += Carry("Account/create", Json::Array({Format("홍수{0}", account)}))["status"] ==
                        Json(ApiCode::SUCCESS);
            }
            return made;
        }));
    }
    for (std::future<int>& made : minting) EXPECT_EQ(made.get(), 250);
    store.InTransaction([&](Database& db) {
        Statement made = db.Prepare("SELECT id FROM users WHERE nickname LIKE '홍수%' ORDER BY id");
        while (made.Step()) flood.push_back(AccessTokens::IssueForLogin(db, made.Integer(0), now, {}));
    });
    ASSERT_EQ(flood.size(), 1000u);

    Database tokens(folder / Store::FileName);
    std::set<uint64_t> callers;
    for (const std::string& token : flood) callers.insert(*AccessTokens::CallerOf(tokens, token, now));
    // The player's sign-up took one of the first few, and those that the flood took each stand alone.
    EXPECT_EQ(callers.size(), SignUps::OwnTurnsAtOnce - 1 + 1u);
    const std::optional<uint64_t> playerCaller = AccessTokens::CallerOf(tokens, player, now);
    ASSERT_TRUE(playerCaller);
    EXPECT_FALSE(callers.contains(*playerCaller));

    HttpServer server({.mostCalls = 160,
                       .mostCallsOfOneClient = 64,
                       .mostWaiting = 1024,
                       .callerOf = [&](const HttpRequest& request) {
                           return AccessTokens::CallerOf(tokens,
                                                         request.Header(Core::Web::WireFormat::AccessTokenHeader), now);
                       }});
    // Long enough that the flood's threads all wait for the store.
    server.Post("/flood", [&](const HttpRequest&, HttpResponse&) {
        store.InTransaction([](Database&) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
    });
    server.Post("/call", [&](const HttpRequest&, HttpResponse& response) {
        response.body = std::to_string(store.InTransaction([&](Database&) { return store.TurnsWaitedFor(); }));
    });
    const int port = server.Listen("127.0.0.1", 0);
    std::vector<std::string> requests;
    for (const std::string& token : flood) {
        requests.push_back(Format("POST /flood HTTP/1.1\r\n{0}: {1}\r\nContent-Length: 0\r\n\r\n",
                                  Core::Web::WireFormat::AccessTokenHeader, token));
    }
    const CallFlood flooding(port, "127.0.0.1", requests, 1300);
    ASSERT_TRUE(Eventually([&] { return store.TurnsAhead() >= SignUps::OwnTurnsAtOnce + 16; }));

    uint64_t mostWaited = 0;
    const std::string call = Format("POST /call HTTP/1.1\r\n{0}: {1}\r\nContent-Length: 0\r\n\r\n",
                                    Core::Web::WireFormat::AccessTokenHeader, player);
    for (int attempt = 0; attempt < 20; ++attempt) {
        const std::string answer = RawExchange(port, call, std::chrono::minutes(1));
        ASSERT_EQ(StatusOf(answer), 200);
        mostWaited = std::max<uint64_t>(mostWaited, std::stoull(BodyOf(answer)));
    }
    // A call of each of the few with turns of their own and of those that share theirs, or two of one that had its
    // next call waiting already; as a caller each, the thousand kept it waiting for about 160.
    EXPECT_LE(mostWaited, 2 * SignUps::OwnTurnsAtOnce);
    EXPECT_GT(flooding.Answers(200), 0u);
    RecordProperty("mostStoreTurnsWaitedFor", static_cast<int>(mostWaited));
}

}
}
