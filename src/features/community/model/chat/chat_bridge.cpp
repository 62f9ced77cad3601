/*
 * Links the game's club chat to a hosted group-chat service through one shared state: a client
 * plugged in from outside and an Instance made on demand. Connecting logs the player in, fetches
 * the club's channel, hooks a message handler to it and reads its metadata; being connected means
 * that this channel is held. A task pumps the client every frame, and completions look the
 * Instance up again instead of keeping a pointer, since it may be gone by then. Disconnecting
 * drops the channel but keeps the Instance with its listeners, and a counter tells late answers
 * that their connection is over.
 */
#include "features/community/model/chat/chat_bridge.h"

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "core/events/global_event_manager.h"
#include "features/community/model/chat/chat_manager.h"
#include "features/community/model/community_item.h"
#include "features/player/model/user_item.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/time/clock.h"

namespace Program::Model::Service::Content::Community::Chat::ChatBridge {

namespace ChatApi = Platform::Chat;
namespace ConfigCode = Domain::Code::ConfigCode;
using Domain::Type::CommunityChatType;
using MetaData = OrderedMap<std::string, std::string>;

/// What the bridge holds once made; it lives for the rest of the run.
class ChatBridgeHelper::Instance : public Object {
public:
    // A generation number rather than an id: Disconnect raises it, and a completion that captured
    // the old value knows that its connection has ended.
    int owner = 0;
    List<int64_t> onlineMembers;
    TaskHandle chatbridgeDispatcher;
    TaskHandle onlineUserCheckTask;
    Ref<ChatApi::GroupChannel> channel;
    // Outlives Disconnect on purpose of the check in Connect, which compares it with the club's
    // present address to notice a change of club.
    std::string channelUrl;
    Ref<ChatApi::PreviousMessageQuery> channelQuery;
    // Page callbacks that came while a load was already running; they are answered together with
    // the page that ends that load.
    List<PageCallback> channelCallback;
    // The keys asked for in a metadata read. SetChannelMetaDataCache adds to them, so that a later
    // read brings its key back too.
    List<std::string> channelMetaDataKeys{channelMetaDataKeyNotice, channelMetaDataKeySeasonStart};
    // Unset until the first successful read, which is different from a channel whose metadata is
    // empty: the cache can be neither changed nor sent while it is unset.
    std::optional<MetaData> channelMetaData;
    Listeners<void(Ref<ChatMessage>)> listenerOnReceived;
    Listeners<void(int64_t)> listenerOnDeleted;
};

namespace {

// The instance is held as a plain Object and cast back without a check, so nothing but a
// ChatBridgeHelper::Instance may be stored in it. An instance is made only when a client is set
// and both are dropped together, so a non-null instance means that the client can be used.
struct Bridge {
    Ref<ChatApi::ChatClient> client;
    Ref<Object> instance;
};

// Made at first use and, through no_destroy, not destroyed at exit, so code that runs late in the
// shutdown can still reach it.
Bridge& State() {
    [[clang::no_destroy]] static Bridge bridge;
    return bridge;
}

/// The chat service's application id; the desktop service accepts any.
constexpr const char* ChatBridgeAppId = "6f1c2a9e-4b7d-4e21-9a35-8d0c7e5b2f14";

}

namespace {

// Null before Create has succeeded and after Reset. Completions must ask again instead of
// capturing the pointer.
ChatBridgeHelper::Instance* Current() { return static_cast<ChatBridgeHelper::Instance*>(State().instance.Get()); }

}

void ChatBridgeHelper::SetClient(Ref<ChatApi::ChatClient> client) {
    // A new client is a new start of the game: nothing of the last one's connection is left to pump.
    Reset();
    // Must follow Reset, which empties the client as well as the instance.
    State().client = std::move(client);
}
const Ref<ChatApi::ChatClient>& ChatBridgeHelper::Client() { return State().client; }

void ChatBridgeHelper::Reset() {
    // The local reference keeps the instance alive while its tasks are removed.
    if (const Ref<Object> held = State().instance) {
        auto& instance = static_cast<Instance&>(*held);
        CoroutineTaskManager::RemoveTask(instance.chatbridgeDispatcher);
        CoroutineTaskManager::RemoveTask(instance.onlineUserCheckTask);
    }
    State() = {};
}

// Makes the instance and starts the pump, but does not log in. It returns without a word when the
// club, its chat address, the user, the ReceiveCommunity state or the client is missing, so
// callers check Current() afterwards. Calling it again is harmless: an existing instance is kept,
// and only a lost pump is started anew.
void ChatBridgeHelper::Create() {
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    if (!mine || mine->ChatUrl().empty() || !me || !me->HasState(UserItem::State::ReceiveCommunity)) return;
    if (!State().client) return;
    if (State().instance) {
        // The tasks end with a reset of the game; the connection is still to be answered.
        auto& kept = static_cast<Instance&>(*State().instance);
        if (!kept.chatbridgeDispatcher) kept.chatbridgeDispatcher = CoroutineTaskManager::AddTask(Dispatch());
        return;
    }
    const auto instance = MakeRef<Instance>();
    State().instance = instance;
    State().client->Init(ChatBridgeAppId);
    // The pump runs for the rest of the run: a later Connect must be answered after any Disconnect.
    instance->chatbridgeDispatcher = CoroutineTaskManager::AddTask(Dispatch());
}

// Has no end of its own and stops only when its task is removed. The client is read anew every
// frame, and the local reference keeps it alive through Pump even if something called from there
// replaces it.
Task ChatBridgeHelper::Dispatch() {
    while (true) {
        if (const Ref<ChatApi::ChatClient> client = State().client) client->Pump();
        co_await NextFrame();
    }
}

// Runs as a chain of completions: log in, bring the nickname up to date, fetch the channel, set it
// up, read the metadata. The callback is called at whichever step the chain ends and carries no
// result, so a caller that needs the outcome asks IsConnected.
void ChatBridgeHelper::Connect(Delegate<void()> callback) {
    const auto done = [callback] {
        if (callback) callback();
    };
    // Comes first so that the owner counter moves on and pages still under way for the old
    // connection are ignored.
    Disconnect();
    Create();
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    if (!Current() || !me) return done();
    State().client->Connect(ChatBridgeUserId(), me->Community().ChatAccessToken(),
                            [done](const ChatApi::User& user, const ChatApi::Error& error) {
                                Instance* instance = Current();
                                const Ref<UserItem> me = UserItem::MyDataIfOpen();
                                const Ref<CommunityItem> mine = CommunityItem::MyData();
                                // The user, the club and the instance are looked up again because
                                // they may have changed while the service was answering.
                                if (error || !instance || !me || !mine) return done();
                                // The service holds its own copy of the nickname; a name changed
                                // in the game is passed on here.
                                if (user.nickname != me->NickName()) {
                                    State().client->UpdateCurrentUserInfo(me->NickName(), nullptr);
                                }
                                // Must run before channelUrl is overwritten below. With "a" stored
                                // and "b" as the club's address, the history of "a" is cleared;
                                // with "a" in both, as after a plain reconnect, it stays; on the
                                // first connect the stored address is empty and nothing is
                                // cleared.
                                if (!instance->channelUrl.empty() && instance->channelUrl != mine->ChatUrl()) {
                                    ChatManager::Instance().OnJoinedAnotherCommunity();
                                    ChatManager::History().Clear();
                                }
                                instance->channelUrl = mine->ChatUrl();
                                if (instance->channelUrl.empty()) return done();
                                State().client->GetGroupChannel(
                                    instance->channelUrl,
                                    [done](Ref<ChatApi::GroupChannel> channel, const ChatApi::Error& error) {
                                        if (error) {
                                            // Only this code is taken as a ban; other errors end
                                            // the attempt quietly.
                                            if (error.code == ChatApi::Error::NotAMember) ChatManager::OnBanned();
                                            return done();
                                        }
                                        if (!Current() || !channel) return done();
                                        // Has to come before the metadata read, which refuses to
                                        // run until the channel is set. A failed read does not
                                        // undo the connection, as its result is ignored.
                                        InitializeChannel(channel);
                                        GetChannelMetaData([done](bool) { done(); });
                                    });
                            });
}

// Both callers have checked that the channel and the instance exist; neither is checked here. Once
// the channel is stored IsConnected is true, so this is the moment at which sending and paging
// become possible.
void ChatBridgeHelper::InitializeChannel(Ref<ChatApi::GroupChannel> channel) {
    Instance* instance = Current();
    instance->channel = channel;
    instance->channelQuery = channel->CreatePreviousMessageListQuery();
    ChatApi::ChannelHandler handler;
    // The handlers capture nothing and test the channel, so an event that arrives after Disconnect
    // or Reset is dropped.
    handler.onMessageReceived = [](const ChatApi::Message& message) {
        Instance* current = Current();
        if (!current || !current->channel) return;
        current->listenerOnReceived(MakeRef<ChatMessage>(message));
    };
    handler.onMessageDeleted = [](int64_t messageId) {
        Instance* current = Current();
        if (!current || !current->channel) return;
        // The history is changed before the listeners are told, so that a listener which reads it
        // sees the state after the deletion.
        ChatManager::History().DeleteMessage(messageId);
        current->listenerOnDeleted(messageId);
    };
    // The id is fixed, so Disconnect can remove the handler without having kept anything from
    // here.
    State().client->AddChannelHandler(channelHandlerId, handler);
    // The former check is removed first, otherwise two loops would refresh side by side after a
    // second set-up.
    CoroutineTaskManager::RemoveTask(instance->onlineUserCheckTask);
    instance->onlineUserCheckTask = CoroutineTaskManager::AddTask(OnlineUserCheck());
}

// Refreshes at once and then after every pause, until the channel is gone.
Task ChatBridgeHelper::OnlineUserCheck() {
    while (Current() && Current()->channel) {
        RefreshOnlineUsers(nullptr);
        // Read again in every round, so a changed setting counts from the next pause. A closed
        // config, a zero or a negative value gives 60 seconds: -5 becomes 60, 20 stays 20. Without
        // that floor a zero would leave no pause between refreshes.
        const int32_t seconds = Config::IsOpened() ? Config::GetInteger(ConfigCode::USER_ONLINE_CHECK, 60, true) : 60;
        co_await Seconds(static_cast<float>(seconds > 0 ? seconds : 60));
    }
}

// Ends the connection only. The pump, the listeners, the channel address, the cached metadata and
// the last list of online members stay for the next one. Does nothing before the instance exists.
void ChatBridgeHelper::Disconnect() {
    Instance* instance = Current();
    if (!instance) return;
    // Raised even when no channel is held, so that what was asked earlier is outdated. A page
    // requested under owner 3 finds 4 here and is dropped.
    ++instance->owner;
    CoroutineTaskManager::RemoveTask(instance->onlineUserCheckTask);
    instance->onlineUserCheckTask = {};
    if (instance->channel) {
        // A connection made again meanwhile keeps its handler.
        State().client->Disconnect([owner = instance->owner] {
            const Instance* current = Current();
            // The owner was captured after the raise above. An equal value means no later
            // Disconnect, and an empty channel means that no new connection has been set up; only
            // then does the handler belong to nobody.
            if (!current || current->owner != owner || current->channel) return;
            State().client->RemoveChannelHandler(channelHandlerId);
        });
    }
    instance->channel = nullptr;
    instance->channelQuery = nullptr;
    // Parked page callbacks are dropped without being called.
    instance->channelCallback.Clear();
}

// True only once the channel has been fetched and set up, not as soon as the login has succeeded.
bool ChatBridgeHelper::IsConnected() { return Current() && Current()->channel; }

// Without an instance the listener is not kept, so register after Create or Connect has made one.
// It then survives Disconnect and need not be added again for a new connection.
void ChatBridgeHelper::AddListenerOnReceived(MessageCallback callback) {
    if (Instance* instance = Current()) instance->listenerOnReceived.Add(std::move(callback));
}
void ChatBridgeHelper::RemoveListenerOnReceived(const MessageCallback& callback) {
    if (Instance* instance = Current()) instance->listenerOnReceived.Remove(callback);
}
void ChatBridgeHelper::AddListenerOnDeleted(DeletedCallback callback) {
    if (Instance* instance = Current()) instance->listenerOnDeleted.Add(std::move(callback));
}
void ChatBridgeHelper::RemoveListenerOnDeleted(const DeletedCallback& callback) {
    if (Instance* instance = Current()) instance->listenerOnDeleted.Remove(callback);
}

// When not connected, the callback gets null before this returns; otherwise it is called later,
// from the service's answer. Callers must cope with both.
void ChatBridgeHelper::SendMessage(const std::string& msg, const std::string& data, CommunityChatType type,
                                   MessageCallback callback) {
    const auto fail = [callback] {
        if (callback) callback(nullptr);
    };
    if (!IsConnected()) return fail();
    Current()->channel->SendUserMessage(msg, data, ChatMessage::GetMessageTypeString(type),
                                        [callback, fail](const ChatApi::Message& sent, const ChatApi::Error& error) {
                                            if (error) return fail();
                                            const auto message = MakeRef<ChatMessage>(sent);
                                            // The service does not echo a message to its sender, so it reaches the chat
                                            // list from here.
                                            if (Instance* instance = Current()) instance->listenerOnReceived(message);
                                            // Comes after the listeners and passes the same
                                            // object, so the sender's callback runs when they have
                                            // already seen the message.
                                            if (callback) callback(message);
                                        });
}

// The sender is taken from the local history, so a message that is not loaded there is refused
// with false, just like somebody else's.
void ChatBridgeHelper::DeleteMessage(int64_t messageId, BoolCallback callback) {
    const auto answer = [callback](bool deleted) {
        if (callback) callback(deleted);
    };
    const Ref<ChatMessage> message = ChatManager::History().GetMessage(messageId);
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    if (!message || !me || message->senderUserId != me->UserID() || !IsConnected()) return answer(false);
    Current()->channel->DeleteMessage(messageId, [answer, messageId](const ChatApi::Error& error) {
        if (error) return answer(false);
        // Removed locally only after the service has agreed, so a failed request leaves the
        // message in view. The deleted listeners are not called from here, only from the channel
        // handler.
        ChatManager::History().DeleteMessage(messageId);
        answer(true);
    });
}

bool ChatBridgeHelper::IsPrevPageLoading() {
    return Current() && Current()->channelQuery && Current()->channelQuery->IsLoading();
}

// Loads one page further back and goes on by itself while pages hold nothing to show.
// hasNewMessage carries over what earlier pages of the same request have found.
void ChatBridgeHelper::LoadPrevPage(bool isFirstPage, bool hasNewMessage, PageCallback callback) {
    const auto answer = [callback](bool success, bool hasNew) {
        if (callback) callback(success, hasNew);
    };
    Instance* instance = Current();
    if (!IsConnected() || !instance->channelQuery) return answer(false, hasNewMessage);
    // Having reached the oldest message is a success, not a failure; the flag is handed back as it
    // came.
    if (!instance->channelQuery->HasMore()) return answer(true, hasNewMessage);
    const int owner = instance->owner;
    instance->channelQuery->Load(isFirstPage ? LoadFirstPageCount : LoadPrevPageCount,
                                 [owner, isFirstPage, hasNewMessage, callback, answer](
                                     const List<ChatApi::Message>& page, const ChatApi::Error& error) {
                                     Instance* instance = Current();
                                     // A page of an older connection is of no use to anybody.
                                     if (!instance || instance->owner != owner) return;
                                     // Tested before the general error, because this one is no
                                     // failure: the callback is parked and answered by the load
                                     // already running.
                                     if (error.code == ChatApi::Error::QueryAlreadyLoading) {
                                         instance->channelCallback.Add(callback);
                                         return;
                                     }
                                     if (error) return answer(false, hasNewMessage);
                                     List<Ref<ChatMessage>> pageBuffer;
                                     for (const ChatApi::Message& message : page) {
                                         if (message.kind != ChatApi::MessageKind::Other)
                                             pageBuffer.Add(MakeRef<ChatMessage>(message));
                                     }
                                     // Cleared only now that the page has arrived, so a failed
                                     // first load leaves the old history in place.
                                     if (isFirstPage) ChatManager::History().Clear();
                                     ChatManager::History().AddPrevPage(pageBuffer);
                                     const bool hasNew = hasNewMessage || !pageBuffer.IsEmpty();
                                     bool allHidden = true;
                                     for (const Ref<ChatMessage>& message : pageBuffer) {
                                         if (!ChatMessage::IsHiddenMessageType(message->messageType)) allHidden = false;
                                     }
                                     // A page with only hidden messages would look to the player
                                     // as if nothing had happened, so the next one is fetched. If
                                     // 30 messages arrive and all are hidden, hasNew is true and
                                     // the load repeats. It passes false for the first page, or
                                     // the history just filled would be cleared. An empty page
                                     // with no earlier find gives hasNew false and ends here.
                                     if (allHidden && hasNew) return LoadPrevPage(false, true, callback);
                                     // Taken out of the instance before the calls, so that a
                                     // callback which asks for another page can park itself
                                     // without changing the list being walked.
                                     List<PageCallback> waiting = std::move(instance->channelCallback);
                                     instance->channelCallback.Clear();
                                     waiting.Add(callback);
                                     for (const PageCallback& each : waiting) {
                                         if (each) each(true, hasNew);
                                     }
                                 });
}

// A copy of the last refresh, which may be older than the present connection.
List<int64_t> ChatBridgeHelper::OnlineMembers() { return Current() ? Current()->onlineMembers : List<int64_t>(); }

List<ChatApi::Member> ChatBridgeHelper::MemberList() {
    return IsConnected() ? Current()->channel->Members() : List<ChatApi::Member>();
}

// Compares in the service's form of the id: 42 is sought as "production-42" or "staging-42", so
// members with the other prefix do not match.
std::optional<ChatApi::Member> ChatBridgeHelper::GetMember(int64_t userId) {
    if (!IsConnected()) return std::nullopt;
    const std::string chatUserId = ConvertToChatBridgeUserId(userId);
    for (const ChatApi::Member& member : Current()->channel->Members()) {
        if (member.userId == chatUserId) return member;
    }
    return std::nullopt;
}

void ChatBridgeHelper::RefreshOnlineUsers(Delegate<void()> callback) {
    const auto done = [callback] {
        if (callback) callback();
    };
    if (!IsConnected() || !CommunityItem::MyData()) return done();
    // Captured by the completion as well, so the member list can still be read if Disconnect has
    // dropped the instance's own reference meanwhile.
    const Ref<ChatApi::GroupChannel> channel = Current()->channel;
    channel->Refresh([done, channel](const ChatApi::Error& error) {
        Instance* instance = Current();
        // On failure the previous list is kept and no event is sent.
        if (error || !instance) return done();
        instance->onlineMembers.Clear();
        for (const ChatApi::Member& member : channel->Members()) {
            if (member.status == ChatApi::ConnectionStatus::Online) {
                instance->onlineMembers.Add(ChatBridgeUserId(member.userId));
            }
        }
        done();
        Core::GlobalEventManager::Notify(Core::GlobalEvents::Category::Community,
                                         Core::GlobalEvents::CommunityType::UpdateOnlineUser,
                                         {instance->onlineMembers});
    });
}

// An empty result can mean that nothing has been read yet, that the key is missing or that its
// value is empty.
std::string ChatBridgeHelper::GetChannelMetaDataCache(const std::string& key) {
    const Instance* instance = Current();
    if (!instance || !instance->channelMetaData) return "";
    return instance->channelMetaData->GetOrDefault(key);
}

// Changes the local copy only; SetChannelMetaData sends it. Ignored until the metadata has been
// read once.
void ChatBridgeHelper::SetChannelMetaDataCache(const std::string& key, const std::string& value) {
    Instance* instance = Current();
    if (!instance || !instance->channelMetaData) return;
    instance->channelMetaData->Set(key, value);
    if (!instance->channelMetaDataKeys.Contains(key)) instance->channelMetaDataKeys.Add(key);
}

void ChatBridgeHelper::GetChannelMetaData(BoolCallback callback) {
    const auto answer = [callback](bool ok) {
        if (callback) callback(ok);
    };
    if (!IsConnected()) return answer(false);
    Current()->channel->GetMetaData(Current()->channelMetaDataKeys,
                                    [answer](const MetaData& values, const ChatApi::Error& error) {
                                        Instance* instance = Current();
                                        if (error || !instance) return answer(false);
                                        // Replaces the whole cache, so local changes that were not
                                        // sent before this are lost.
                                        instance->channelMetaData = values;
                                        answer(true);
                                    });
}

// Sends the entire cache, not just the changed key, and then takes the service's answer as the new
// cache. Fails when no metadata has been read yet.
void ChatBridgeHelper::SetChannelMetaData(BoolCallback callback) {
    const auto answer = [callback](bool ok) {
        if (callback) callback(ok);
    };
    if (!IsConnected() || !Current()->channelMetaData) return answer(false);
    Current()->channel->UpdateMetaData(*Current()->channelMetaData,
                                       [answer](const MetaData& values, const ChatApi::Error& error) {
                                           Instance* instance = Current();
                                           if (error || !instance) return answer(false);
                                           instance->channelMetaData = values;
                                           answer(true);
                                       });
}

void ChatBridgeHelper::EmergencySendMessage(const std::string& msg, const std::string& data, CommunityChatType type,
                                            BoolCallback callback) {
    CoroutineTaskManager::AddTask(EmergencySend(msg, data, type, std::move(callback)));
}

// The texts are taken by value because the task goes on over later frames, when the caller's
// strings may be gone.
Task ChatBridgeHelper::EmergencySend(std::string msg, std::string data, CommunityChatType type, BoolCallback callback) {
    const auto answer = [callback](bool sent) {
        if (callback) callback(sent);
    };
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    if (!mine) {
        answer(false);
        co_return;
    }
    if (!IsConnected()) {
        // Shared by this task and the completions, so it remains valid for an answer that arrives
        // after the task has ended. The first End decides; later calls change nothing.
        struct Wait : Object {
            bool waiting = true;
            bool failed = false;
            void End(bool failure) {
                if (!waiting) return;
                waiting = false;
                failed = failure;
            }
        };
        const auto wait = MakeRef<Wait>();
        // A service that does not answer within ten seconds counts as a failure; a late answer is closed again.
        const DateTime deadline = Clock::UtcNow() + TimeSpan::FromSeconds(10);
        Create();
        const Ref<UserItem> me = UserItem::MyDataIfOpen();
        if (!Current() || !me) {
            wait->End(true);
        } else {
            // Takes the same steps as Connect but records success or failure, which Connect's
            // callback does not tell. It leaves out the nickname and the metadata.
            State().client->Connect(ChatBridgeUserId(), me->Community().ChatAccessToken(),
                                    [wait](const ChatApi::User&, const ChatApi::Error& error) {
                                        if (!wait->waiting) return Disconnect();
                                        Instance* instance = Current();
                                        const Ref<CommunityItem> club = CommunityItem::MyData();
                                        if (error || !instance || !club || club->ChatUrl().empty())
                                            return wait->End(true);
                                        instance->channelUrl = club->ChatUrl();
                                        State().client->GetGroupChannel(
                                            instance->channelUrl,
                                            [wait](Ref<ChatApi::GroupChannel> channel, const ChatApi::Error& error) {
                                                if (!wait->waiting) return Disconnect();
                                                if (error || !channel || !Current()) {
                                                    if (error.code == ChatApi::Error::NotAMember)
                                                        ChatManager::OnBanned();
                                                    return wait->End(true);
                                                }
                                                // Before End, so that the channel is ready when the
                                                // waiting task goes on to send.
                                                InitializeChannel(channel);
                                                wait->End(false);
                                            });
                                    });
        }
        // Looks once per frame. Reaching the deadline ends the wait as a failure, which also makes
        // the loop stop.
        while (wait->waiting) {
            if (Clock::UtcNow() >= deadline)
                wait->End(true);
            else
                co_await NextFrame();
        }
        if (wait->failed) {
            answer(false);
            co_return;
        }
    }
    // The outcome is the send's own, so the caller knows whether the club saw it.
    struct Sent : Object {
        // Empty means not answered yet, which a plain bool could not tell from a failed send.
        std::optional<bool> ok;
    };
    const auto sent = MakeRef<Sent>();
    // If the connection has been lost by now, SendMessage answers null at once and the wait below
    // ends without a pause.
    SendMessage(msg, data, type, [sent](Ref<ChatMessage> message) { sent->ok = message != nullptr; });
    while (!sent->ok) co_await NextFrame();
    answer(*sent->ok);
    Disconnect();
}

// Keeps the ids of the two environments apart. While the config is not open this gives the
// production prefix.
std::string ChatBridgeHelper::ChatBridgeUserIdPrefix() {
    const bool staging = Config::IsOpened() && Config::GetBoolean(ConfigCode::IS_STAGING, false, true);
    return staging ? "staging-" : "production-";
}

// Without a user this is the bare prefix, which the parsing overload turns into -1.
std::string ChatBridgeHelper::ChatBridgeUserId() {
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    return me ? ConvertToChatBridgeUserId(me->UserID()) : ChatBridgeUserIdPrefix();
}

// Reads what follows the first dash and does not check the prefix: "staging-42" has its dash at
// index 7 and gives 42. A prefix with a dash inside would break this, as "pre-live-42" would leave
// "live-42", which is no number, and give -1.
int64_t ChatBridgeHelper::ChatBridgeUserId(const std::string& text) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos) return -1;
    // A peer's id that is no number names nobody, rather than stopping the chat.
    return TryParseNumber<int64_t>(std::string_view(text).substr(dash + 1)).value_or(-1);
}

std::string ChatBridgeHelper::ConvertToChatBridgeUserId(int64_t userId) {
    return ChatBridgeUserIdPrefix() + std::to_string(userId);
}

}
