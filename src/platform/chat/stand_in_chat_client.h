#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/chat/chat_client.h"
#include "runtime/json/json.h"

namespace Engine {
class WebRequest;
}

namespace Platform::Chat {

/// The desktop's chat client: it speaks to the chat of the game's stand-in server over HTTP (the wire is in
/// docs/server.md) and fetches the channels' events several times a second while it is signed in.
class StandInChatClient final : public ChatClient {
public:
    /// What the service reports when it cannot be reached or answers nonsense.
    static constexpr int Unreachable = 800101;
    /// The service's own code for a call without a session.
    static constexpr int NotConnected = 400104;
    /// The longest reply that is read; a longer one is cut off as it arrives and answered Unreachable. The largest that
    /// the game asks for is its first page of 100 messages: each holds at most 16 KB of data as the wire writes it, a
    /// line of 100 UTF-16 units at six bytes each when escaped, a nickname, a type and its ids, under 20 KB in all.
    /// A batch of events and the channel's 32 keys of metadata stay below that too.
    static constexpr size_t MaxReplyBytes = size_t{2} << 20;

    /// `address` gives the server's base ("http://127.0.0.1:PORT") whenever the client starts a request, so that a
    /// server that moves is still found.
    explicit StandInChatClient(std::function<std::string()> address) : address(std::move(address)) {}

    void Init(const std::string& appId) override { this->appId = appId; }
    void Pump() override;
    void Connect(const std::string& userId, const std::string& accessToken,
                 Delegate<void(const User&, const Error&)> done) override;
    void UpdateCurrentUserInfo(const std::string& nickname, Delegate<void(const Error&)> done) override;
    void GetGroupChannel(const std::string& url, Delegate<void(Ref<GroupChannel>, const Error&)> done) override;
    void AddChannelHandler(const std::string& id, ChannelHandler handler) override;
    void RemoveChannelHandler(const std::string& id) override;
    void Disconnect(Delegate<void()> done) override;

    /// The reply's fields, or the error; called from `Pump`.
    using Answer = std::function<void(const Json& reply, const Error& error)>;
    /// Sends an action of the wire in the current session; without one it is answered "not connected".
    void Send(const std::string& action, Json request, Answer answer);
    /// Runs on the next `Pump`, never inside the call that queues it.
    void Later(std::function<void()> work) { queued.push_back(std::move(work)); }

    /// Nothing, with a warning, for a message that cannot be read: an id that is no number, a time that is no date. It
    /// is left out, so that the rest of its page, or of its events, still arrive.
    static std::optional<Message> ReadMessage(const Json& json);

private:
    struct Exchange {
        Ref<Engine::WebRequest> request;
        Answer answer;
    };

    void Post(const std::string& action, const Json& request, const std::string& session, Answer answer);
    void PollEvents();
    void OnEvents(const Json& reply, const Error& error, int64_t generation, int64_t poll);

    std::function<std::string()> address;
    std::string appId;
    std::string session;
    /// Grows with every sign-in and sign-out, so that the events of a session that has ended are dropped.
    int64_t generation = 0;
    /// The fetch of events that is out, if any: only its answer lets the next one go.
    int64_t polls = 0;
    bool isPolling = false;
    double lastPollSeconds = -1;
    std::deque<std::function<void()>> queued;
    std::deque<Exchange> exchanges;
    OrderedMap<std::string, ChannelHandler> handlers;
};

}
