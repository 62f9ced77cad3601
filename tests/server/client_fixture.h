#pragma once

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/api/account_api.h"
#include "net/api/platform_api.h"
#include "net/api_spm.h"
#include "runtime/system/busy.h"
#include "runtime/time/clock.h"
#include "server/stand_in.h"
#include "tests/support/engine_test.h"

namespace Program::Server {

using namespace std::chrono_literals;
using namespace Model::Service::Api::Http;
using Core::Web::HttpHandler;
using Model::Domain::Type::AuthProviderType;
using Model::Domain::Type::ChannelType;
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
    Handle<Extension::Lumo3D::CoroutineTaskManager> taskHost =
        Engine::Node::Create("Tasks")->AddComponent<Extension::Lumo3D::CoroutineTaskManager>();
    const std::filesystem::path folder = TempFolder();
    StandIn server{{.dataFolder = folder / "data"}};
};

}
