#include <functional>
#include <future>

#include <gmock/gmock.h>

#include "net/api_code.h"
#include "runtime/crypto/crypto.h"
#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"
#include "server/players.h"
#include "server/stand_in.h"
#include "server/store/call_replies.h"
#include "server/store/store.h"
#include "tests/server/raw_request.h"
#include "tests/server/wire_client.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

using Breakage = Faults::Breakage;

constexpr int64_t FirstStage = 10001;

/// How much longer the answer's Content-Length is than the body that came with it.
int64_t LengthOverBody(const std::string& answer) {
    const std::string head = answer.substr(0, answer.find("\r\n\r\n"));
    const size_t at = head.find("Content-Length: ");
    if (at == std::string::npos) return 0;
    return std::stoll(head.substr(at + 16)) - static_cast<int64_t>(BodyOf(answer).size());
}

/// The reply as a kept one is given again: the same, with the mark that it is kept.
Json AsKept(Json reply) {
    reply.Set("kept", true);
    return reply;
}

/// The reply without the mark of whether it is a kept one.
Json Unmarked(Json reply) {
    reply.Remove("kept");
    return reply;
}

/// The stand-in on the sample content, with one signed-in player whose calls carry ids.
class CallReplayTest : public EngineTest {
protected:
    CallReplayTest() {
        const Json login = wire->Call("Account/create", Json::Array({"되풀이"}))["result"];
        const Json signedIn =
            wire->Call("Account/login", Json::Array({login["provider"], login["id"], login["password"], 0, 1}));
        token = PushedToken(signedIn);
        player = signedIn["result"]["objectId"].As<int64_t>();
    }

    Json Start(const std::string& callId) {
        return wire->Call("Stage/start", Json::Array({FirstStage}), token, callId);
    }

    int32_t Tickets() {
        return server->Store().InTransaction(
            [&](Database& database) { return Players::Self(database, player)->ticket; });
    }

    /// The stand-in stops and starts again on its store, as the program does after it was killed.
    void Restart() {
        server.reset();
        server.emplace(StandIn::Options{.dataFolder = folder / "data", .contentFolder = ProgramFolder() / "content"});
        wire.emplace(server->Address());
    }

    /// The single number that the query reads from the store.
    int64_t CountOf(const std::string& query, std::optional<int64_t> bound = {}) {
        return server->Store().InTransaction([&](Database& database) {
            Statement count = database.Prepare(query);
            if (bound) count.Bind(1, *bound);
            count.Step();
            return count.Integer(0);
        });
    }

    int64_t TokensHeld(int64_t of) { return CountOf("SELECT COUNT(*) FROM tokens WHERE user_id = ?", of); }

    /// The request's bytes, as the game's transport sends them.
    std::string RawCall(const std::string& call, const Json& arguments, const std::string& callId) const {
        const std::string body = Core::Web::WireFormat::EncodeParams(arguments);
        return "POST /api/" + call + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Quarrow-AccessToken: " + token +
               "\r\nX-Nuvo-Call-Id: " + callId + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
               body;
    }

    const std::filesystem::path folder = TempFolder();
    std::optional<StandIn> server{
        std::in_place, StandIn::Options{.dataFolder = folder / "data", .contentFolder = ProgramFolder() / "content"}};
    std::optional<WireClient> wire{std::in_place, server->Address()};
    std::string token;
    int64_t player = 0;
};

TEST_F(CallReplayTest, AResendGetsTheFirstReplyAndANewCallIsCarriedOutAgain) {
    const int32_t tickets = Tickets();
    const Json first = Start("start-1");
    ASSERT_EQ(first["status"], Json(ApiCode::SUCCESS)) << first.ToString();
    EXPECT_EQ(first["kept"], Json(false));
    EXPECT_EQ(Start("start-1"), AsKept(first));
    EXPECT_EQ(Start("start-1"), AsKept(first));
    EXPECT_EQ(Tickets(), tickets - 1);
    EXPECT_EQ(server->Replayed("Stage/start"), 2);

    const Json second = Start("start-2");
    EXPECT_NE(second["result"]["objectId"], first["result"]["objectId"]);
    EXPECT_EQ(Tickets(), tickets - 2);
    // A client without ids is served as before: each call is carried out.
    Start("");
    Start("");
    EXPECT_EQ(Tickets(), tickets - 4);
    EXPECT_EQ(server->Replayed("Stage/start"), 2);
}

// The game keeps the reply of whichever send came back last: a first send that stalled on the wire arrives after its
// resend, or a resend comes long after the first reply was lost. Until the game has signed in with it, every send of
// the id gets the one login, whatever happened since; once it has, the id hands out nothing more, and the player's
// own sign-in stays theirs.
TEST_F(CallReplayTest, ASignUpsResendGetsItsLoginUntilTheGameHasSignedInWithIt) {
    const std::string id = "6f1d2c3b4a5968778695a4b3c2d1e0f9";
    const auto signUp = [&](const std::string& nickname, const std::string& callId) {
        return wire->Call("Account/create", Json::Array({nickname}), {}, callId);
    };
    const Json first = signUp("다시가입", id);
    ASSERT_EQ(first["status"], Json(ApiCode::SUCCESS)) << first.ToString();
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"nothing", [] {}},
        {"70 s", [&] { server->Clock().Advance(TimeSpan::FromSeconds(70)); }},
        {"a restart", [&] { Restart(); }},
        {"3 days", [&] { server->Clock().Advance(TimeSpan::FromDays(3)); }},
    };
    for (const auto& [change, make] : changes) {
        make();
        EXPECT_EQ(signUp("다시가입", id).ToString(), first.ToString()) << change;
    }
    EXPECT_EQ(signUp("딴이름", id)["status"], Json(ApiCode::BAD_REQUEST));

    const Json made = first["result"];
    const Json signedIn =
        wire->Call("Account/login", Json::Array({made["provider"], made["id"], made["password"], 0, 1}));
    const std::string own = PushedToken(signedIn);
    const int64_t player = signedIn["result"]["objectId"].As<int64_t>();
    for (const bool restarted : {false, true}) {
        if (restarted) Restart();
        for (const char* nickname : {"다시가입", "딴이름"}) {
            const Json again = signUp(nickname, id);
            EXPECT_EQ(again["status"], Json(ApiCode::BAD_REQUEST)) << nickname << " " << again.ToString();
            EXPECT_FALSE(again.Has("result")) << nickname;
        }
        EXPECT_EQ(wire->Call("Account/getUserDetail", Json::Array({player}), own)["status"], Json(ApiCode::SUCCESS));
    }
    EXPECT_EQ(signUp("다시가입", "0a1b2c3d4e5f60718293a4b5c6d7e8f9")["status"], Json(ApiCode::DUPLICATE_NICKNAME));
    // Nothing is left that would make the secret again.
    EXPECT_EQ(CountOf("SELECT COUNT(*) FROM sign_up_calls WHERE secret_salt IS NOT NULL"), 0);
}

// An id that could be counted or guessed is all that another client would need: a sign-up under one is carried out
// as one without an id, and a send of the id with the same name gets nothing of the player's.
TEST_F(CallReplayTest, ASignUpUnderAnIdTooShortToBeASecretIsKeptForNothing) {
    int index = 0;
    for (const std::string& id : {std::string("1"), std::string("bot-0001"), std::string(31, 'a')}) {
        const std::string nickname = "짧은번호" + std::to_string(++index);
        const Json first = wire->Call("Account/create", Json::Array({nickname}), {}, id);
        ASSERT_EQ(first["status"], Json(ApiCode::SUCCESS)) << id << " " << first.ToString();
        const Json other = wire->Call("Account/create", Json::Array({nickname}), {}, id);
        EXPECT_EQ(other["status"], Json(ApiCode::DUPLICATE_NICKNAME)) << id << " " << other.ToString();
        const Json made = first["result"];
        EXPECT_EQ(wire->Call("Account/login", Json::Array({made["provider"], made["id"], made["password"], 0, 1}))
                      ["status"],
                  Json(ApiCode::SUCCESS))
            << id;
    }
    EXPECT_EQ(CountOf("SELECT COUNT(*) FROM sign_up_calls"), 0);
}

// The game renews its token with a call whose reply may break on the way; its resend carries the token that the first
// send retired. It gets the first reply, whatever happened since, and no other token; the retired one opens nothing
// else.
TEST_F(CallReplayTest, ARenewalsResendGetsItsFirstTokenAndTheTokenItRetiredOpensNothingElse) {
    const std::string retired = token;
    const auto renew = [&](const std::string& carried, const std::string& callId, int32_t version = 1) {
        return wire->Call("Platform/updateAccessToken", Json::Array({version}), carried, callId);
    };
    const Json first = renew(retired, "renewal");
    const std::string renewed = PushedToken(first);
    ASSERT_FALSE(renewed.empty()) << first.ToString();
    const int64_t held = TokensHeld(player);
    const auto statusWith = [&](const std::string& carried) {
        return wire->Call("Account/getUserDetail", Json::Array({player}), carried)["status"];
    };
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"nothing", [] {}},
        {"another call", [&] { EXPECT_EQ(statusWith(renewed), Json(ApiCode::SUCCESS)); }},
        {"a restart", [&] { Restart(); }},
        {"a day", [&] { server->Clock().Advance(TimeSpan::FromDays(1)); }},
    };
    for (const auto& [change, make] : changes) {
        make();
        EXPECT_EQ(renew(retired, "renewal").ToString(), AsKept(first).ToString()) << change;
        EXPECT_EQ(TokensHeld(player), held) << change;
    }
    // Those since the restart, which counts anew.
    EXPECT_EQ(server->Replayed("Platform/updateAccessToken"), 2);

    const struct {
        const char* what;
        std::function<Json()> send;
    } refused[] = {
        {"another call", [&] { return statusWith(retired); }},
        {"another renewal", [&] { return renew(retired, "another renewal")["status"]; }},
        {"other arguments", [&] { return renew(retired, "renewal", 2)["status"]; }},
        {"another call under the renewal's id",
         [&] { return wire->Call("Account/setComment", Json::Array({"토큰"}), retired, "renewal")["status"]; }},
    };
    for (const auto& [what, send] : refused) EXPECT_NE(send(), Json(ApiCode::SUCCESS)) << what;
    EXPECT_EQ(TokensHeld(player), held);
}

// A login whose first send arrives after its resend must leave the game, which keeps either reply, with a token that
// works; a login of another call still tells the earlier device that another one took over.
TEST_F(CallReplayTest, TheSendsOfOneLoginKeepEachOthersTokensAndAnotherLoginReplacesThem) {
    const Json created = wire->Call("Account/create", Json::Array({"두번로그인"}), {}, "sign-up-2")["result"];
    const auto login = [&](const std::string& callId) {
        return PushedToken(wire->Call(
            "Account/login", Json::Array({created["provider"], created["id"], created["password"], 0, 1}), {}, callId));
    };
    const auto status = [&](const std::string& token) {
        return wire->Call("Account/getUserDetail", Json::Array({player}), token)["status"];
    };
    const std::string resent = login("login-1");
    // The game renews the token of the send that came back, and the first send arrives after that.
    const std::string renewed =
        PushedToken(wire->Call("Platform/updateAccessToken", Json::Array({1}), resent, "renew-login-1"));
    const std::string first = login("login-1");
    ASSERT_FALSE(resent.empty());
    ASSERT_NE(first, resent);
    EXPECT_EQ(status(renewed), Json(ApiCode::SUCCESS));
    EXPECT_EQ(status(first), Json(ApiCode::SUCCESS));

    const std::string later = login("login-2");
    EXPECT_EQ(status(later), Json(ApiCode::SUCCESS));
    for (const std::string& replaced : {renewed, first}) {
        EXPECT_EQ(status(replaced), Json(ApiCode::LOGGED_IN_FROM_ANOTHER_DEVICE));
    }
    // A client that gives its calls no id is served as before: each login replaces the one before.
    const std::string plain = login("");
    EXPECT_EQ(status(later), Json(ApiCode::LOGGED_IN_FROM_ANOTHER_DEVICE));
    EXPECT_EQ(status(plain), Json(ApiCode::SUCCESS));
}

// The file tells nothing that a call could carry: no call's id, no login's secret, no access or chat token. The kept
// replies answer their resends all the same.
TEST_F(CallReplayTest, ACopyOfTheStoreHoldsNoIdSecretOrTokenThatOpensAnything) {
    const std::string signUpId = "5a1c0e7d2b9f4c6a8e3d1f0b7c2a9e4d", loginId = "0f9e8d7c6b5a49382716a5b4c3d2e1f0";
    const std::string joinId = "c0ffee00c0ffee00c0ffee00c0ffee00", lookId = "feedface0000feedface0000feedface";
    const Json created = wire->Call("Account/create", Json::Array({"비밀회원"}), {}, signUpId)["result"];
    const std::string member = PushedToken(wire->Call(
        "Account/login", Json::Array({created["provider"], created["id"], created["password"], 0, 1}), {}, loginId));
    const Json club = wire->Call("Community/create", Json::Array({"비밀클럽", 3, "소개", 0, 1}), token);
    ASSERT_EQ(club["status"], Json(ApiCode::SUCCESS)) << club.ToString();
    const Json joined = wire->Call("Community/join", Json::Array({club["result"]["objectId"]}), member, joinId);
    ASSERT_EQ(joined["status"], Json(ApiCode::SUCCESS)) << joined.ToString();
    const Json looked = wire->Call("Community/getMyUser", Json::Array(), member, lookId);
    const std::string renewId = "aa55aa55bb66bb66cc77cc77dd88dd88";
    const std::string renewed = PushedToken(wire->Call("Platform/updateAccessToken", Json::Array({1}), token, renewId));
    ASSERT_FALSE(renewed.empty());
    const std::string chatToken = joined["result"].As<std::string>();
    const std::string lookToken = looked["result"]["chatAccessToken"].As<std::string>();
    ASSERT_FALSE(chatToken.empty());
    ASSERT_FALSE(lookToken.empty());

    EXPECT_EQ(wire->Call("Community/join", Json::Array({club["result"]["objectId"]}), member, joinId), AsKept(joined));
    EXPECT_EQ(wire->Call("Community/getMyUser", Json::Array(), member, lookId), AsKept(looked));
    EXPECT_EQ(server->Replayed("Community/join"), 1);
    EXPECT_EQ(wire->Call("Platform/updateAccessToken", Json::Array({1}), token, renewId)["spms"][0]["params"][0],
              Json(renewed));

    // The store's file and its journal, as a copy of them would be.
    std::string bytes;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "data")) {
        bytes += File::ReadAll(entry.path());
    }
    ASSERT_FALSE(bytes.empty());
    for (const std::string& secret : {signUpId, loginId, joinId, lookId, renewId, created["password"].As<std::string>(),
                                      member, chatToken, lookToken, token, renewed}) {
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    }
}

// A store of an older version kept its ids and replies as they came: opened again, it keeps them hashed and sealed,
// and they still answer their resends.
TEST_F(CallReplayTest, AnOlderStoresIdsAndRepliesAreHashedAndSealedWhereTheyLie) {
    const std::string oldId = "9d8c7b6a5f4e3d2c1b0a99887766554f", oldSignUp = "0123456789abcdef0123456789abcdef";
    const std::string unusedSignUp = "fedcba9876543210fedcba9876543210";
    const std::string body = Core::Web::WireFormat::EncodeParams(Json::Array({FirstStage}));
    const std::string reply = R"({"status":100,"result":{"objectId":424242,"stageId":10001}})";
    // An account whose sign-up's reply never came: nobody has signed in with it.
    const std::string guest = wire->Call("Account/create", Json::Array({"옛손님"}))["result"]["id"].As<std::string>();
    const int64_t unused = server->Store().InTransaction([&](Database& db) {
        Statement owner = db.Prepare("SELECT user_id FROM credentials WHERE auth_id = ?");
        owner.Bind(1, guest).Step();
        return owner.Integer(0);
    });
    server.reset();
    {
        Store store(folder / "data");
        store.InTransaction([&](Database& db) {
            db.Execute("DROP TABLE call_replies; DROP TABLE sign_up_calls;");
            db.Execute(R"(
CREATE TABLE call_replies (sequence INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
    call_id TEXT NOT NULL, call TEXT NOT NULL, body_hash TEXT NOT NULL, reply TEXT NOT NULL, UNIQUE (user_id, call_id));
CREATE TABLE sign_up_calls (call_id TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
    made_at INTEGER NOT NULL);
)");
            db.Prepare("INSERT INTO call_replies (user_id, call_id, call, body_hash, reply) VALUES (?, ?, ?, ?, ?)")
                .BindAll(player, oldId, std::string_view("Stage/start"), Crypto::ToHex(Crypto::Sha256(body)), reply)
                .Run();
            for (const auto& [id, of] : {std::pair{oldSignUp, player}, std::pair{unusedSignUp, unused}}) {
                db.Prepare("INSERT INTO sign_up_calls (call_id, user_id, made_at) VALUES (?, ?, 0)")
                    .BindAll(id, of)
                    .Run();
            }
        });
    }
    server.emplace(StandIn::Options{.dataFolder = folder / "data", .contentFolder = ProgramFolder() / "content"});
    WireClient again(server->Address());
    const int32_t tickets = Tickets();
    EXPECT_EQ(again.Call("Stage/start", Json::Array({FirstStage}), token, oldId), AsKept(Json::Parse(reply)));
    EXPECT_EQ(Tickets(), tickets);
    // A sign-up of then whose account nobody has signed in with finds it, with a new secret, since its first was
    // kept only as a hash; one whose player has signed in since hands out nothing.
    const Json resent = again.Call("Account/create", Json::Array({"옛손님"}), {}, unusedSignUp);
    ASSERT_EQ(resent["status"], Json(ApiCode::SUCCESS)) << resent.ToString();
    EXPECT_EQ(again.Call("Account/login", Json::Array({resent["result"]["provider"], resent["result"]["id"],
                                                       resent["result"]["password"], 0, 1}))["result"]["objectId"],
              Json(unused));
    EXPECT_EQ(again.Call("Account/create", Json::Array({"되풀이"}), {}, oldSignUp)["status"], Json(ApiCode::BAD_REQUEST));
    EXPECT_EQ(again.Call("Account/getUserDetail", Json::Array({player}), token)["status"], Json(ApiCode::SUCCESS));

    const std::string kept = server->Store().InTransaction([](Database& db) {
        std::string all;
        for (const char* query : {"SELECT call_hash || reply FROM call_replies", "SELECT call_hash FROM sign_up_calls"}) {
            Statement rows = db.Prepare(query);
            while (rows.Step()) all += rows.Text(0);
        }
        return all;
    });
    EXPECT_EQ(kept.find(oldId), std::string::npos);
    EXPECT_EQ(kept.find(oldSignUp), std::string::npos);
    EXPECT_EQ(kept.find(unusedSignUp), std::string::npos);
    EXPECT_EQ(kept.find("424242"), std::string::npos);
}

// The game resends a call after a restart of the stand-in, and after the new login that a refused token leads to: a
// day later its token has expired, which the game hears first, as the error policy signs in again before it resends.
TEST_F(CallReplayTest, TheRepliesOutliveARestartANewLoginAndADay) {
    const Json created = wire->Call("Account/create", Json::Array({"오래된답"}), {}, "long-reply-sign-up")["result"];
    const auto signIn = [&] {
        const Json signedIn = wire->Call(
            "Account/login", Json::Array({created["provider"], created["id"], created["password"], 0, 1}));
        token = PushedToken(signedIn);
        player = signedIn["result"]["objectId"].As<int64_t>();
    };
    signIn();
    const Json first = Start("long-reply");
    ASSERT_EQ(first["status"], Json(ApiCode::SUCCESS)) << first.ToString();
    const struct {
        const char* change;
        std::function<void()> make;
        /// What the resend hears before the game signs in again, if anything.
        std::optional<int32_t> refused;
    } changes[] = {
        {"a restart", [&] { Restart(); }, {}},
        {"a new login", signIn, {}},
        {"a day", [&] { server->Clock().Advance(TimeSpan::FromDays(1)); }, ApiCode::ACCESS_TOKEN_EXPIRED},
    };
    for (const auto& [change, make, refused] : changes) {
        make();
        if (refused) {
            EXPECT_EQ(Start("long-reply")["status"], Json(*refused)) << change;
            signIn();
        }
        // A day's free tickets come with the login; the resend takes none.
        const int32_t tickets = Tickets();
        EXPECT_EQ(Start("long-reply").ToString(), AsKept(first).ToString()) << change;
        EXPECT_EQ(Tickets(), tickets) << change;
    }
    // Those since the restart, which counts anew.
    EXPECT_EQ(server->Replayed("Stage/start"), 3);
}

// The first is held before it is carried out, the resend overtakes it: whichever is carried out first, the other gets
// its reply.
TEST_F(CallReplayTest, AResendThatMeetsItsCallOnTheWayIsNotCarriedOutTwice) {
    const int32_t tickets = Tickets();
    server->Faults().Delay("Stage/start", TimeSpan::FromSeconds(0.3), 1);
    auto held = std::async(std::launch::async, [this] {
        WireClient other(server->Address());
        return other.Call("Stage/start", Json::Array({FirstStage}), token, "overtaken");
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const Json resent = Start("overtaken");
    const Json heard = held.get();
    EXPECT_EQ(Unmarked(heard), Unmarked(resent));
    // The one carried out says so, and the other that it heard the kept reply.
    EXPECT_NE(heard["kept"], resent["kept"]);
    EXPECT_EQ(Tickets(), tickets - 1);
    EXPECT_EQ(server->Replayed("Stage/start"), 1);
}

TEST_F(CallReplayTest, AnIdIsNeverAnotherCallsAndOnlyChangesAreKept) {
    ASSERT_EQ(Start("mine")["status"], Json(ApiCode::SUCCESS));
    const struct {
        const char* call;
        Json arguments;
        std::string callId;
    } refused[] = {
        {"Stage/start", Json::Array({FirstStage + 1}), "mine"},
        {"Account/setComment", Json::Array({"안녕"}), "mine"},
        {"Stage/start", Json::Array({FirstStage}), std::string(CallReplies::LongestId + 1, 'x')},
    };
    for (const auto& [call, arguments, callId] : refused) {
        EXPECT_EQ(wire->Call(call, arguments, token, callId)["status"], Json(ApiCode::BAD_REQUEST)) << call;
    }
    // A read changes nothing, so its resend is answered anew from what holds now; a refusal keeps nothing either.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(wire->Call("Stage/getScores", Json::Array({Json::Array({FirstStage})}), token, "read")["status"],
                  Json(ApiCode::SUCCESS));
        EXPECT_EQ(wire->Call("Stage/start", Json::Array({int64_t{123456}}), token, "refused")["status"],
                  Json(ApiCode::NO_AVAILABLE_STAGE));
    }
    EXPECT_EQ(server->Replayed("Stage/getScores"), 0);
    EXPECT_EQ(server->Replayed("Stage/start"), 0);
}

TEST_F(CallReplayTest, APlayerKeepsTheLatestRepliesOnly) {
    const auto comment = [&](int index) {
        return wire->Call("Account/setComment", Json::Array({"말 " + std::to_string(index)}), token,
                          "comment-" + std::to_string(index));
    };
    for (int index = 0; index <= CallReplies::KeptPerPlayer; ++index) comment(index);
    comment(CallReplies::KeptPerPlayer - 1);
    EXPECT_EQ(server->Replayed("Account/setComment"), 1);
    comment(0);
    EXPECT_EQ(server->Replayed("Account/setComment"), 1);
    const int kept = server->Store().InTransaction([&](Database& database) {
        Statement count = database.Prepare("SELECT COUNT(*) FROM call_replies WHERE user_id = ?");
        count.Bind(1, player).Step();
        return static_cast<int>(count.Integer(0));
    });
    EXPECT_EQ(kept, CallReplies::KeptPerPlayer);
}

// A lie is told of the one reply: a call carried out keeps what it did, and its resend gets the true reply; one that
// was not leaves everything as it was; a refusal is not turned into a success.
TEST_F(CallReplayTest, ALieReplacesTheResultOfOneReplyOnly) {
    const int32_t tickets = Tickets();
    server->Faults().Lie("Stage/start", R"({"objectId":7,"stageId":-5})", true, 1);
    const Json lied = Start("lied");
    EXPECT_EQ(lied["status"], Json(ApiCode::SUCCESS));
    EXPECT_EQ(lied["result"], Json::Parse(R"({"objectId":7,"stageId":-5})"));
    EXPECT_EQ(Tickets(), tickets - 1);
    const Json resent = Start("lied");
    EXPECT_TRUE(resent["result"]["objectId"].IsInteger()) << resent.ToString();
    EXPECT_NE(resent["result"]["objectId"], Json(7));
    EXPECT_EQ(Tickets(), tickets - 1);

    server->Faults().Lie("Stage/start", "[{}]", false, 1);
    const Json unsent = Start("never-carried");
    EXPECT_EQ(unsent, Json::Object({{"status", ApiCode::SUCCESS}, {"result", Json::Parse("[{}]")}}));
    EXPECT_EQ(Tickets(), tickets - 1);

    server->Faults().Lie("Stage/start", "{}", true, 1);
    EXPECT_EQ(wire->Call("Stage/start", Json::Array({int64_t{123456}}), token, "refused"),
              Json::Object({{"status", ApiCode::NO_AVAILABLE_STAGE}}));
    EXPECT_EQ(server->CarriedOut("Stage/start"), 3);
}

// Whatever happens to the reply, the call was carried out once, and its resend gets the whole reply.
TEST_F(CallReplayTest, AReplyBrokenOnItsWayIsGivenWholeToTheResend) {
    const struct {
        Breakage breakage;
        /// What arrives, in part.
        testing::Matcher<std::string> answer;
    } cases[] = {
        {Breakage::Cut, testing::Not(testing::EndsWith("}"))},
        {Breakage::Empty, testing::AllOf(testing::HasSubstr("Content-Length: 0\r\n"), testing::EndsWith("\r\n\r\n"))},
        {Breakage::NotJson, testing::EndsWith("</html>")},
        {Breakage::ServerError, testing::StartsWith("HTTP/1.1 500")},
        {Breakage::LongerLength, testing::ResultOf(LengthOverBody, testing::Gt(0))},
        {Breakage::ShorterLength, testing::ResultOf(LengthOverBody, testing::Lt(0))},
        {Breakage::Closed, testing::IsEmpty()},
        {Breakage::Lost, testing::IsEmpty()},
    };
    int index = 0;
    for (const auto& [breakage, answer] : cases) {
        const std::string callId = "broken-" + std::to_string(index++);
        const int32_t tickets = Tickets();
        const int carried = server->CarriedOut("Stage/start");
        server->Faults().BreakReply("Stage/start", breakage, 1);
        const std::string request = RawCall("Stage/start", Json::Array({FirstStage}), callId);
        EXPECT_THAT(RawExchange(server->Port(), request, std::chrono::milliseconds(1500)), answer) << callId;
        // The lost reply's call was carried out while it was held.
        EXPECT_EQ(Tickets(), tickets - 1) << callId;
        const Json resent = Start(callId);
        EXPECT_EQ(resent["status"], Json(ApiCode::SUCCESS)) << callId;
        EXPECT_TRUE(resent["result"].IsObject()) << callId;
        EXPECT_EQ(Tickets(), tickets - 1) << callId;
        EXPECT_EQ(server->CarriedOut("Stage/start"), carried + 2) << callId;
    }
    EXPECT_EQ(server->Replayed("Stage/start"), 8);
}

}
}
