#include <gmock/gmock.h>

#include "net/except_handler.h"
#include "tests/server/client_fixture.h"
#include "tests/server/wire_client.h"
#include "tests/support/process.h"

namespace Program::Server {
namespace {

using Core::ExceptDialog;
using Core::ExceptHandler;
using Result = ExceptDialog::Result;

/// The game's side of the error policy, as far as these tests need it: dialogs wait for the test to answer them, and a
/// new login signs in with the account's login, as the account service does with its saved one.
class PolicyHost : public Core::IExceptHost {
public:
    void ShowDialog(const ExceptDialog& dialog) override { dialogs.Add(dialog); }
    void ShowIndicator(float) override {}
    void HideIndicator() override {}
    bool IsLoggedIn() override { return true; }
    void Relogin(AccountCallback callback) override {
        ++relogins;
        Account::Login(login->provider, login->id, login->password, 0, ChannelType::GooglePlay,
                       [callback](Ref<HttpHandler> handle, Ref<SelfUserEntity> self) {
                           const bool signedIn = handle->IsSucceed() && self;
                           callback({signedIn ? AccountResult::Kind::Success : AccountResult::Kind::Failed,
                                     signedIn ? "Success" : "Unknown"});
                       });
    }
    void UpdateAccessToken(AccountCallback callback) override { callback({AccountResult::Kind::Failed, "Unknown"}); }
    void CheckAssetUpdate(Delegate<void(AssetCheck)> callback) override { callback(AssetCheck::UpToDate); }
    void OpenUrl(const std::string&) override {}
    void Reset() override { ++resets; }
    void Quit() override {}

    /// Presses a button of the dialog on top, which closes it.
    void Press(Result result) { dialogs.RemoveAt(dialogs.Count() - 1).onResult.CallIfSet(result); }

    List<ExceptDialog> dialogs;
    Ref<AuthenticationEntity> login;
    int relogins = 0;
    int resets = 0;
};

/// The client's error policy against the real stand-in.
class PolicyTest : public ClientTest {
protected:
    PolicyTest() {
        ExceptHandler::SetHost(host);
        ExceptHandler::Open();
    }
    ~PolicyTest() override {
        ExceptHandler::Close();
        ExceptHandler::SetHost(nullptr);
        host->dialogs.Clear();
    }

    bool DialogComes(float seconds) {
        return FramesUntil([&] { return !host->dialogs.IsEmpty(); }, seconds);
    }

    Ref<PolicyHost> host = MakeRef<PolicyHost>();
};

TEST_F(PolicyTest, ACallThatTimesOutIsResentWhenThePlayerSaysSo) {
    server.Faults().Delay("Platform/getTimestamp", TimeSpan::FromSeconds(25), 1);
    const auto replies = MakeRef<Replies>();
    const Ref<HttpHandler> handle = AskTime(replies);
    const double start = Clock::ElapsedSeconds();
    ASSERT_TRUE(DialogComes(25));
    EXPECT_NEAR(Clock::ElapsedSeconds() - start, 20, 0.1);
    EXPECT_EQ(host->dialogs.Last().title, "통신이 원활하지 않아요. (-10001)");
    EXPECT_TRUE(replies->statuses.IsEmpty());

    // Within its dispose time the resend waits for the same request, which the stand-in carries out once.
    host->Press(Result::Yes);
    ASSERT_TRUE(FramesUntil([&] { return Clock::ElapsedSeconds() - start > 25; }, 10));
    // The late answer is no longer counted as busy, so it may take some real time to arrive.
    ASSERT_TRUE(Eventually([&] { return handle->IsDoneWWW(); }));
    ASSERT_TRUE(RepliesCome(replies, 1));
    EXPECT_THAT(replies->statuses, testing::ElementsAre(ApiCode::SUCCESS));
    EXPECT_EQ(server.CarriedOut("Platform/getTimestamp"), 1);
    EXPECT_TRUE(host->dialogs.IsEmpty());
}

TEST_F(PolicyTest, ABusyServerIsAskedThreeTimesOnItsOwnAndThenThePlayerIs) {
    server.Faults().Refuse("Platform/getTimestamp", ApiCode::SERVER_BUSY_RETRY_LATER, 4);
    const auto replies = MakeRef<Replies>();
    AskTime(replies);
    const double start = Clock::ElapsedSeconds();
    ASSERT_TRUE(DialogComes(10));
    EXPECT_NEAR(Clock::ElapsedSeconds() - start, 4, 0.2);
    EXPECT_EQ(host->dialogs.Last().title, "통신이 원활하지 않아요. (-102)");

    host->Press(Result::Yes);
    ASSERT_TRUE(RepliesCome(replies, 1, 2));
    EXPECT_THAT(replies->statuses, testing::ElementsAre(ApiCode::SUCCESS));
    EXPECT_EQ(server.CarriedOut("Platform/getTimestamp"), 1);
    EXPECT_TRUE(host->dialogs.IsEmpty());
}

TEST_F(PolicyTest, AServerThatComesBackIsReachedByTheNextAutomaticResend) {
    server.Down();
    const auto replies = MakeRef<Replies>();
    AskTime(replies);
    ASSERT_FALSE(RepliesCome(replies, 1, 1.5));
    server.Up();
    ASSERT_TRUE(RepliesCome(replies, 1, 2));
    EXPECT_THAT(replies->statuses, testing::ElementsAre(ApiCode::SUCCESS));
    EXPECT_TRUE(host->dialogs.IsEmpty());
}

TEST_F(PolicyTest, AnExpiredTokenIsMendedBySigningInAgain) {
    host->login = Created("재접속");
    SignIn(host->login);
    server.Clock().Advance(TimeSpan::FromDays(1));

    const auto renamed = MakeRef<Reply<>>();
    Account::ChangeNickname("새이름", renamed->Plain());
    EXPECT_EQ(Await(renamed)->status, ApiCode::SUCCESS);
    EXPECT_EQ(host->relogins, 1);
    EXPECT_TRUE(host->dialogs.IsEmpty());
    EXPECT_EQ(SignIn(host->login)->value->nickname, "새이름");
}

TEST_F(PolicyTest, ALoginOnAnotherDeviceEndsThisOne) {
    host->login = Created("두대");
    SignIn(host->login);
    WireClient(server.Address())
        .Call("Account/login", Json::Array({0, host->login->id, host->login->password, 1, 1}));

    const auto greeted = MakeRef<Reply<>>();
    Account::SetComment("안녕", greeted->Plain());
    ASSERT_TRUE(DialogComes(2));
    EXPECT_EQ(host->dialogs.Last().message, "다른 디바이스에서 접속이 감지되었습니다.");
    EXPECT_EQ(host->dialogs.Last().style, ExceptDialog::Style::Ok);
    host->Press(Result::Yes);
    EXPECT_EQ(host->resets, 1);
    EXPECT_EQ(greeted->status, std::nullopt);
}

}
}
