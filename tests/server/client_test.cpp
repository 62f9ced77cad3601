#include <gmock/gmock.h>

#include "tests/server/client_fixture.h"
#include "tests/server/wire_client.h"

namespace Program::Server {
namespace {

using State = HttpHandler::State;

TEST_F(ClientTest, AnAccountIsCreatedSignedInAndEdited) {
    const Ref<AuthenticationEntity> login = Created("새싹");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->provider, AuthProviderType::Guest);
    EXPECT_EQ(HttpClient::AccessToken(), "");

    const auto signedIn = SignIn(login);
    EXPECT_EQ(signedIn->status, ApiCode::SUCCESS);
    const Ref<SelfUserEntity> self = signedIn->value;
    ASSERT_TRUE(self);
    EXPECT_EQ(self->nickname, "새싹");
    EXPECT_EQ(self->gold, 1000);
    ASSERT_TRUE(self->lastTicketCharge);
    EXPECT_NEAR(*self->lastTicketCharge, server.Clock().NowMs(), 1000);
    EXPECT_EQ(self->lastTrophyReward, std::nullopt);
    // The token comes as a pushed action, which the client's listener takes.
    EXPECT_THAT(HttpClient::AccessToken(), testing::SizeIs(48));

    const auto greeted = MakeRef<Reply<>>();
    Account::SetComment("안녕하세요", greeted->Plain());
    EXPECT_EQ(Await(greeted)->status, ApiCode::SUCCESS);
    const auto profile = MakeRef<Reply<Ref<Entity::UserDetailEntity>>>();
    Account::GetUserDetail(self->objectId, profile->Typed());
    const Ref<Entity::UserDetailEntity> detail = Await(profile)->value;
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->comment, "안녕하세요");
    EXPECT_EQ(detail->user->nickname, "새싹");
}

TEST_F(ClientTest, ATokenIsRenewed) {
    // The reply is not kept: SignIn has waited for it, and what matters here is the token that the
    // login left in HttpClient.
    SignIn(Created("갱신"));
    const std::string before = HttpClient::AccessToken();
    const auto renewed = MakeRef<Reply<>>();
    Platform::updateAccessToken(renewed->Plain());
    EXPECT_EQ(Await(renewed)->status, ApiCode::SUCCESS);
    EXPECT_THAT(HttpClient::AccessToken(), testing::AllOf(testing::SizeIs(48), testing::Ne(before)));

    const auto step = MakeRef<Reply<>>();
    Account::SetTutorialStep(Model::Domain::Type::TutorialCode::IN_GAME_1, step->Plain());
    EXPECT_EQ(Await(step)->status, ApiCode::SUCCESS);
    // The client already holds the renewed token, so the old one goes out through a separate wire
    // client, which is given its token by hand.
    EXPECT_EQ(WireClient(server.Address()).Call("Account/setTutorialStep", Json::Array({2}), before)["status"],
              Json(ApiCode::INVALID_ACCESS_TOKEN));
}

TEST_F(ClientTest, ACallTooOldToWaitForIsSentAnew) {
    server.Faults().Drop("Platform/getTimestamp", 1);
    const auto replies = MakeRef<Replies>();
    // The 35 virtual seconds allowed below outlast the 30 given here, so the dropped call ends in
    // its timeout status within the wait.
    const Ref<HttpHandler> handle = AskTime(replies)->SetTimer(30, 30);
    ASSERT_TRUE(RepliesCome(replies, 1, 35));
    EXPECT_EQ(replies->statuses[0], HttpClient::ERROR_TIMEOUT_AND_DISPOSE);

    EXPECT_NE(HttpClient::DoRequestRetry(handle), handle);
    ASSERT_TRUE(RepliesCome(replies, 2));
    EXPECT_EQ(replies->statuses[1], ApiCode::SUCCESS);
    // The dropped call was not carried out, so the count is 1 although two were sent.
    EXPECT_EQ(server.CarriedOut("Platform/getTimestamp"), 1);
}

TEST_F(ClientTest, AServerThatIsDownIsAnHttpFailureUntilItIsUp) {
    server.Down();
    const auto replies = MakeRef<Replies>();
    const Ref<HttpHandler> handle = AskTime(replies);
    ASSERT_TRUE(RepliesCome(replies, 1));
    EXPECT_EQ(handle->GetState(), State::FailedHttp);
    EXPECT_EQ(replies->statuses[0], HttpClient::ERROR_HTTP);
    EXPECT_NE(handle->HttpError(), "");

    server.Up();
    HttpClient::DoRequestRetry(handle);
    ASSERT_TRUE(RepliesCome(replies, 2));
    EXPECT_EQ(replies->statuses[1], ApiCode::SUCCESS);
}

}
}
