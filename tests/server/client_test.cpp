#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/api/account_api.h"
#include "net/api/platform_api.h"
#include "net/api_spm.h"
#include "runtime/system/busy.h"
#include "runtime/time/clock.h"
#include "server/stand_in.h"
#include "tests/server/wire_client.h"
#include "tests/support/engine_test.h"
#include "tests/support/process.h"

namespace Program::Server {
namespace {

using namespace std::chrono_literals;
using namespace Model::Service::Api::Http;
using Core::Web::HttpHandler;
using Model::Domain::Type::AuthProviderType;
using Model::Domain::Type::ChannelType;
using State = HttpHandler::State;
using Entity::AuthenticationEntity;
using Entity::SelfUserEntity;

/// The statuses that a call's callback has been given, in their order.
struct Replies : Object {
    List<int32_t> statuses;
};

/// What a call's callback was given. It holds no handle, which would hold the callback in turn.
template <class T = bool>
struct Reply : Object {
    std::optional<int32_t> status;
    T value{};

    Delegate<void(Ref<HttpHandler>, T)> Typed() {
        return [self = Ref(this)](Ref<HttpHandler> handle, T given) {
            self->status = handle->Status();
            self->value = std::move(given);
        };
    }
    HttpClient::Callback Plain() {
        return [self = Ref(this)](Ref<HttpHandler> handle) { self->status = handle->Status(); };
    }
};

/// The game's transport and table of calls against the real stand-in, on a virtual clock that, as in a journey, stands
/// still while a request to the stand-in is being answered.
class ClientTest : public EngineTest {
protected:
    ClientTest() {
        HttpClient::Open();
        Core::ApiSpm::Open();
        HttpClient::SetApiAddress(server.ApiAddress());
    }

    ~ClientTest() override {
        Core::ApiSpm::Close();
        HttpClient::Close();
        server.Down();
        Clock::SetSource(nullptr);
    }

    void Frame() {
        ASSERT_TRUE(Busy::WaitUntilIdle(10s));
        clock->Advance(TimeSpan(TimeSpan::TicksPerSecond / 60));
        Engine::World::Step(FrameSeconds, false);
    }

    /// Runs frames until `isDone` holds, for at most that much virtual time.
    bool FramesUntil(const std::function<bool()>& isDone, float seconds = 5) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (isDone()) return true;
            Frame();
        }
        return isDone();
    }

    template <class T>
    const Ref<Reply<T>>& Await(const Ref<Reply<T>>& reply) {
        EXPECT_TRUE(FramesUntil([&] { return reply->status.has_value(); }));
        return reply;
    }

    /// A new account's login.
    Ref<AuthenticationEntity> Created(const std::string& nickname) {
        const auto created = MakeRef<Reply<Ref<AuthenticationEntity>>>();
        Account::Create(nickname, created->Typed());
        return Await(created)->value;
    }

    Ref<Reply<Ref<SelfUserEntity>>> SignIn(const Ref<AuthenticationEntity>& login) {
        const auto signedIn = MakeRef<Reply<Ref<SelfUserEntity>>>();
        Account::Login(login->provider, login->id, login->password, 0, ChannelType::GooglePlay, signedIn->Typed());
        return Await(signedIn);
    }

    /// Sends the time call, whose callback notes its statuses.
    Ref<HttpHandler> AskTime(const Ref<Replies>& replies) {
        return Platform::getTimestamp([replies](Ref<HttpHandler> handle, int64_t) {
            replies->statuses.Add(handle->Status());
        });
    }

    bool RepliesCome(const Ref<Replies>& replies, int count, float seconds = 5) {
        return FramesUntil([&] { return replies->statuses.Count() >= count; }, seconds);
    }

    std::shared_ptr<VirtualClock> clock = VirtualClock::Install();
    Handle<Extension::Lumo3D::CoroutineTaskManager> host =
        Engine::Node::Create("Tasks")->AddComponent<Extension::Lumo3D::CoroutineTaskManager>();
    const std::filesystem::path folder = TempFolder();
    StandIn server{{.dataFolder = folder / "data"}};
};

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
    SignIn(Created("갱신"));
    const std::string before = HttpClient::AccessToken();
    const auto renewed = MakeRef<Reply<>>();
    Platform::updateAccessToken(renewed->Plain());
    EXPECT_EQ(Await(renewed)->status, ApiCode::SUCCESS);
    EXPECT_THAT(HttpClient::AccessToken(), testing::AllOf(testing::SizeIs(48), testing::Ne(before)));

    const auto step = MakeRef<Reply<>>();
    Account::SetTutorialStep(Model::Domain::Type::TutorialCode::IN_GAME_1, step->Plain());
    EXPECT_EQ(Await(step)->status, ApiCode::SUCCESS);
    EXPECT_EQ(WireClient(server.Address()).Call("Account/setTutorialStep", Json::Array({2}), before)["status"],
              Json(ApiCode::INVALID_ACCESS_TOKEN));
}

TEST_F(ClientTest, ACallThatTimesOutIsRetriedOnItsOwnRequest) {
    server.Faults().Delay("Platform/getTimestamp", TimeSpan::FromSeconds(25), 1);
    const auto replies = MakeRef<Replies>();
    const Ref<HttpHandler> handle = AskTime(replies);
    const double start = Clock::ElapsedSeconds();
    ASSERT_TRUE(RepliesCome(replies, 1, 30));
    EXPECT_EQ(handle->GetState(), State::FailedTimeout);
    EXPECT_EQ(replies->statuses[0], HttpClient::ERROR_TIMEOUT);
    EXPECT_NEAR(Clock::ElapsedSeconds() - start, 20, 0.1);

    // Within its dispose time the retry waits for the same request, which the stand-in carries out once.
    EXPECT_EQ(HttpClient::DoRequestRetry(handle), handle);
    ASSERT_TRUE(FramesUntil([&] { return Clock::ElapsedSeconds() - start > 25; }, 10));
    // The late answer is no longer counted as busy, so it may take some real time to arrive.
    ASSERT_TRUE(Eventually([&] { return handle->IsDoneWWW(); }));
    ASSERT_TRUE(RepliesCome(replies, 2));
    EXPECT_EQ(replies->statuses[1], ApiCode::SUCCESS);
    EXPECT_EQ(server.CarriedOut("Platform/getTimestamp"), 1);
}

TEST_F(ClientTest, ACallTooOldToWaitForIsSentAnew) {
    server.Faults().Drop("Platform/getTimestamp", 1);
    const auto replies = MakeRef<Replies>();
    const Ref<HttpHandler> handle = AskTime(replies)->SetTimer(30, 30);
    ASSERT_TRUE(RepliesCome(replies, 1, 35));
    EXPECT_EQ(replies->statuses[0], HttpClient::ERROR_TIMEOUT_AND_DISPOSE);

    EXPECT_NE(HttpClient::DoRequestRetry(handle), handle);
    ASSERT_TRUE(RepliesCome(replies, 2));
    EXPECT_EQ(replies->statuses[1], ApiCode::SUCCESS);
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

TEST_F(ClientTest, ABusyServerAnswersTheResendThatFollows) {
    server.Faults().Refuse("Platform/getTimestamp", ApiCode::SERVER_BUSY_RETRY_LATER, 3);
    const auto replies = MakeRef<Replies>();
    Ref<HttpHandler> handle = AskTime(replies);
    for (int attempt = 1; attempt <= 4; ++attempt) {
        ASSERT_TRUE(RepliesCome(replies, attempt));
        if (attempt < 4) handle = HttpClient::DoRequestRetry(handle);
    }
    EXPECT_THAT(replies->statuses, testing::ElementsAre(-102, -102, -102, 100));
    EXPECT_EQ(server.CarriedOut("Platform/getTimestamp"), 1);
}

TEST_F(ClientTest, AnExpiredTokenIsMendedBySigningInAgain) {
    const Ref<AuthenticationEntity> login = Created("재접속");
    SignIn(login);
    const std::string stale = HttpClient::AccessToken();
    server.Clock().Advance(TimeSpan::FromDays(1));

    const auto replies = MakeRef<Replies>();
    Ref<HttpHandler> handle = Account::ChangeNickname("재접속2", [replies](Ref<HttpHandler> failed) {
        replies->statuses.Add(failed->Status());
    });
    ASSERT_TRUE(RepliesCome(replies, 1));
    EXPECT_EQ(replies->statuses[0], ApiCode::ACCESS_TOKEN_EXPIRED);

    // The new login goes out with the stale token in its header.
    EXPECT_EQ(SignIn(login)->status, ApiCode::SUCCESS);
    EXPECT_NE(HttpClient::AccessToken(), stale);
    HttpClient::DoRequestRetry(handle);
    ASSERT_TRUE(RepliesCome(replies, 2));
    EXPECT_EQ(replies->statuses[1], ApiCode::SUCCESS);
}

}
}
