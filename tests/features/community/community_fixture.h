#pragma once

#include "content/domain/code/config_code.h"
#include "features/community/model/chat/chat_bridge.h"
#include "features/community/model/chat/chat_manager.h"
#include "features/community/model/community_act_history.h"
#include "features/community/model/community_service.h"
#include "features/community/model/community_statistics.h"
#include "features/dressroom/model/club_membership.h"
#include "platform/chat/stand_in_chat_client.h"
#include "tests/features/player/player_fixture.h"
#include "tests/server/wire_client.h"

namespace Program::Model::Service::Content {

using Community::Chat::ChatManager;
using Community::Chat::ChatMessage;
using Bridge = Community::Chat::ChatBridge::ChatBridgeHelper;
using Grade = CommunityItem::Grade;
using Result = CommunityItem::Result;
using Domain::Type::CommunityChatType;
using Domain::Type::CommunityOpenType;
using Domain::Type::CommunityTendencyType;
namespace ChatApi = Platform::Chat;

// For sends whose outcome a test does not look at. It is inline because several test files include
// this header.
inline void Ignore(const Platform::Chat::Message&, const Platform::Chat::Error&) {}

/// The sample's sheets with the club limits that both sides read.
inline SampleSheets ClubSheets() {
    namespace ConfigCode = Domain::Code::ConfigCode;
    SampleSheets sheets = SampleSheets::Make();
    for (const auto& [code, value] :
         std::initializer_list<std::pair<int64_t, int32_t>>{{ConfigCode::COMMUNITY_MAX_MEMBER_COUNT, 30},
                                                            {ConfigCode::COMMUNITY_SEARCH_LIST_SIZE, 20},
                                                            {ConfigCode::COMMUNITY_CREATE_GOLD_PRICE, 1000}}) {
        const auto row = MakeRef<GameConfigData>();
        row->code = code;
        row->integerValue = value;
        sheets.config.Add(row);
    }
    return sheets;
}

/// Another player of the same stand-in, who plays over the bare wire and its own chat client.
struct Peer {
    int64_t id = 0;
    std::string token;
    Ref<ChatApi::StandInChatClient> chat;
    // Null until PeerEnters has finished.
    Ref<ChatApi::GroupChannel> channel;
    // Grows while Until pumps the peer's chat, so a test has to wait for a message here and not
    // read it straight after a send.
    List<ChatApi::Message> heard;
};

/// The club model and its chat against the real stand-in: the player through the game's services, and a peer.
class CommunityStandInTest : public PlayerTest {
protected:
    CommunityStandInTest() : CommunityStandInTest(&ClubSheets) {}
    /// With sheets of a test's own, which start from ClubSheets.
    explicit CommunityStandInTest(const std::function<SampleSheets()>& make) : PlayerTest(make) {
        // The bridge gets its client before the club services open. The lambda holds its own copy
        // of the address.
        Bridge::SetClient(MakeRef<ChatApi::StandInChatClient>([address = server.Address()] { return address; }));
        CommunityStatistics::Open();
        CommunityItem::Open();
        Community::CommunityActHistoryController::Open();
    }
    // The chat is disconnected while the services are still open; these then close in the reverse
    // of the order in which they were opened.
    ~CommunityStandInTest() override {
        Bridge::Disconnect();
        Community::CommunityActHistoryController::Close();
        CommunityItem::Close();
        CommunityStatistics::Close();
        Bridge::Reset();
    }

    /// Runs the player's frames, and pumps the peers' chat, until `isDone`.
    bool Until(const std::function<bool()>& isDone, float seconds = 5) {
        // Peers are pumped before each check, so both ends of a conversation advance together. The
        // result is false when the time runs out first.
        return FramesUntil(
            [&] {
                for (Peer* peer : peers) peer->chat->Pump();
                return isDone();
            },
            seconds);
    }
    // The type_identity keeps T from being deduced, so callers name the answer's types, as in
    // Answer<bool>, and may pass a generic lambda.
    template <class... T>
    std::tuple<T...> Answer(const std::type_identity_t<std::function<void(Delegate<void(T...)>)>>& start) {
        // The callback shares ownership of the box. An answer that comes after the time has run
        // out then still writes to live memory and not to a finished stack frame.
        const auto got = MakeRef<Box<std::optional<std::tuple<T...>>>>();
        start([got](T... values) { got->value = std::tuple<T...>(std::move(values)...); });
        EXPECT_TRUE(Until([&] { return got->value.has_value(); })) << "no answer";
        // Without an answer the test is marked as failed but goes on with default values, such as
        // false or a null Ref.
        return got->value.value_or(std::tuple<T...>());
    }

    Peer SignUpPeer(const std::string& nickname) {
        // Creating the account yields the id and password that the login needs. Later calls are
        // authorised by the token taken from the login's answer.
        const Json created = wire.Call("Account/create", Json::Array({nickname}));
        const Json login =
            wire.Call("Account/login", Json::Array({0, created["result"]["id"], created["result"]["password"], 1, 1}));
        Peer peer{.id = login["result"]["objectId"].As<int64_t>(), .token = Server::PushedToken(login)};
        peer.chat = MakeRef<ChatApi::StandInChatClient>([address = server.Address()] { return address; });
        peer.chat->Init("nuvo-test");
        return peer;
    }
    Json PeerCall(const Peer& peer, const std::string& method, const Json& arguments = Json::Array()) {
        return wire.Call("Community/" + method, arguments, peer.token);
    }
    void PeerEnters(Peer& peer, const std::string& url) {
        // Must come before the waits below: Until pumps only listed peers, so the connection would
        // otherwise never be answered.
        peers.Add(&peer);
        const std::string token = PeerCall(peer, "getMyUser")["result"]["chatAccessToken"].As<std::string>();
        // The optional tells "no answer yet" from code 0, which means success.
        const auto connected = MakeRef<Box<std::optional<int>>>();
        peer.chat->Connect(
            "production-" + std::to_string(peer.id), token,
            [connected](const ChatApi::User&, const ChatApi::Error& error) { connected->value = error.code; });
        ASSERT_TRUE(Until([&] { return connected->value.has_value(); }));
        ASSERT_EQ(*connected->value, 0);
        const auto entered = MakeRef<Box<Ref<ChatApi::GroupChannel>>>();
        peer.chat->GetGroupChannel(url, [entered](Ref<ChatApi::GroupChannel> channel, const ChatApi::Error&) {
            entered->value = channel ? channel : nullptr;
        });
        ASSERT_TRUE(Until([&] { return entered->value != nullptr; }));
        peer.channel = entered->value;
        // The handler and the peers list both keep this plain pointer. The Peer must therefore
        // neither move nor go out of scope while frames still run.
        Peer* self = &peer;
        peer.chat->AddChannelHandler(
            "0", {[self](const ChatApi::Message& message) { self->heard.Add(message); }, [](std::int64_t) {}});
    }

    /// A new player signed in, with the club steps of the login run.
    void NewClubPlayer(const std::string& nickname) {
        NewPlayer(nickname);
        // Has to follow the sign-up, as it asks for the club data of that player. The cache and
        // the activity history are loaded last, because both belong to the signed-in player.
        const auto [result] = Answer<Result>([](auto done) { ASSERT_TRUE(CommunityItem::GetMyUser(done)); });
        ASSERT_EQ(result, Result::OK);
        ChatManager::Cache().Load();
        Community::CommunityActHistoryController::LoadHistory(UserItem::MyUserId());
    }

    template <class T>
    struct Box : Object {
        T value{};
    };

    // The server belongs to the base class and is therefore already built when its address is read
    // here.
    Server::WireClient wire{server.Address()};
    List<Peer*> peers;
};

}
