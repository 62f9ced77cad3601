/*
 * Checks what ExceptHandler does with failed server calls: pass them to the caller, send them
 * again, log in anew, or ask the player. A loopback server gives the replies that a test sets, and
 * a fake host notes the dialogs, logins, resets and quits that are asked for. Plain calls carry
 * the callback from Note(), so the handles it collects are the calls that reached their caller; a
 * call that the policy holds back shows up as a dialog or a resend instead. Later tests go through
 * the typed API functions, to see how results that cannot be read enter the same policy.
 */
#include "net/except_handler.h"

#include "core/app/versions.h"
#include "net/api/account_api.h"
#include "net/api/achieve_api.h"
#include "net/api/cell_deck_api.h"
#include "net/api/community_api.h"
#include "net/api/parcel_api.h"
#include "net/api/platform_api.h"
#include "net/api/stage_api.h"
#include "tests/net/net_fixture.h"

namespace Program::Core {
namespace {

using Web::Loopback;
using Result = ExceptDialog::Result;

/// Notes what the policy asks of the game, and answers as the test has set it up.
class FakeHost : public IExceptHost {
public:
    void ShowDialog(const ExceptDialog& dialog) override { dialogs.Add(dialog); }
    // Show adds and hide subtracts, so a count of 0 at the end means that the two were balanced.
    void ShowIndicator(float) override { ++indicators; }
    void HideIndicator() override { --indicators; }
    bool IsLoggedIn() override { return isLoggedIn; }
    // Answers before it returns, with whatever login holds at that moment, so a test must set
    // login before it makes the call.
    void Relogin(AccountCallback callback) override {
        ++logins;
        callback(login);
    }
    void UpdateAccessToken(AccountCallback callback) override { callback(refresh); }
    // Only keeps the callback. The test answers by calling assetCheck itself, which lets it look
    // at the state while the check is still open. A second check replaces the first callback.
    void CheckAssetUpdate(Delegate<void(AssetCheck)> callback) override { assetCheck = callback; }
    void OpenUrl(const std::string& url) override { opened.Add(url); }
    void Reset() override { ++resets; }
    void Quit() override { ++quits; }

    /// Presses a button of the dialog on top, which closes it.
    void Press(Result result) { dialogs.RemoveAt(dialogs.Count() - 1).onResult.CallIfSet(result); }

    // The newest dialog is last. Press takes it out before it runs its answer, so a dialog that
    // the answer brings up is in the list afterwards. The list must not be empty when Press is
    // called.
    List<ExceptDialog> dialogs;
    int indicators = 0;
    bool isLoggedIn = true;
    int logins = 0;
    AccountResult login{AccountResult::Kind::Success, "Success"};
    AccountResult refresh{AccountResult::Kind::Success, "Success"};
    Delegate<void(AssetCheck)> assetCheck;
    List<std::string> opened;
    int resets = 0;
    int quits = 0;
};

class Policy : public Web::NetTest {
protected:
    Policy() {
        // The host is in place before the handler opens, and the destructor goes the other way
        // round: it closes the handler first and then takes the host away.
        Model::Service::Versions::Open();
        ExceptHandler::SetHost(host);
        ExceptHandler::Open();
    }
    ~Policy() override {
        ExceptHandler::Close();
        ExceptHandler::SetHost(nullptr);
        // Dialogs that no test has pressed still hold their callbacks; clearing the list lets go
        // of them.
        host->dialogs.Clear();
    }

    /// Makes the call and steps until the server has answered it and the policy has done its part.
    Ref<HttpClient::Handler> Call(const std::string& method) {
        const auto handle = HttpClient::DoRequest(Note(), "A", method);
        Finish(handle);
        return handle;
    }
    // Counts what arrived at the server, resends included, by "Class/method".
    int CallsTo(const std::string& call) {
        return server.Calls().FindAll([&](const Loopback::Seen& seen) { return seen.call == call; }).Count();
    }

    // As a member it exists before the constructor's body runs, which hands it to the handler.
    const Ref<FakeHost> host = MakeRef<FakeHost>();
};

TEST_F(Policy, PassesOnWhatItDoesNotTakeOver) {
    server.Set("A/gold", {R"({"status":-302})"});
    server.Set("A/update", {R"({"status":-203})"});
    // Names the codes that the game wants to deal with itself. This works for -302, which goes to
    // the caller; -203 is listed as well, but the policy keeps it.
    ExceptHandler::SetHandledApiCode(ApiCode::NOT_ENOUGH_GOLD);
    ExceptHandler::SetHandledApiCode(ApiCode::CLIENT_UPDATE_REQUIRED);
    Call("gold");
    EXPECT_EQ(handles->Count(), 1);
    // A listed code of the policy's own stays with it.
    Call("update");
    EXPECT_EQ(handles->Count(), 1);
    ASSERT_EQ(host->dialogs.Count(), 1);
    EXPECT_EQ(host->dialogs[0].message, "'이동하기' 버튼을 누르시면 스토어로 이동합니다.");
    // Yes opens the store's page and then quits, as the old client cannot go on.
    host->Press(Result::Yes);
    EXPECT_EQ(host->opened.Count(), 1);
    EXPECT_EQ(host->quits, 1);

    // Switched off, the policy lets even its own code through, which makes two handles; the exempt
    // call makes the third.
    ExceptHandler::SetEnabled(false);
    Call("update");
    ExceptHandler::SetEnabled(true);
    // The option is set on the handle after the request was made. That is early enough, because
    // Finish has yet to step the client to an answer.
    const auto exempt = HttpClient::DoRequest(Note(), "A", "update")->SetExternalOption(ExceptHandler::FLAG_IGNORE);
    Finish(exempt);
    EXPECT_EQ(handles->Count(), 3);
    EXPECT_TRUE(host->dialogs.IsEmpty());
}

TEST_F(Policy, OffersToResendARefusalAndTheOtherDevicesLoginRestarts) {
    server.Set("A/gold", {R"({"status":-302})"});
    server.Set("A/elsewhere", {R"({"status":-201})"});
    Call("gold");
    ASSERT_EQ(host->dialogs.Count(), 1);
    // A copy, since Press takes the dialog out of the list.
    const ExceptDialog dialog = host->dialogs[0];
    EXPECT_EQ(dialog.title, "통신이 원활하지 않아요. (-302)");
    EXPECT_EQ(dialog.extraMessage, "CODE:-302");
    EXPECT_EQ(dialog.style, ExceptDialog::Style::YesNo);
    // With an empty list of replies the server answers with success, so the resend can get
    // through.
    server.Set("A/gold", {});
    host->Press(Result::Yes);
    EXPECT_TRUE(StepUntil([&] { return handles->Count() == 1; }));
    EXPECT_TRUE(handles->Last()->IsSucceed());
    // The player's resend is the same call, for a server that may have carried the first one out.
    ASSERT_EQ(server.Calls().Count(), 2);
    // The equal id is what lets a server recognise the second call as the first one again and not
    // carry it out twice.
    EXPECT_EQ(server.Calls()[1].callId, server.Calls()[0].callId);

    Call("elsewhere");
    // One again and not two, because Press has removed the dialog of the first call.
    ASSERT_EQ(host->dialogs.Count(), 1);
    EXPECT_EQ(host->dialogs[0].message, "다른 디바이스에서 접속이 감지되었습니다.");
    EXPECT_EQ(host->dialogs[0].style, ExceptDialog::Style::Ok);
    EXPECT_EQ(host->dialogs[0].yesCaption, "재구동");
    host->Press(Result::Yes);
    EXPECT_EQ(host->resets, 1);
}

TEST_F(Policy, ARefusedTokenGetsOneNewLoginAndALoginNone) {
    // A reply that has been set is given again for later calls, so the resend after the new login
    // is refused in the same way.
    server.Set("A/mine", {R"({"status":-200})"});
    server.Set("Account/login", {R"({"status":-202})"});
    Call("mine");
    // The call is refused, the host logs in with success, the call goes out a second time and is
    // refused again; then the player is asked.
    EXPECT_TRUE(StepUntil([&] { return CallsTo("A/mine") == 2 && !host->dialogs.IsEmpty(); }));
    // Gives a wrong second login or second dialog time to appear before they are counted.
    Step(3);
    EXPECT_EQ(host->logins, 1);
    EXPECT_EQ(host->indicators, 0);
    ASSERT_EQ(host->dialogs.Count(), 1);
    EXPECT_EQ(host->dialogs[0].title, "통신이 원활하지 않아요. (-200)");
    EXPECT_TRUE(host->dialogs[0].extraMessage.starts_with("RELOGIN FAILED:"));
    EXPECT_TRUE(handles->IsEmpty());

    const auto login = HttpClient::DoRequest(Note(), "Account", "login");
    Finish(login);
    // A refused login goes straight to its caller. Answering it with another login could go round
    // without end.
    EXPECT_EQ(*handles, (List<Ref<HttpClient::Handler>>{login}));
    EXPECT_EQ(host->logins, 1);

    // Now the login itself fails, and the dialog carries the reason that the host gave. The dialog
    // from the first part is cleared, so that the count starts from none.
    host->login = {IExceptHost::AccountResult::Kind::Failed, "NotExistsUser"};
    host->dialogs.Clear();
    Call("mine");
    Step(3);
    ASSERT_EQ(host->dialogs.Count(), 1);
    EXPECT_EQ(host->dialogs[0].extraMessage, "RELOGIN FAILED:NotExistsUser");
}

TEST_F(Policy, AContentCheckHoldsTheTransportUntilItsAnswer) {
    server.Set("A/old", {R"({"status":-205})"});
    Call("old");
    // The transport is held from the moment the check is asked for, so no other call goes out with
    // content that may be old.
    EXPECT_TRUE(HttpClient::Suspended());
    const auto waiting = HttpClient::DoRequest(Note(), "A", "other");
    // Five steps would be enough for the waiting call to reach the server if nothing held it.
    Step(5);
    EXPECT_EQ(CallsTo("A/other"), 0);

    host->assetCheck(IExceptHost::AssetCheck::Failed);
    Step();
    EXPECT_FALSE(HttpClient::Suspended());
    ASSERT_EQ(host->dialogs.Count(), 1);
    EXPECT_EQ(host->dialogs[0].title, "통신이 원활하지 않아요. (-205)");
    // The waiting call is sent once the hold is lifted and reaches its caller; it is the first of
    // the handles counted below.
    Finish(waiting);

    // Nothing newer: a fresh token, and the call again.
    server.Set("A/old", {});
    host->Press(Result::Yes);
    EXPECT_TRUE(StepUntil([&] { return handles->Count() == 2; }));
    server.Set("A/old", {R"({"status":-204})"});
    Call("old");
    // The answer changes before the check does: the call goes again as soon as the check answers.
    server.Set("A/old", {});
    host->assetCheck(IExceptHost::AssetCheck::UpToDate);
    EXPECT_TRUE(StepUntil([&] { return handles->Count() == 3; }));

    server.Set("A/old", {R"({"status":-204})"});
    Call("old");
    host->assetCheck(IExceptHost::AssetCheck::Updated);
    Step();
    // Newer content makes the old call pointless: it is not sent again, and Yes restarts the game.
    ASSERT_EQ(host->dialogs.Count(), 1);
    EXPECT_EQ(host->dialogs[0].title, "업데이트된 정보가 있어요.");
    host->Press(Result::Yes);
    EXPECT_EQ(host->resets, 1);
}

TEST_F(Policy, ABusyServerIsTriedThreeTimesBeforeEachOfTwoQuestions) {
    server.Set("A/busy", {R"({"status":-102})"});
    Call("busy");
    // Moves the clock, steps until the last call sent is done, and returns how many times the call
    // went out after the first time.
    const auto resendsAfter = [&](float seconds) {
        Advance(seconds);
        EXPECT_TRUE(StepUntil([&] { return !server.Calls().IsEmpty() && HttpClient::LastCall()->IsDone(); }));
        return CallsTo("A/busy") - 1;
    };
    EXPECT_EQ(resendsAfter(0.5f), 0);
    // 0.5 s and 0.6 s make 1.1 s since the failure, past the pause of about a second that comes
    // before a resend; 0.5 s alone was too short.
    EXPECT_EQ(resendsAfter(0.6f), 1);
    EXPECT_EQ(resendsAfter(1.1f), 2);
    EXPECT_EQ(resendsAfter(1.1f), 3);
    // Right after the third resend nothing is asked yet. One more wait sends nothing and ends with
    // the question.
    EXPECT_TRUE(host->dialogs.IsEmpty());
    EXPECT_EQ(resendsAfter(1.1f), 3);
    for (int question = 0; question < 2; ++question) {
        ASSERT_EQ(host->dialogs.Count(), 1);
        EXPECT_EQ(host->dialogs[0].style, ExceptDialog::Style::YesNo);
        host->Press(Result::Yes);
        // Three of the four waits cover the resends, and the last one lets the next dialog come
        // up.
        for (int resend = 0; resend < 4; ++resend) resendsAfter(1.1f);
    }
    // The first call and its 3 resends make 4; each of the two answers of Yes adds 3 more, which
    // makes 10.
    EXPECT_EQ(CallsTo("A/busy"), 10);
    const std::string callId = server.Calls()[0].callId;
    // All ten carry the same id, those that the player asked for included.
    EXPECT_EQ(server.Calls().FindAll([&](const Loopback::Seen& seen) { return seen.callId == callId; }).Count(), 10);
    ASSERT_EQ(host->dialogs.Count(), 1);
    // After two questions there is no further offer to resend: the one button restarts the game,
    // and the caller hears nothing.
    EXPECT_EQ(host->dialogs[0].style, ExceptDialog::Style::Ok);
    host->Press(Result::Yes);
    EXPECT_EQ(host->resets, 1);
    EXPECT_TRUE(handles->IsEmpty());
}

TEST_F(Policy, AResultThatCannotBeReadFailsItsCallAndTheResendIsReadAgain) {
    namespace Http = Model::Service::Api::Http;
    // What the callbacks heard, as "Class/method value".
    const auto heard = MakeRef<List<std::string>>();
    const auto note = [heard](std::string call) {
        // One callback for results of different types: the first member that the type has decides
        // how it is written down. The order matters where a type could match two branches, and a
        // plain number falls through to the last. A null record is written as "none".
        return [heard, call](Ref<HttpClient::Handler> handle, const auto& value) {
            std::string text;
            if constexpr (requires { value->password; }) {
                text = value ? "login " + value->id : "none";
            } else if constexpr (requires { value->gold; }) {
                text = value ? "gold " + std::to_string(value->gold) : "none";
            } else if constexpr (requires { value->missionId1; }) {
                text = value ? "mission " + std::to_string(value->missionId1) : "none";
            } else if constexpr (requires { value->Count(); }) {
                text = value ? std::to_string(value->Count()) + " rows" : "none";
            } else {
                text = std::to_string(value);
            }
            heard->Add(call + " " + (handle->IsSucceed() ? text : "failed"));
        };
    };
    // A record without its identity is no such record, though its other members may be missing.
    const std::string daily = R"({"missionId1":7,"value1":1})";
    // Each row makes one call twice, first with a result that must be refused and then with one
    // that is accepted. The rows probe the edges: 9223372036854775808 is one more than a signed
    // 64-bit number can hold, 4294967296 one more than 32 bits can, and 7258118400001 one above
    // the largest time accepted in the same row. One bad record makes a whole list unreadable.
    const struct {
        std::string call;
        // The JSON of the result member. An empty string leaves the member out, so that the reply
        // has a status alone.
        std::string unreadable;
        std::string readable;
        std::string heard;
    } cases[] = {
        {"Platform/getTimestamp", "", "1710471600000", "1710471600000"},
        {"Platform/getTimestamp", "null", "\"1710471600000\"", "1710471600000"},
        {"Platform/getTimestamp", "\"soon\"", "1710471600000", "1710471600000"},
        {"Platform/getTimestamp", "[1710471600000]", "1710471600000", "1710471600000"},
        {"Platform/getTimestamp", "{}", "1710471600000", "1710471600000"},
        {"Platform/getTimestamp", "9223372036854775808", "1710471600000", "1710471600000"},
        {"Platform/getTimestamp", "-9223372036854775808", "1710471600000", "1710471600000"},
        {"Platform/getTimestamp", "0", "1710471600000", "1710471600000"},
        {"Platform/getTimestamp", "7258118400001", "7258118400000", "7258118400000"},
        {"CellDeck/getCells", "{}", R"([{"objectId":1,"cellId":1001,"level":1}])", "1 rows"},
        {"CellDeck/getCells", R"([{"cellId":"a cell"}])", "[]", "0 rows"},
        {"CellDeck/getCells", R"([{"objectId":1,"cellId":1001},{}])", "[]", "0 rows"},
        {"CellDeck/getCells", R"([{"objectId":1,"level":1}])", "[]", "0 rows"},
        {"Achieve/getDaily", "[]", daily, "mission 7"},
        {"Achieve/getDaily", "{}", daily, "mission 7"},
        {"Achieve/getDaily", R"({"value1":1,"missionId2":8})", daily, "mission 7"},
        {"Achieve/getDaily", R"({"missionId1":{}})", "", "none"},
        {"Parcel/getFreeOpenCount", "4294967296", "3", "3"},
        {"Stage/getTrophyCount", "[]", R"({"5":2})", "1 rows"},
        // The login of a new account opens it; a login that could open nothing is not saved.
        {"Account/create", "{}", R"({"provider":0,"id":"g1","password":"p"})", "login g1"},
        {"Account/create", R"({"provider":0,"id":"","password":"p"})", R"({"provider":0,"id":"g2","password":"p"})",
         "login g2"},
        {"Account/create", R"({"provider":0,"id":"g3","password":""})", R"({"provider":0,"id":"g3","password":"p"})",
         "login g3"},
        {"Account/create", R"({"id":"g4","password":"p"})", R"({"provider":0,"id":"g4","password":"p"})", "login g4"},
        // No balance goes below nothing.
        {"Account/login", R"({"objectId":1,"gold":-5,"tutorial":0})", R"({"objectId":1,"gold":5,"tutorial":0})",
         "gold 5"},
        {"Account/login", R"({"objectId":1,"cash":3,"ticket":-1,"tutorial":0})", R"({"objectId":1,"tutorial":0})",
         "gold 0"},
        {"Account/login", R"({"objectId":1,"rankTicket":-2147483648,"tutorial":0})",
         R"({"objectId":1,"gold":2,"tutorial":0})", "gold 2"},
        {"Account/login", R"({"objectId":1,"gold":7})", R"({"objectId":1,"gold":7,"tutorial":1023})", "gold 7"},
    };
    for (const auto& [call, unreadable, readable, expected] : cases) {
        // Both replies say status 100, which is success. What fails is thus the reading of the
        // result and not the call.
        const auto body = [](const std::string& result) {
            return result.empty() ? std::string(R"({"status":100})") : R"({"status":100,"result":)" + result + "}";
        };
        server.Set(call, {body(unreadable)});
        Ref<HttpClient::Handler> handle;
        // The typed functions cannot be called by name, so a new call in the table needs its own
        // line here, or handle stays null.
        if (call == "Platform/getTimestamp") handle = Http::Platform::getTimestamp(note(call));
        if (call == "CellDeck/getCells") handle = Http::CellDeck::GetCells(note(call));
        if (call == "Achieve/getDaily") handle = Http::Achieve::GetDaily(note(call));
        if (call == "Parcel/getFreeOpenCount") handle = Http::Parcel::GetFreeOpenCount(note(call));
        if (call == "Stage/getTrophyCount") handle = Http::Stage::GetTrophyCount(note(call));
        if (call == "Account/create") handle = Http::Account::Create("새내기", note(call));
        if (call == "Account/login") {
            handle = Http::Account::Login(Model::Domain::Type::AuthProviderType::Guest, "guest", "secret", 0,
                                          Model::Domain::Type::ChannelType::OneStore, note(call));
        }
        Finish(handle);
        ASSERT_EQ(host->dialogs.Count(), 1) << call << " " << unreadable;
        EXPECT_EQ(host->dialogs[0].title, "통신이 원활하지 않아요. (-101)");
        EXPECT_EQ(host->dialogs[0].style, ExceptDialog::Style::YesNo);
        // The caller must hear nothing while the question is open, or it would be answered twice.
        EXPECT_TRUE(heard->IsEmpty()) << call << " " << unreadable;
        // The server said 100, but for the client the call counts as failed with the policy's
        // code, the -101 in the title.
        EXPECT_EQ(HttpClient::LastErrorCode(), ApiCode::BAD_REQUEST);

        // The reply is changed before the press, since pressing Yes sends the call again.
        server.Set(call, {body(readable)});
        host->Press(Result::Yes);
        EXPECT_TRUE(StepUntil([&] { return !heard->IsEmpty(); })) << call << " " << unreadable;
        // Removing the entry also empties the list for the next row.
        EXPECT_EQ(heard->RemoveAt(0), call + " " + expected);
        EXPECT_TRUE(host->dialogs.IsEmpty());
    }
    // One line for each row: the refused result is logged once, and the readable one not at all.
    EXPECT_EQ(TakeLog("HTTP:RESULT:UNREADABLE"), static_cast<int>(std::size(cases)));
}

namespace Club = Model::Service::Api::Http::Community;

/// Sends a club call by its wire name, and notes what its caller hears: a value read, a success of none, or a failure.
Ref<HttpClient::Handler> SendClubCall(const std::string& call, const Ref<List<std::string>>& heard) {
    const auto note = [heard, call](Ref<HttpClient::Handler> handle, const auto& value) {
        // Tells a failure from a success by the status first, and only then looks at whether a
        // value came with it.
        heard->Add(call + (handle->Status() != ApiCode::SUCCESS ? " failed" : value ? " read" : " none"));
    };
    if (call == "Community/getMyUser") return Club::GetMyUser(note);
    if (call == "Community/getMyStatistics") return Club::GetMyStatistics(note);
    if (call == "Community/getGroup") return Club::GetGroup(1, note);
    if (call == "Community/getGroupStatistics") return Club::GetGroupStatistics(1, note);
    if (call == "Community/getMembersUser") return Club::GetMembersUser(0, 30, 1, note);
    if (call == "Community/getMembersStatistics") return Club::GetMembersStatistics({7}, note);
    if (call == "Community/getActKings") return Club::GetActKings(note);
    if (call == "Community/getGroupRank") return Club::GetGroupRank(1, note);
    if (call == "Community/create") {
        return Club::Create("이름", "소개", 5, Model::Domain::Type::CommunityTendencyType::Society,
                            Model::Domain::Type::CommunityOpenType::Public, note);
    }
    // Two names for one function: the flag tells the reading of the ticket, which may find none,
    // from the call that needs one.
    if (call == "Community/getMyRequestTicket") return Club::GetMyRequestTicket(false, note);
    if (call == "Community/readMyRequestTicket") return Club::GetMyRequestTicket(true, note);
    // The name must match to the letter, because the same string sets the server's reply.
    if (call == "Community/getReqeustTicketStatus") return Club::GetRequestTicketStatus(3, note);
    // A name missing from this list fails the test with a message, but a null handle still goes
    // back to the caller.
    ADD_FAILURE() << "no club call " << call;
    return nullptr;
}

// The club service reads every status but SUCCESS as a refusal of its own, and a success without the club, the
// membership, the ticket or the rank that its call asked for as a failure of its own. Such a reply (`{}`, which has no
// status, or a status alone, as a number or a text) is no answer that it can act on: it fails as an unreadable result
// does, with one dialog, and its resend brings the honest answer to the caller.
TEST_F(Policy, AClubReplyWithoutItsStatusOffersOnceToSendItAgain) {
    const auto heard = MakeRef<List<std::string>>();
    // The honest text is just the result; the loop wraps it in a successful reply. The lies are
    // whole replies, sent as they stand. Where a status alone is a fair answer of nothing, as for
    // the members and the kings, it is not among the lies, and the next test covers it.
    const struct {
        std::string call;
        std::string honest;
        List<std::string> lies;
    } cases[] = {
        {"Community/getMyUser", R"({"user":{"owner":7}})", {"{}", R"({"status":100})", R"({"status":"100"})"}},
        {"Community/getMyStatistics", R"({"user":{"owner":7}})", {"{}", R"({"status":100})"}},
        {"Community/getGroup", R"({"objectId":1})", {"{}", R"({"status":100})", R"({"status":"100"})"}},
        {"Community/getGroupStatistics", R"({"community":{"communityId":1}})", {"{}", R"({"status":100})"}},
        {"Community/getMembersUser", R"([{"user":{"owner":7}}])", {"{}"}},
        {"Community/getMembersStatistics", R"([{"user":{"owner":7}}])", {"{}"}},
        {"Community/getActKings", R"({"1":{"user":{"owner":7}}})", {"{}"}},
        {"Community/getGroupRank", "[3,40]", {"{}", R"({"status":100})", R"({"status":"100"})"}},
        {"Community/create", R"({"objectId":1})", {R"({"status":100})"}},
        {"Community/getMyRequestTicket", R"({"objectId":3})", {R"({"status":100})"}},
        {"Community/getReqeustTicketStatus", R"({"objectId":3})", {R"({"status":"100"})"}},
    };
    int told = 0;
    for (const auto& [call, honest, lies] : cases) {
        for (const std::string& lie : lies) {
            SCOPED_TRACE(call + " " + lie);
            server.Set(call, {lie});
            Finish(SendClubCall(call, heard));
            // Exactly one dialog: the API's own reading and the policy must not both raise one for
            // the same reply.
            ASSERT_EQ(host->dialogs.Count(), 1);
            EXPECT_EQ(host->dialogs[0].title, "통신이 원활하지 않아요. (-101)");
            EXPECT_TRUE(heard->IsEmpty());

            server.Set(call, {R"({"status":100,"result":)" + honest + "}"});
            host->Press(Result::Yes);
            EXPECT_TRUE(StepUntil([&] { return !heard->IsEmpty(); }));
            // The caller hears once, with the value of the resend; the false reply leaves no trace
            // here.
            EXPECT_EQ(*heard, List<std::string>{call + " read"});
            EXPECT_TRUE(host->dialogs.IsEmpty());
            // The list is shared by all the rounds, so the next one has to start with it empty.
            heard->Clear();
            ++told;
        }
    }
    // The number of false replies is counted in the loop, so rows can be added without changing
    // this line.
    EXPECT_EQ(TakeLog("HTTP:RESULT:UNREADABLE:Community/"), told);
}

// A page of members, their statistics and the kings may hold nothing, and a ticket that is only read may not be open:
// their status alone is an answer of nothing, which reaches the caller with no dialog.
TEST_F(Policy, AClubReplyThatMayHoldNothingTakesAStatusAloneForNothing) {
    const auto heard = MakeRef<List<std::string>>();
    for (const std::string call : {"Community/getMembersUser", "Community/getMembersStatistics",
                                   "Community/getActKings", "Community/readMyRequestTicket"}) {
        SCOPED_TRACE(call);
        // readMyRequestTicket is a name of these tests; on the wire both ways of asking are
        // getMyRequestTicket, so the reply is set under that.
        server.Set(call == "Community/readMyRequestTicket" ? "Community/getMyRequestTicket" : call,
                   {R"({"status":100})"});
        Finish(SendClubCall(call, heard));
        EXPECT_TRUE(host->dialogs.IsEmpty());
        // "none" is a success with a null value, which the caller can tell from "failed".
        EXPECT_EQ(*heard, List<std::string>{call + " none"});
        heard->Clear();
    }
    EXPECT_EQ(TakeLog("HTTP:RESULT:UNREADABLE"), 0);
}

TEST_F(Policy, AnUnreadableResultThatThePolicyLeavesToTheCallerReachesItAsAFailure) {
    server.Set("Platform/getTimestamp", {R"({"status":100,"result":"soon"})"});
    const auto heard = MakeRef<List<std::string>>();
    Model::Service::Api::Http::Platform::getTimestamp([heard](Ref<HttpClient::Handler> handle, int64_t ms) {
        // With the call exempt from the policy, the caller gets the code -101 in place of the
        // server's 100, and 0 as the value, so it must look at the status before it uses the time.
        heard->Add(std::to_string(handle->Status()) + " " + std::to_string(ms));
    })->SetExternalOption(ExceptHandler::FLAG_IGNORE);
    EXPECT_TRUE(StepUntil([&] { return !heard->IsEmpty(); }));
    EXPECT_EQ(*heard, (List<std::string>{"-101 0"}));
    EXPECT_TRUE(host->dialogs.IsEmpty());
    // The unreadable result is logged even though the policy takes no part.
    EXPECT_EQ(TakeLog("HTTP:RESULT:UNREADABLE:Platform/getTimestamp"), 1);
}

TEST_F(Policy, DialogsHaveTheirStandardTexts) {
    // Without an action to run there is nothing to offer, so no dialog appears. The same call with
    // an empty function does show one, and its empty texts give way to the standard ones.
    ExceptHandler::NetworkExcept("", "", "", "", "", {});
    EXPECT_TRUE(host->dialogs.IsEmpty());
    ExceptHandler::NetworkExcept("", "", "", "", "", [] {});
    // The code None leaves the number out of the title, while 10003 is put in brackets after it.
    ExceptHandler::SystemExcept(AnalystClientErrorCode::None, false);
    ExceptHandler::SystemExcept(static_cast<AnalystClientErrorCode>(10003), false);
    ExceptHandler::MaintenanceExcept("점검", {});
    // Maintenance holds the transport for as long as its dialog is open.
    EXPECT_TRUE(HttpClient::Suspended());
    EXPECT_EQ(host->dialogs.Map([](const ExceptDialog& dialog) { return dialog.title + "|" + dialog.yesCaption; }),
              (List<std::string>{"통신이 원활하지 않아요.|재구동", "시스템에 문제가 발생했어요!|재구동",
                                 "시스템에 문제가 발생했어요! (10003)|재구동", "서버 점검중이에요!|"}));
    // Press takes the newest dialog, which is the one for maintenance; the three below it stay,
    // and the transport goes on nevertheless.
    host->Press(Result::Yes);
    EXPECT_FALSE(HttpClient::Suspended());
}

}
}
