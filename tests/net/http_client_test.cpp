/*
 * Runs HttpClient against a Loopback server in the same process and checks what each call ends
 * with: its state, its status, what the server saw and which callbacks ran. A test usually scripts
 * answers with server.Set, sends with DoRequest, then steps frames through Finish, StepUntil or
 * Advance, because answers are handed out while frames run. Note() is the callback that records
 * finished handles in the shared list handles, so that list shows both who was answered and in
 * which order. The client is used through static calls, so hooks, queue and token are shared by
 * all requests of a test.
 */
#include "net/transport/http_client.h"

#include <gmock/gmock.h>

#include "net/api/account_api.h"
#include "runtime/text/strings.h"
#include "tests/net/net_fixture.h"

namespace Program::Core::Web {
namespace {

using State = HttpClient::Handler::State;
using Transport = NetTest;

// A reply is judged in two steps: the HTTP status first, then the status inside the JSON. A JSON
// object without a status counts as 0 and succeeds, while text that is no JSON, or no text at all,
// becomes BAD_REQUEST.
TEST_F(Transport, ReadsEveryKindOfAnswer) {
    const struct {
        const char* call;
        Loopback::Answer answer;
        State state;
        int32_t status;
    } cases[] = {
        {"A/ok", {R"({"status":100,"result":7})"}, State::Succeed, 100},
        {"A/plain", {R"({"result":7})"}, State::Succeed, 0},
        {"A/refused", {R"({"status":-302})"}, State::FailedAPI, -302},
        {"A/garbled", {"<html>"}, State::FailedAPI, ApiCode::BAD_REQUEST},
        {"A/empty", {""}, State::FailedAPI, ApiCode::BAD_REQUEST},
        {"A/broken", {"oops", 500}, State::FailedHttp, HttpClient::ERROR_HTTP},
    };
    // All answers are in place before the first call goes out. The names carry the "A/" that the
    // server matches on, and substr(2) below takes it off again, so "A/ok" is sent as "ok".
    for (const auto& [call, answer, state, status] : cases) server.Set(call, answer);
    for (const auto& [call, answer, state, status] : cases) {
        const auto handle = HttpClient::DoRequest(Note(), "A", std::string(call).substr(2));
        Finish(handle);
        EXPECT_EQ(handle->GetState(), state) << call;
        EXPECT_EQ(handle->Status(), status) << call;
    }
    // These look at the most recent call, so the case with HTTP status 500 has to stay last in the
    // table.
    EXPECT_EQ(handles->Count(), 6);
    EXPECT_EQ(handles->Last()->HttpErrorStatus(), "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(HttpClient::LastErrorCode(), HttpClient::ERROR_HTTP);
    TakeLog("UNREADABLE");
}

TEST_F(Transport, AReplyPastItsBoundIsCutOffAndCannotBeRead) {
    const size_t bound = HttpClient::Handler::MAX_REPLY_BYTES;
    // Builds a valid reply of exactly the given size. The frame is 26 bytes long and the filling
    // goes in at offset 24, between the two quotes of the empty result, so a reply of 100 bytes
    // has a result of 74.
    const auto reply = [](size_t size) {
        const std::string frame = R"({"status":100,"result":""})";
        return std::string(frame).insert(frame.size() - 2, size - frame.size(), 'x');
    };
    server.Set("A/largest", {reply(bound)});
    server.Set("A/larger", {reply(bound + 1)});
    const auto largest = HttpClient::DoRequest(Note(), "A", "largest");
    const auto larger = HttpClient::DoRequest(Note(), "A", "larger");
    // Calls are sent one at a time in the order they were made, so once the second is done the
    // first is too.
    Finish(larger);
    EXPECT_EQ(largest->GetState(), State::Succeed);
    EXPECT_EQ(largest->Response()->Result().As<std::string>().size(), bound - 26);
    EXPECT_EQ(larger->GetState(), State::FailedAPI);
    EXPECT_EQ(larger->Status(), ApiCode::BAD_REQUEST);
    EXPECT_FALSE(larger->Response()->HasResult());
    EXPECT_EQ(TakeLog("HTTP:RESPONSE:TOO_LARGE:A/larger:The answer is longer than 16777216 bytes."), 1);
}

TEST_F(Transport, SendsTheParametersAndTheTokenOfTheMomentOfSending) {
    // The first call leaves at once and the second waits behind it. The token is set only after
    // both were made, so the first arrives without one and the second with "abc": the token is
    // read at sending, not when the call is queued.
    HttpClient::DoRequest({}, "A", "none");
    const auto queued = HttpClient::DoRequest({}, "A", "list", Json::Array({1, "two", Json()}));
    HttpClient::SetAccessToken("abc");
    Finish(queued);
    const List<Loopback::Seen> calls = server.Calls();
    ASSERT_EQ(calls.Count(), 2);
    EXPECT_EQ(calls[0].body, "[]");
    EXPECT_EQ(calls[0].token, "");
    EXPECT_EQ(Json::Parse(calls[1].body), Json::Array({1, "two", Json()}));
    EXPECT_EQ(calls[1].token, "abc");
}

TEST_F(Transport, SendsOneCallAtATimeAndHandsPushedActionsOutBeforeTheAnswer) {
    // Action 0 is delivered to the handler registered for NewAccessToken, with the params array as
    // its arguments.
    server.Set("A/first", {R"({"status":100,"spms":[{"action":0,"params":["new"]}]})"});
    const auto order = MakeRef<List<std::string>>();
    HttpClient::RegistSpm(SpmAction::ActionType::NewAccessToken,
                          [order](const Json& arguments) { order->Add("token " + arguments[0].As<std::string>()); });
    const auto inner = MakeRef<List<Ref<HttpClient::Handler>>>();
    HttpClient::DoRequest(
        [order, inner](Ref<HttpClient::Handler>) {
            order->Add("first");
            // A call made inside a callback joins the end of the queue. "second" is already
            // waiting by then, so it is answered before this one.
            inner->Add(HttpClient::DoRequest([order](Ref<HttpClient::Handler>) { order->Add("from the callback"); },
                                             "A", "inner"));
        },
        "A", "first");
    HttpClient::DoRequest([order](Ref<HttpClient::Handler>) { order->Add("second"); }, "A", "second");
    // The list stays empty until the first callback has run, so that is tested before Last() is
    // used.
    EXPECT_TRUE(StepUntil([&] { return !inner->IsEmpty() && inner->Last()->IsDone(); }));
    EXPECT_EQ(*order, (List<std::string>{"token new", "first", "second", "from the callback"}));
    EXPECT_EQ(server.MostAtOnce(), 1);
}

TEST_F(Transport, QuickAnswersAreTakenWhenAskedForInOrderAndNeverInsideTheCall) {
    const auto order = MakeRef<List<std::string>>();
    const auto first = HttpClient::DoRequest(
        [order](Ref<HttpClient::Handler> handle) {
            // Reads the flag at dispatch. It is set to 4 only after DoRequest has returned, so
            // "first 4" proves that the callback did not run inside the call.
            order->Add("first " + std::to_string(handle->ExternalOptionFlag()));
            HttpClient::DoRequest([order](Ref<HttpClient::Handler>) { order->Add("from the callback"); }, "A", "inner");
        },
        "A", "first");
    // What the caller sets right after the call is there at its dispatch.
    first->SetExternalOption(4);
    HttpClient::DoRequest([order](Ref<HttpClient::Handler>) { order->Add("second"); }, "A", "second");
    EXPECT_TRUE(order->IsEmpty());
    HttpClient::TakeQuickAnswers();
    EXPECT_EQ(*order, (List<std::string>{"first 4", "second", "from the callback"}));
    // One TakeQuickAnswers took all three answers, even that of the call queued by a callback, so
    // no work is left for a later frame.
    EXPECT_FALSE(HttpClient::Work());
    EXPECT_EQ(server.MostAtOnce(), 1);

    // An answer that a server keeps is waited for in later frames, as ever.
    server.Set("A/slow", {.held = true});
    const auto slow = HttpClient::DoRequest(Note(), "A", "slow");
    HttpClient::TakeQuickAnswers();
    EXPECT_FALSE(slow->IsDone());
    server.Release();
    Finish(slow);
    // Only the slow call was made with Note(); the earlier ones wrote to their own list.
    EXPECT_EQ(*handles, (List<Ref<HttpClient::Handler>>{slow}));
}

// The first call is already on its way when StopAll comes, so it is still answered. The second
// never left the queue: it is canceled, gets no callback and is not seen by the server.
TEST_F(Transport, AStopBeforeTheQuickAnswersLeavesTheQueuedCallsUnanswered) {
    const auto sent = HttpClient::DoRequest(Note(), "A", "sent");
    const auto queued = HttpClient::DoRequest(Note(), "A", "queued");
    HttpClient::StopAll();
    HttpClient::TakeQuickAnswers();
    Step(2);
    EXPECT_TRUE(queued->IsCanceled());
    EXPECT_EQ(*handles, (List<Ref<HttpClient::Handler>>{sent}));
    EXPECT_EQ(server.Calls().Count(), 1);
}

TEST_F(Transport, AStopLetsTheCallInFlightFinishAndLeavesOneQueue) {
    server.Set("A/slow", {.held = true});
    const auto slow = HttpClient::DoRequest(Note(), "A", "slow");
    const auto dropped = HttpClient::DoRequest(Note(), "A", "dropped");
    // Waits until the server holds the slow call, so that StopAll surely finds it in flight and
    // not still on its way.
    EXPECT_TRUE(StepUntil([&] { return server.Calls().Count() == 1; }));
    HttpClient::StopAll();
    const auto next = HttpClient::DoRequest(Note(), "A", "next");
    const auto after = HttpClient::DoRequest(Note(), "A", "after");
    // The slow call is still held during these frames. If the stop had left a second queue running
    // beside the first, "next" would go out now and MostAtOnce would become 2.
    Step(3);
    server.Release();
    Finish(after);

    EXPECT_TRUE(dropped->IsCanceled());
    EXPECT_EQ(*handles, (List<Ref<HttpClient::Handler>>{slow, next, after}));
    EXPECT_EQ(server.Calls().Map([](const Loopback::Seen& seen) { return seen.call; }),
              (List<std::string>{"A/slow", "A/next", "A/after"}));
    EXPECT_EQ(server.MostAtOnce(), 1);
}

TEST_F(Transport, ATimedOutCallIsWaitedForAgainUntilItIsTooOld) {
    server.Set("A/slow", {.held = true});
    const auto handle = HttpClient::DoRequest(Note(), "A", "slow");
    // The wait is 20 seconds by default. 19.9 seconds are not enough, the 10 suspended seconds do
    // not count, and another 0.5 make 20.4, which is past the limit.
    Advance(19.9f);
    EXPECT_FALSE(handle->IsDone());
    HttpClient::SetSuspended(true);
    Advance(10);
    HttpClient::SetSuspended(false);
    Advance(0.5f);
    ASSERT_EQ(handles->Count(), 1);
    EXPECT_EQ(handle->Status(), HttpClient::ERROR_TIMEOUT);
    EXPECT_NEAR(handle->PausedTime(), 10, 0.1);

    // The same web request is waited for, not sent again.
    EXPECT_EQ(HttpClient::DoRequestRetry(handle), handle);
    // Each retry starts a new wait of 20 seconds, so 21 are enough to end it. By the third timeout
    // about 62 unpaused seconds have gone by since the call, and the status changes to the one
    // that gives the web request up.
    Advance(21);
    EXPECT_EQ(handles->Count(), 2);
    EXPECT_EQ(handle->Status(), HttpClient::ERROR_TIMEOUT);
    EXPECT_EQ(HttpClient::DoRequestRetry(handle), handle);
    Advance(21);
    EXPECT_EQ(handles->Count(), 3);
    EXPECT_EQ(handle->Status(), HttpClient::ERROR_TIMEOUT_AND_DISPOSE);

    // Now a retry does send again: it returns a new handle for the same request and cancels the
    // old one. The server sees two calls in all, which shows that the earlier waits sent nothing.
    const auto resent = HttpClient::DoRequestRetry(handle);
    EXPECT_NE(resent, handle);
    EXPECT_TRUE(handle->IsCanceled());
    EXPECT_EQ(resent->Request(), handle->Request());
    server.Release();
    Finish(resent);
    const List<Loopback::Seen> calls = server.Calls();
    ASSERT_EQ(calls.Count(), 2);
    EXPECT_EQ(calls[1].callId, calls[0].callId);
}

// A resend must be told from a second call of the same kind: the one is answered with the first reply, the other is
// carried out again.
TEST_F(Transport, AResendCarriesTheIdOfItsCallAndANewCallItsOwn) {
    server.Set("Store/purchase", {"oops", 500});
    const auto first = HttpClient::DoRequest(Note(), "Store", "purchase", Json::Array({7}));
    Finish(first);
    Finish(HttpClient::DoRequestRetry(first));
    // Retries the handle that failed last, not the first one, so the id has to survive a chain of
    // resends.
    Finish(HttpClient::DoRequestRetry(handles->Last()));
    // The same method and parameters as the first call, so only the id can tell the two apart.
    Finish(HttpClient::DoRequest(Note(), "Store", "purchase", Json::Array({7})));
    const List<Loopback::Seen> calls = server.Calls();
    ASSERT_EQ(calls.Count(), 4);
    EXPECT_THAT(calls[0].callId, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(calls[1].callId, calls[0].callId);
    EXPECT_EQ(calls[2].callId, calls[0].callId);
    EXPECT_NE(calls[3].callId, calls[0].callId);
}

// A login brings the balances whole. After a call that the server may have carried out before it (its reply cut, its
// result unreadable, an HTTP failure), only the server knows whether the resend's reply is in them: carried out for
// the resend, its actions count as any others; a kept reply, or one from a server that does not say, has them marked
// as counted and the balances read again. One that the server refused outright, one whose connection no server took,
// one resent with no login between, and one first sent after the login count as any others.
TEST_F(Transport, AResendAfterALoginCountsItsActionsAsTheServerSays) {
    constexpr const char* Paid = R"({"status":100,"spms":[{"action":1,"params":[]}]})";
    const std::optional<bool> unsaid;
    // The field first is the answer to the original call, kept is what the reply to the resend
    // says, and counted is the expected mark on its action. Take "cut, kept" and "cut, no login":
    // both replies say kept, but only the first had a login in between, so only its action is
    // marked and only it reads the balances again.
    const struct {
        const char* name;
        Loopback::Answer first;
        bool unreadableResult;
        bool loginBetween;
        std::optional<bool> kept;
        bool counted;
        bool serverDown = false;
    } cases[] = {
        {"cut, kept", {R"({"status":100,"spm)"}, false, true, true, true},
        {"cut, unsaid", {R"({"status":100,"spm)"}, false, true, unsaid, true},
        {"unreadable result, kept", {Paid}, true, true, true, true},
        {"HTTP failure, carried out now", {"oops", 500}, false, true, false, false},
        {"HTTP failure, kept", {"oops", 500}, false, true, true, true},
        {"HTTP failure, unsaid", {"oops", 500}, false, true, unsaid, true},
        {"refused token", {R"({"status":-200})"}, false, true, unsaid, false},
        {"cut, no login", {R"({"status":100,"spm)"}, false, false, true, false},
        {"HTTP failure, no login", {"oops", 500}, false, false, unsaid, false},
        {"connection refused", {Paid}, false, true, unsaid, false, true},
    };
    const auto reads = std::make_shared<int>(0);
    HttpClient::SetBalanceRead([reads] { ++*reads; });
    const auto login = [this] {
        Finish(
            HttpClient::DoRequest([](Ref<HttpClient::Handler>) { HttpClient::MarkAccountRead(); }, "Account", "login"));
    };
    for (const auto& [name, first, unreadableResult, loginBetween, kept, counted, serverDown] : cases) {
        server.Set("Store/purchase", first);
        if (serverDown) server.Down();
        // The first answer's result is what its caller cannot read; the resend's is read.
        const auto answered = std::make_shared<int>(0);
        // The resend runs this same callback. The counter lets only the first success be failed,
        // so the resend can succeed; each case has a counter of its own.
        const HttpClient::Callback onFirst = [unreadableResult, answered](Ref<HttpClient::Handler> handle) {
            if (unreadableResult && handle->IsSucceed() && (*answered)++ == 0) HttpClient::FailUnreadable(handle);
        };
        const auto sent = HttpClient::DoRequest(onFirst, "Store", "purchase");
        Finish(sent);
        ASSERT_FALSE(sent->IsSucceed()) << name;
        if (serverDown) server.Up();
        if (loginBetween) login();
        Json paid = Json::Parse(Paid);
        // This asks whether the optional holds a value, not whether the value is true. With false
        // the reply says "kept":false, and only an unsaid case leaves the field out.
        if (kept) paid.Set("kept", *kept);
        server.Set("Store/purchase", {paid.ToString()});
        // Taken after the login, so the difference below counts only reads that the resend caused.
        const int readsBefore = *reads;
        const auto resent = HttpClient::DoRequestRetry(sent);
        Finish(resent);
        ASSERT_TRUE(resent->IsSucceed()) << name;
        EXPECT_EQ(resent->Response()->IsKept(), kept) << name;
        EXPECT_EQ(resent->Response()->Spms()[0].isCountedInBalances, counted) << name;
        EXPECT_EQ(*reads - readsBefore, counted ? 1 : 0) << name;
    }
    // The last case's reply is still set. The call below is first sent after this login, so its
    // action is not marked.
    login();
    const auto after = HttpClient::DoRequest(Note(), "Store", "purchase");
    Finish(after);
    EXPECT_FALSE(after->Response()->Spms()[0].isCountedInBalances);
    HttpClient::SetBalanceRead({});
    TakeLog("UNREADABLE");
}

// The game's check of a success runs once its pushed actions are out and before its callback: a reply that it refuses
// fails as one whose result cannot be read, with the balances read again, since the server has most likely carried it
// out; the others reach their callbacks.
TEST_F(Transport, ASuccessThatTheReplyCheckRefusesFailsAsUnreadable) {
    const auto heard = MakeRef<List<std::string>>();
    HttpClient::RegistSpm(SpmAction::ActionType::ItemTransaction, [heard](const Json&) { heard->Add("actions"); });
    // An empty text accepts the reply; any other text refuses it and ends up in the log line. The
    // purchase carries a result and is refused, while the list call is answered without one and
    // passes.
    HttpClient::SetReplyCheck([heard](const HttpClient::Response& reply) -> std::string {
        heard->Add("check");
        return reply.HasResult() ? "too much" : "";
    });
    HttpClient::SetBalanceRead([heard] { heard->Add("read"); });
    server.Set("Store/purchase", {R"({"status":100,"result":1,"spms":[{"action":1,"params":[]}]})"});
    const auto refused = HttpClient::DoRequest(Note(), "Store", "purchase");
    const auto fine = HttpClient::DoRequest(Note(), "Store", "list");
    Finish(fine);
    HttpClient::SetReplyCheck({});
    HttpClient::SetBalanceRead({});
    // The purchase gives "actions", "check" and "read"; the list call adds only the last "check".
    // One shared list is what makes the order of the different hooks visible.
    EXPECT_EQ(*heard, (List<std::string>{"actions", "check", "read", "check"}));
    EXPECT_EQ(refused->Status(), ApiCode::BAD_REQUEST);
    EXPECT_EQ(*handles, (List<Ref<HttpClient::Handler>>{refused, fine}));
    EXPECT_EQ(TakeLog("HTTP:RESULT:UNREADABLE:Store/purchase:too much"), 1);
}

TEST_F(Transport, TimersKeepTheDisposeTimeAtLeastTheWait) {
    const auto handle = HttpClient::DoRequestFake({}, "A", "b");
    // A negative time stands for the default of 20. A dispose time below the wait is raised to it,
    // so {10, 5} becomes 10 and 10, while {5, 60} stays as it is.
    const struct {
        float wait, dispose, expectedWait, expectedDispose;
    } cases[] = {{30, 30, 30, 30}, {-1, -1, 20, 20}, {10, 5, 10, 10}, {5, 60, 5, 60}};
    for (const auto& [wait, dispose, expectedWait, expectedDispose] : cases) {
        handle->SetTimer(wait, dispose);
        EXPECT_EQ(handle->WaitTime(), expectedWait);
        EXPECT_EQ(handle->DisposeTime(), expectedDispose);
    }
}

TEST_F(Transport, AFakeCallAnswersAtOnceWithoutSending) {
    const auto handle = HttpClient::DoRequestFake(Note(), "A", "b");
    // The callback has already run when DoRequestFake returns; no frame was needed. The steps
    // further down give a request sent by mistake time to reach the server.
    EXPECT_EQ(handles->Count(), 1);
    EXPECT_TRUE(handle->IsSucceed());
    EXPECT_EQ(handle->Status(), 1000);
    Step(3);
    EXPECT_TRUE(server.Calls().IsEmpty());
}

TEST_F(Transport, AFailureGoesToTheExceptionHandlersInsteadOfTheCallback) {
    server.Set("A/refused", {R"({"status":-302})"});
    const auto policy = MakeRef<List<Ref<HttpClient::Handler>>>();
    // With a handler registered, the refused call goes there and its own callback is not run. A
    // success still goes to its callback.
    HttpClient::RegistExceptionHandler([policy](Ref<HttpClient::Handler> handle) { policy->Add(handle); });
    const auto refused = HttpClient::DoRequest(Note(), "A", "refused");
    const auto fine = HttpClient::DoRequest(Note(), "A", "fine");
    Finish(fine);
    EXPECT_EQ(*policy, (List<Ref<HttpClient::Handler>>{refused}));
    EXPECT_EQ(*handles, (List<Ref<HttpClient::Handler>>{fine}));
}

TEST_F(Transport, TextFormsHidePasswordsAndTokens) {
    // The three secrets take different ways into the text: a parameter of the request, a field of
    // the result and a parameter of a pushed action. The nickname has to stay readable, so hiding
    // the whole result would fail too.
    server.Set("Account/login", {R"({"status":100,"result":{"nickname":"누보","accessToken":"tok-secret"},
                                     "spms":[{"action":0,"params":["spm-secret"]}]})"});
    const auto handle = Model::Service::Api::Http::Account::Login(Model::Domain::Type::AuthProviderType::Guest, "me",
                                                                  "pass-secret", 1, {}, {});
    Finish(handle);
    const std::string text = handle->ToString() + handle->Response()->Spms()[0].ToString();
    for (const char* secret : {"pass-secret", "tok-secret", "spm-secret"}) {
        EXPECT_FALSE(ContainsText(text, secret)) << text;
    }
    EXPECT_TRUE(ContainsText(text, "누보")) << text;
    EXPECT_TRUE(ContainsText(text, "Account/login")) << text;
}

}
}
