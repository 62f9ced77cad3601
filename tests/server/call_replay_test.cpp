#include <future>

#include <gmock/gmock.h>

#include "net/api_code.h"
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

/// The stand-in on the sample content, with one signed-in player whose calls carry ids.
class CallReplayTest : public EngineTest {
protected:
    CallReplayTest() {
        const Json login = wire.Call("Account/create", Json::Array({"되풀이"}))["result"];
        const Json signedIn =
            wire.Call("Account/login", Json::Array({login["provider"], login["id"], login["password"], 0, 1}));
        token = PushedToken(signedIn);
        player = signedIn["result"]["objectId"].As<int64_t>();
    }

    Json Start(const std::string& callId) { return wire.Call("Stage/start", Json::Array({FirstStage}), token, callId); }

    int32_t Tickets() {
        return server->Store().InTransaction(
            [&](Database& database) { return Players::Self(database, player)->ticket; });
    }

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
    WireClient wire{server->Address()};
    std::string token;
    int64_t player = 0;
};

TEST_F(CallReplayTest, AResendGetsTheFirstReplyAndANewCallIsCarriedOutAgain) {
    const int32_t tickets = Tickets();
    const Json first = Start("start-1");
    ASSERT_EQ(first["status"], Json(ApiCode::SUCCESS)) << first.ToString();
    EXPECT_EQ(Start("start-1"), first);
    EXPECT_EQ(Start("start-1"), first);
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

// The sign-up's reply holds the login's secret, which the store keeps only as a hash: its resend gets the same account
// with a new secret, where a second account would find the name taken.
TEST_F(CallReplayTest, AResentSignUpOpensTheAccountThatItsFirstSendMade) {
    const Json first = wire.Call("Account/create", Json::Array({"다시가입"}), {}, "sign-up");
    ASSERT_EQ(first["status"], Json(ApiCode::SUCCESS)) << first.ToString();
    const Json resent = wire.Call("Account/create", Json::Array({"다시가입"}), {}, "sign-up");
    ASSERT_EQ(resent["status"], Json(ApiCode::SUCCESS)) << resent.ToString();
    EXPECT_EQ(resent["result"]["id"], first["result"]["id"]);
    const auto login = [&](const Json& created) {
        return wire.Call("Account/login", Json::Array({created["result"]["provider"], created["result"]["id"],
                                                       created["result"]["password"], 0, 1}))["status"];
    };
    EXPECT_EQ(login(resent), Json(ApiCode::SUCCESS));
    EXPECT_EQ(login(first), Json(ApiCode::UNVERIFIED_AUTHENTICAITON_CREDENTIAL));

    EXPECT_EQ(wire.Call("Account/create", Json::Array({"딴이름"}), {}, "sign-up")["status"],
              Json(ApiCode::BAD_REQUEST));
    EXPECT_EQ(wire.Call("Account/create", Json::Array({"다시가입"}), {}, "another")["status"],
              Json(ApiCode::DUPLICATE_NICKNAME));
    // Past its minutes, an id that leaked opens nothing.
    server->Clock().Advance(TimeSpan::FromMilliseconds(CallReplies::SignUpResendMs));
    EXPECT_EQ(wire.Call("Account/create", Json::Array({"다시가입"}), {}, "sign-up")["status"],
              Json(ApiCode::DUPLICATE_NICKNAME));
}

TEST_F(CallReplayTest, TheRepliesOutliveARestartOfTheStandIn) {
    const Json first = Start("before-restart");
    server.reset();
    server.emplace(StandIn::Options{.dataFolder = folder / "data", .contentFolder = ProgramFolder() / "content"});
    WireClient again(server->Address());
    const int32_t tickets = Tickets();
    EXPECT_EQ(again.Call("Stage/start", Json::Array({FirstStage}), token, "before-restart"), first);
    EXPECT_EQ(Tickets(), tickets);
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
    EXPECT_EQ(held.get(), resent);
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
        EXPECT_EQ(wire.Call(call, arguments, token, callId)["status"], Json(ApiCode::BAD_REQUEST)) << call;
    }
    // A read changes nothing, so its resend is answered anew from what holds now; a refusal keeps nothing either.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(wire.Call("Stage/getScores", Json::Array({Json::Array({FirstStage})}), token, "read")["status"],
                  Json(ApiCode::SUCCESS));
        EXPECT_EQ(wire.Call("Stage/start", Json::Array({int64_t{123456}}), token, "refused")["status"],
                  Json(ApiCode::NO_AVAILABLE_STAGE));
    }
    EXPECT_EQ(server->Replayed("Stage/getScores"), 0);
    EXPECT_EQ(server->Replayed("Stage/start"), 0);
}

TEST_F(CallReplayTest, APlayerKeepsTheLatestRepliesOnly) {
    const auto comment = [&](int index) {
        return wire.Call("Account/setComment", Json::Array({"말 " + std::to_string(index)}), token,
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
    EXPECT_EQ(wire.Call("Stage/start", Json::Array({int64_t{123456}}), token, "refused"),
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
