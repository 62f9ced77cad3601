/*
 * Runs the account service against a loopback server, from making a guest login through signing
 * in, signing out and reading balances again. A test sets the server's reply for a call, starts
 * the account call, steps until its callback has answered and then checks the result together with
 * the state left in Account and UserItem. Create must come before Login, because Login is given no
 * credentials and relies on the saved ones. The services are static, so the fixture opens and
 * closes them around each test.
 */
#include "core/analytics/analyst.h"
#include "core/app/versions.h"
#include "platform/analytics/analytics_client.h"
#include "core/data/model.h"
#include "core/files/app_storage.h"
#include "foundation/time/time_extension.h"
#include "runtime/system/file.h"
#include "features/player/model/account.h"
#include "features/player/model/user_item.h"
#include "net/except_handler.h"
#include "tests/features/player/player_fixture.h"
#include "tests/net/net_fixture.h"

namespace Program::Model::Service::Content {
namespace {

using Core::Web::Loopback;
using Result = Account::HttpResult;
using Type = Domain::Type::AuthProviderType;

// Provider 0 is the guest type; the id is what a later login must send back.
constexpr const char* Created = R"({"status":100,"result":{"provider":0,"id":"guest-1","password":"secret"}})";
// Names no fashion coupons, rank tickets or rank ticket charge time. The tests use these gaps:
// absent balances read 0, and an absent time leaves the earlier one standing.
constexpr const char* SignedIn =
    R"({"status":100,"result":{"objectId":42,"nickname":"손님","cash":13,"gold":300,"ticket":5,"tutorial":1,)"
    R"("lastTicketCharge":1000,"lastFreePurchasedAt":0}})";

/// The account against a server whose answers each test sets.
class AccountTest : public Core::Web::NetTest {
protected:
    // The host is a member with its own initializer, so it exists before this body hands it over.
    // The handler and the event manager are opened ahead of the services.
    AccountTest() {
        Versions::Open();
        Core::ExceptHandler::SetHost(host);
        Core::ExceptHandler::Open();
        Core::GlobalEventManager::Open();
        Account::Open();
        UserItem::Open();
    }
    ~AccountTest() override {
        // Closing runs in the reverse order of opening: the content singletons go while the event
        // manager and the handler are still open, and the host is taken back last.
        Core::ContentsSingletonDisposer::Run();
        Core::GlobalEventManager::Close();
        Core::ExceptHandler::Close();
        Core::ExceptHandler::SetHost(nullptr);
        Versions::Close();
    }

    // Turns a callback into a return value by stepping until it has been called. Without an answer
    // the check fails and Unknown comes back, so a test that expects Unknown still fails through
    // the check.
    Result Answer(const std::function<void(Account::CallbackDelegate)>& start) {
        // Shared with the callback, so that an answer arriving after the wait has been given up
        // still has a list to write to.
        const auto answered = MakeRef<List<Result>>();
        start([answered](Result result) { answered->Add(result); });
        EXPECT_TRUE(StepUntil([&] { return !answered->IsEmpty(); }));
        return answered->IsEmpty() ? Result::Unknown : answered->Last();
    }

    /// A saved guest login, made by the server.
    void Create() {
        server.Set("Account/create", {.body = Created});
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_EQ(Answer([](auto done) { Account::CreateNewAccount("손님", done); }), Result::Success);
    }

    // The reply stays set on the server, so later logins get it too, until another takes its
    // place. The null credential makes Account use its saved login.
    Result Login(const std::string& reply) {
        server.Set("Account/login", {.body = reply});
        return Answer([](auto done) { Account::Login(nullptr, done); });
    }

    // Counts from the start of the test, so a check for one more call needs the count taken
    // beforehand.
    int CallsTo(const std::string& call) {
        return server.Calls().FindAll([&](const Loopback::Seen& seen) { return seen.call == call; }).Count();
    }

    Ref<PlayerHost> host = MakeRef<PlayerHost>();
};

// The refusals come first and the success last, so that each false for IsLoggedIn is seen before
// anyone has signed in. The banned case carries a user record as well, which must not outweigh the
// restriction.
TEST_F(AccountTest, ASignInNeedsThePlayersRecordAndNoRestriction) {
    Create();
    const struct {
        std::string reply;
        Result result;
        bool loggedIn;
    } cases[] = {
        // A success that names nobody signs nobody in.
        {R"({"status":100})", Result::Unknown, false},
        {R"({"status":100,"spms":[{"action":0,"params":["token"]},{"action":3,"params":[{"endAt":1}]}],)"
         R"("result":{"objectId":42,"tutorial":0}})",
         Result::BannedUser, false},
        {R"({"status":-300})", Result::NotExistsUser, false},
        {SignedIn, Result::Success, true},
    };
    for (const auto& [reply, result, loggedIn] : cases) {
        EXPECT_EQ(Login(reply), result) << reply;
        EXPECT_EQ(Account::IsLoggedIn(), loggedIn) << reply;
    }
    // Only the bare status 100 is logged this way; the ban and the -300 have results of their own.
    EXPECT_EQ(TakeLog("ACCOUNT:LOGIN_WITHOUT_USER"), 1);
    // The login announces the five balances once all are in, cash first.
    using Core::GlobalEvents::CurrencyType;
    // The handlers stay registered after the test body has ended, so each holds a share of the
    // list. They are registered gold first, so the cash-first order below can come only from the
    // announcements.
    const auto heard = MakeRef<List<std::pair<CurrencyType, int32_t>>>();
    for (const CurrencyType type : {CurrencyType::SetRealGold, CurrencyType::SetRealCash, CurrencyType::SetRealFashionCoupon,
                                    CurrencyType::SetRealTicket, CurrencyType::SetRealRankTicket}) {
        Core::GlobalEventManager::Regist(Core::GlobalEvents::Category::UpdateCurrency, type,
                                         [heard, type](const Core::EventValues& values) {
                                             heard->Add({type, values[0].As<int32_t>()});
                                         });
    }
    ASSERT_EQ(Login(SignedIn), Result::Success);
    EXPECT_EQ(*heard, (List<std::pair<CurrencyType, int32_t>>{{CurrencyType::SetRealCash, 13},
                                                              {CurrencyType::SetRealGold, 300},
                                                              {CurrencyType::SetRealFashionCoupon, 0},
                                                              {CurrencyType::SetRealTicket, 5},
                                                              {CurrencyType::SetRealRankTicket, 0}}));
    // What waits for the server's moments falls a second after them; a missing moment keeps the old value.
    using ::Extension::TimeExtension::MsToDateTime;
    // The reply's 1000 ms become second 2, and the free purchase at 0 ms opens again after 24
    // hours and 1 second.
    EXPECT_EQ(Account::LastTicketCharge(), MsToDateTime(1000).AddSeconds(1));
    EXPECT_EQ(Account::NextFreePurchasableAt(), MsToDateTime(0).AddHours(24).AddSeconds(1));
    // Read before another login whose reply has no rank charge time, to show that the login leaves
    // it alone.
    const DateTime rankCharge = Account::LastRankTicketCharge();
    ASSERT_EQ(Login(SignedIn), Result::Success);
    EXPECT_EQ(Account::LastRankTicketCharge(), rankCharge);
    EXPECT_EQ(UserItem::MyUserId(), 42);
    EXPECT_EQ(Account::Cash(), 13);
    EXPECT_EQ(Account::Gold(), 300);
    EXPECT_TRUE(host->dialogs.IsEmpty());
}

// Creating the account sends no event by itself: user_create comes with the first login, ahead of
// user_login, and the second login sends user_login alone.
TEST_F(AccountTest, OnlyTheFirstLoginOfANewAccountReportsANewPlayer) {
    struct Recording : Platform::AnalyticsClient {
        void CustomEvent(const std::string& name, const Json&) override { names.Add(name); }
        void Transaction(const std::string&, double, const std::string&) override {}
        void TrackAttribution(const Platform::AttributionEvent&) override {}
        List<std::string> names;
    };
    const auto recording = MakeRef<Recording>();
    Implement::Analyst::SetWiring({.client = recording});
    Create();
    ASSERT_EQ(Login(SignedIn), Result::Success);
    EXPECT_EQ(recording->names, (List<std::string>{"user_create", "user_login"}));
    recording->names.Clear();
    ASSERT_EQ(Login(SignedIn), Result::Success);
    EXPECT_EQ(recording->names, (List<std::string>{"user_login"}));
    // The wiring is static, so it is emptied again lest later tests report to this recording.
    Implement::Analyst::SetWiring({});
}

// The order matters: with no saved login, logging in and all that needs a signed-in player are
// refused, and added credentials are not kept. Only after that does Create save a login, which in
// turn bars a second creation.
TEST_F(AccountTest, WhatCannotBeDoneNowIsAnsweredWithoutACall) {
    EXPECT_EQ(Answer([](auto done) { Account::Login(nullptr, done); }), Result::DoNotHaveAuth);
    EXPECT_EQ(Answer([](auto done) { Account::PutCredential(Type::Facebook, "f", "k", "", done); }),
              Result::MustLoginFirst);
    EXPECT_EQ(Answer([](auto done) { Account::ChangeNickname("새이름", done); }), Result::MustLoginFirst);
    EXPECT_EQ(Answer([](auto done) { Account::SetComment("안녕", done); }), Result::MustLoginFirst);
    Account::AddAuthData(Type::Facebook, "f", "k", "");
    EXPECT_FALSE(Account::HasAuth());
    // An empty record shows that the refusals above were decided locally.
    EXPECT_TRUE(server.Calls().IsEmpty());

    Create();
    EXPECT_EQ(Answer([](auto done) { Account::CreateNewAccount("또손님", done); }), Result::HasAuth);
    EXPECT_EQ(CallsTo("Account/create"), 1);
}

// Logging out drops the session and the balances but keeps the credentials. Of the two saved here,
// guest and portal, the next login must send the guest one, since it was saved first.
TEST_F(AccountTest, TheFirstSavedLoginSignsInAgainAfterALogout) {
    Create();
    ASSERT_EQ(Login(SignedIn), Result::Success);
    Account::AddAuthData(Type::Portal, "portal-7", "key", "포털친구");
    EXPECT_EQ(Account::GetSNSAuth()->userId, "portal-7");
    EXPECT_EQ(Answer([](auto done) { Account::Logout(done); }), Result::Success);
    EXPECT_FALSE(Account::IsLoggedIn());
    EXPECT_EQ(Account::Cash(), 0);
    EXPECT_TRUE(Account::HasAuth());

    ASSERT_EQ(Login(SignedIn), Result::Success);
    // The login's body is an array with the provider first and the user id second.
    const Json sent = Json::Parse(server.Calls().Last().body);
    EXPECT_EQ(sent[0].As<int32_t>(), static_cast<int32_t>(Type::Guest));
    EXPECT_EQ(sent[1].As<std::string>(), "guest-1");

    // The saved logins outlive a restart.
    Account::Close();
    // Reopening makes Account read the logins from storage instead of memory.
    Account::Open();
    EXPECT_EQ(Account::GetAuth()->authProvider, Type::Guest);
    EXPECT_EQ(Account::GetAuth(Type::Portal)->userId, "portal-7");
}

// Unlike a logout, this removes the credentials too, and with them the display name that came from
// the portal login. The reopening at the end shows that the saved copy is gone as well.
TEST_F(AccountTest, ClearingTheLoginsForgetsWhatTheySaidOfTheirUser) {
    Create();
    ASSERT_EQ(Login(SignedIn), Result::Success);
    Account::AddAuthData(Type::Portal, "portal-7", "key", "포털친구");
    EXPECT_EQ(Account::GetUserInfo(), "포털친구");
    Account::ClearAuth();
    EXPECT_FALSE(Account::IsLoggedIn());
    EXPECT_FALSE(Account::HasAuth());
    EXPECT_EQ(Account::GetUserInfo(), "");

    Account::Close();
    Account::Open();
    EXPECT_FALSE(Account::HasAuth());
}

TEST_F(AccountTest, ARefusalThatTheAccountHandlesBecomesItsResult) {
    // The last two codes have no result of their own and must fall to Unknown.
    const std::pair<int32_t, Result> cases[] = {
        {ApiCode::CONTAINS_BAD_WORD, Result::ContainsBadWord},
        {ApiCode::NOT_EXISTS_USER, Result::NotExistsUser},
        {ApiCode::DUPLICATE_NICKNAME, Result::DuplicateNickname},
        {ApiCode::NOT_ENOUGH_CASH, Result::NotEnoughCash},
        {ApiCode::ILLEGAL_COMMENT_LENGTH_POLICY, Result::IllegalCommentLengthPolicy},
        {ApiCode::ALREADY_REG_AUTHENTICATION_CREDENTIAL, Result::AlreadyRegAuthenticationCredential},
        {-405, Result::Unknown},
        {-312, Result::Unknown},
    };
    for (const auto& [status, result] : cases) EXPECT_EQ(Account::ToHttpResult(status), result) << status;

    Create();
    ASSERT_EQ(Login(SignedIn), Result::Success);
    server.Set("Account/changeNickname", {.body = R"({"status":-303})"});
    EXPECT_EQ(Answer([](auto done) { Account::ChangeNickname("있는이름", done); }), Result::DuplicateNickname);
    // The refused name must not have reached the local copy of the player.
    EXPECT_EQ(UserItem::GetMyData()->NickName(), "손님");
}

// A refused refresh ends the session even though the login before it succeeded: the player is
// signed out and the gold falls from 300 to 0.
TEST_F(AccountTest, AFailedTokenRefreshSignsOut) {
    Create();
    ASSERT_EQ(Login(SignedIn), Result::Success);
    Core::ExceptHandler::SetEnabled(false);
    server.Set("Platform/updateAccessToken", {.body = R"({"status":-202})"});
    EXPECT_EQ(Answer([](auto done) { Account::UpdateAccessToken(done); }), Result::Unknown);
    EXPECT_FALSE(Account::IsLoggedIn());
    EXPECT_EQ(Account::Gold(), 0);
}

// A fraction where a whole number belongs makes the login's reply unreadable: a settled player's tutorial mask of
// 134217727.5 must not sign her in as one who has cleared only the lesson of bit 27.
TEST_F(AccountTest, ALoginWithAFractionForAWholeNumberSignsNobodyIn) {
    // 134217727 is 2^27 - 1, the bits 0 to 26 all set. Rounded up it would be 2^27, where bit 27
    // stands alone, so the whole reply is refused instead of the one number being rounded.
    Create();
    Core::ExceptHandler::SetEnabled(false);
    EXPECT_EQ(Login(R"({"status":100,"result":{"objectId":42,"nickname":"손님","tutorial":134217727.5}})"),
              Result::Unknown);
    EXPECT_FALSE(Account::IsLoggedIn());
    EXPECT_EQ(Account::TutorialStatus(), 0);
    TakeLog("UNREADABLE");
}

// A resend after a login, from a server that does not say whether it had carried the call out before: it moves no
// balance, and the balances are read again with the saved login, here with the gold that the call left.
TEST_F(AccountTest, AResendThatTheServerDoesNotPlaceReadsTheBalancesAgain) {
    Create();
    ASSERT_EQ(Login(SignedIn), Result::Success);
    Core::ExceptHandler::SetEnabled(false);
    // The JSON breaks off in the middle, so the client cannot tell what the purchase did and there
    // is something to resend.
    server.Set("Store/purchase", {.body = R"({"status":100,"spm)"});
    const Ref<HttpClient::Handler> sent = HttpClient::DoRequest({}, "Store", "purchase");
    ASSERT_TRUE(StepUntil([&] { return sent->IsDone(); }));
    ASSERT_EQ(Login(SignedIn), Result::Success);
    std::string spent = SignedIn;
    // The ten characters replaced are the whole of "gold":300, so the other balances stay the
    // same.
    spent.replace(spent.find(R"("gold":300)"), 10, R"("gold":250)");
    server.Set("Account/login", {.body = spent});
    // The resend's answer reports 50 gold spent, which the new login reply already includes.
    // Counting both would leave 200 instead of 250.
    server.Set("Store/purchase",
               {.body = R"({"status":100,"spms":[{"action":1,"params":[{"tag":9,"itemId":1,"quantity":-50}]}]})"});
    const int logins = CallsTo("Account/login");
    const Ref<HttpClient::Handler> resent = HttpClient::DoRequestRetry(sent);
    // The server sees the extra login before the client has taken in its reply, so the wait also
    // asks that no request is still at work.
    ASSERT_TRUE(StepUntil([&] { return CallsTo("Account/login") == logins + 1 && !HttpClient::Work(); }));
    EXPECT_TRUE(resent->IsSucceed());
    // Marks the change as already contained in the balances, so that whoever handles it later does
    // not subtract it again.
    EXPECT_TRUE(resent->Response()->Spms()[0].isCountedInBalances);
    EXPECT_EQ(Account::Gold(), 250);
    TakeLog("UNREADABLE");

    // Signed out, there is nothing to read.
    Account::Logout({});
    Account::ReadBalances();
    EXPECT_FALSE(HttpClient::Work());
}

// A negative filter state is stored as 0. Saving 5, setting 1 and loading gives 5 again, so only
// Save reaches the file.
TEST_F(AccountTest, TheCacheIsThePlayersOwn) {
    Create();
    ASSERT_EQ(Login(SignedIn), Result::Success);
    Account::Cache().SetInventoryFilterState(-3);
    EXPECT_EQ(Account::Cache().InventoryFilterState(), 0);
    Account::Cache().SetInventoryFilterState(5);
    Account::Cache().Save();
    Account::Cache().SetInventoryFilterState(1);
    Account::Cache().Load();
    EXPECT_EQ(Account::Cache().InventoryFilterState(), 5);

    const std::string path = Core::AppStorage::FolderDocument().GetFilename("data/alc.json");
    // Each file is wrong in one field only, the first in the user id and the second in the name.
    // Loading either must leave the 5 in place and not take the 9.
    for (const char* other : {R"({"name":"AccountCache","myUserId":43,"ifs":9})", R"({"name":"RankCache","myUserId":42,"ifs":9})"}) {
        File::WriteAtomic(path, other);
        Account::Cache().Load();
        EXPECT_EQ(Account::Cache().InventoryFilterState(), 5) << other;
    }
}

}
}
