#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/delegate.h"
#include "runtime/list.h"
#include "runtime/object.h"
#include "runtime/ordered_map.h"

/// The client of the hosted group-chat service that the clubs talk in. Every club owns one group channel, addressed by
/// its URL; members sign in with a chat user id and an access token that the game server hands out.
///
/// Completions are never run inside the call that starts them: the client queues them, and `Pump` runs the queue on
/// the main thread, once a frame. Channel events (a message received or deleted) arrive the same way.
namespace Platform::Chat {

/// What the service reports; `code` 0 is success. The codes the game tells apart are named here.
struct Error {
    static constexpr int NotAMember = 400108;
    static constexpr int QueryAlreadyLoading = 800170;

    int code = 0;
    std::string text;

    explicit operator bool() const { return code != 0; }
};

enum class MessageKind { User, Admin, Other };

/// A channel message as the service keeps it. Admin messages have no sender; the game server posts them.
struct Message {
    std::int64_t messageId = 0;
    MessageKind kind = MessageKind::User;
    /// Milliseconds since 1970, of a date (DateTime::CanHoldUnixMs): the client leaves out a message whose time is
    /// none.
    std::int64_t createdAt = 0;
    std::string message;
    std::string data;
    std::string customType;
    /// The sender's chat user id and nickname; empty on an admin message.
    std::string senderUserId;
    std::string senderNickname;
};

enum class ConnectionStatus { Online, Offline, NonAvailable };

struct Member {
    std::string userId;
    std::string nickname;
    ConnectionStatus status = ConnectionStatus::NonAvailable;
    /// Milliseconds since 1970, of a date (DateTime::CanHoldUnixMs); 0 when never seen, and when the service's time
    /// is none.
    std::int64_t lastSeenAt = 0;
};

struct User {
    std::string userId;
    std::string nickname;
};

/// The channel's older messages, newest first, a page at a time.
class PreviousMessageQuery : public Object {
public:
    virtual bool HasMore() const = 0;
    virtual bool IsLoading() const = 0;
    /// A second load while one runs answers `Error::QueryAlreadyLoading`.
    virtual void Load(int limit, Delegate<void(const List<Message>&, const Error&)> done) = 0;
};

/// What a channel tells its handlers.
struct ChannelHandler {
    Delegate<void(const Message&)> onMessageReceived;
    Delegate<void(std::int64_t messageId)> onMessageDeleted;
};

class GroupChannel : public Object {
public:
    virtual const std::string& Url() const = 0;
    virtual Ref<PreviousMessageQuery> CreatePreviousMessageListQuery() = 0;
    /// The sent message as the service stored it. The service does not echo it back to the sender's handlers.
    virtual void SendUserMessage(const std::string& message, const std::string& data, const std::string& customType,
                                 Delegate<void(const Message&, const Error&)> done) = 0;
    /// Only the author may delete a message.
    virtual void DeleteMessage(std::int64_t messageId, Delegate<void(const Error&)> done) = 0;
    /// The members as of the last refresh (or of getting the channel).
    virtual const List<Member>& Members() const = 0;
    virtual void Refresh(Delegate<void(const Error&)> done) = 0;
    /// The values of those keys that the channel holds.
    virtual void GetMetaData(const List<std::string>& keys,
                             Delegate<void(const OrderedMap<std::string, std::string>&, const Error&)> done) = 0;
    /// Writes the whole map and answers with the channel's metadata after the write.
    virtual void UpdateMetaData(const OrderedMap<std::string, std::string>& values,
                                Delegate<void(const OrderedMap<std::string, std::string>&, const Error&)> done) = 0;
};

class ChatClient : public Object {
public:
    virtual void Init(const std::string& appId) = 0;
    /// Runs the completions and events that have arrived since the last call. The frame loop calls it every frame
    /// while the client is in use, also after `Disconnect`, so that a later `Connect` is answered.
    virtual void Pump() = 0;
    virtual void Connect(const std::string& userId, const std::string& accessToken,
                         Delegate<void(const User&, const Error&)> done) = 0;
    /// `done` may be empty.
    virtual void UpdateCurrentUserInfo(const std::string& nickname, Delegate<void(const Error&)> done) = 0;
    /// `Error::NotAMember` when the signed-in user may not enter the channel.
    virtual void GetGroupChannel(const std::string& url, Delegate<void(Ref<GroupChannel>, const Error&)> done) = 0;
    virtual void AddChannelHandler(const std::string& id, ChannelHandler handler) = 0;
    virtual void RemoveChannelHandler(const std::string& id) = 0;
    virtual void Disconnect(Delegate<void()> done) = 0;
};

}
