#pragma once

#include "features/community/model/chat/chat_message.h"
#include "runtime/listeners.h"
#include "runtime/task.h"

namespace Program::Model::Service::Content::Community::Chat::ChatBridge {

/// The club chat's way to the hosted group-chat service: the connection, the club's channel and its handler, the
/// pages of older messages, the members seen online and the channel's metadata. The client's completions run in the
/// frame loop, so all of this runs on the main thread.
class ChatBridgeHelper {
public:
    static constexpr int LoadFirstPageCount = 100;
    static constexpr int LoadPrevPageCount = 30;
    static constexpr const char* channelHandlerId = "0";
    static constexpr const char* channelMetaDataKeyNotice = "notice";
    static constexpr const char* channelMetaDataKeySeasonStart = "season.start";

    using MessageCallback = Delegate<void(Ref<ChatMessage>)>;
    using DeletedCallback = Delegate<void(int64_t)>;
    using BoolCallback = Delegate<void(bool)>;
    using PageCallback = Delegate<void(bool success, bool hasNewMessage)>;

    /// The service's client, which the game plugs in once; without one nothing connects.
    static void SetClient(Ref<Platform::Chat::ChatClient> client);
    static const Ref<Platform::Chat::ChatClient>& Client();
    /// Forgets the instance and the client, for a fresh start of the tests.
    static void Reset();

    static void Create();
    static void Connect(Delegate<void()> callback);
    static void Disconnect();
    static bool IsConnected();
    static void AddListenerOnReceived(MessageCallback callback);
    static void RemoveListenerOnReceived(const MessageCallback& callback);
    static void AddListenerOnDeleted(DeletedCallback callback);
    static void RemoveListenerOnDeleted(const DeletedCallback& callback);
    /// Answers the sent message, which also reaches the received listeners; none on failure.
    static void SendMessage(const std::string& msg, const std::string& data, Domain::Type::CommunityChatType type,
                            MessageCallback callback);
    /// Only the player's own messages.
    static void DeleteMessage(int64_t messageId, BoolCallback callback);
    static bool IsPrevPageLoading();
    static void LoadPrevPage(bool isFirstPage, bool hasNewMessage, PageCallback callback);
    static List<int64_t> OnlineMembers();
    static List<Platform::Chat::Member> MemberList();
    static std::optional<Platform::Chat::Member> GetMember(int64_t userId);
    static void RefreshOnlineUsers(Delegate<void()> callback);
    static std::string GetChannelMetaDataCache(const std::string& key);
    static void SetChannelMetaDataCache(const std::string& key, const std::string& value);
    static void GetChannelMetaData(BoolCallback callback);
    static void SetChannelMetaData(BoolCallback callback);
    /// Sends one message, connecting for it when needed, and answers whether the send went through.
    static void EmergencySendMessage(const std::string& msg, const std::string& data,
                                     Domain::Type::CommunityChatType type, BoolCallback callback);

    static std::string ChatBridgeUserIdPrefix();
    static std::string ChatBridgeUserId();
    /// The game user id in a chat user id; -1 when it holds none.
    static int64_t ChatBridgeUserId(const std::string& text);
    static std::string ConvertToChatBridgeUserId(int64_t userId);

    /// The bridge's state once made; it lives for the rest of the run.
    class Instance;

private:
    static void InitializeChannel(Ref<Platform::Chat::GroupChannel> channel);
    static Task OnlineUserCheck();
    static Task Dispatch();
    static Task EmergencySend(std::string msg, std::string data, Domain::Type::CommunityChatType type,
                              BoolCallback callback);
};

}
