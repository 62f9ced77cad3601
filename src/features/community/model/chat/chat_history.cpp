/*
 * Keeps the loaded chat messages in time order and derives from them what hidden messages say
 * about others. messageList holds the order and messageDic finds by id, so a change to one needs
 * the same change to the other. New messages are filtered first, then CollectHiddenInfos folds
 * reactions, likes, ticket requests and helps into maps keyed by target message or request id. The
 * result depends on the order of folding, so a page of older messages makes
 * RecollectAllHiddenInfos rebuild those maps from the oldest message on.
 */
#include "features/community/model/chat/chat_history.h"

#include <algorithm>

#include "core/analytics/client_error_log_handler.h"
#include "features/community/model/chat/chat_bridge.h"
#include "features/community/model/community_item.h"
#include "features/player/model/user_item.h"
#include "foundation/time/time_extension.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Model::Service::Content::Community::Chat {

using Domain::Type::AnalystClientErrorCode;
using Implement::ClientErrorLogHandler;
using Type = ChatMessage::Type;
namespace Key = ChatCustomData;
using Extension::TimeExtension::MsToDateTime;

// Sums in 64 bits, so the total cannot overflow before the clamp. A start of 3 with helpers who
// gave 1 and 2 steps makes 6, returned as 5.
int32_t ChatHistory::RequestTicketData::HelpedCount() const {
    int64_t count = gaugeStartCount;
    for (const auto& [helper, steps] : helpers) count += steps.Count();
    return static_cast<int32_t>(std::clamp<int64_t>(count, 0, MaxGauge));
}

void ChatHistory::Clear() {
    messageList.Clear();
    messageDic.Clear();
    miniEmoji.Clear();
    like.Clear();
    requestTicket.Clear();
    seasonStart.Clear();
}

// Admin messages are never hidden. Without the club's data membership cannot be checked, so the
// message is shown and the case logged. Of a former member's messages only the two kinds in the
// last line are hidden.
bool ChatHistory::LeavedMembersHideTarget(const Ref<ChatMessage>& msg) {
    if (!msg || (msg->chatBridgeMessage && msg->chatBridgeMessage->kind == Platform::Chat::MessageKind::Admin)) {
        return false;
    }
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    if (!mine) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChatHistory_LeavedMembers_Community_Null);
        return false;
    }
    if (mine->GetMember(msg->senderUserId)) return false;
    return msg->messageType == Type::AchieveRankGrade || msg->messageType == Type::RequestTicket;
}

bool ChatHistory::AddMessage(const Ref<ChatMessage>& msg) {
    if (!msg || LeavedMembersHideTarget(msg) || messageDic.ContainsKey(msg->id)) return false;
    // Answers to lines sent close together may come out of order; the history keeps the order of a loaded page.
    int at = messageList.Count();
    // Walks back from the end, so a message that arrives in order costs one comparison. With times
    // 100 and 200 in the list, a message of 150 moves from position 2 to 1; at equal times the
    // lower id comes first.
    while (at > 0 && (msg->createdAt != messageList[at - 1]->createdAt ? msg->createdAt < messageList[at - 1]->createdAt
                                                                       : msg->id < messageList[at - 1]->id)) {
        --at;
    }
    messageList.Insert(at, msg);
    messageDic.Set(msg->id, msg);
    CollectHiddenInfos(msg);
    return true;
}

void ChatHistory::AddPrevPage(List<Ref<ChatMessage>>& pageBuffer) {
    // Runs backwards because RemoveAt shifts the later entries, which have been checked by then.
    for (int index = pageBuffer.Count() - 1; index >= 0; --index) {
        const Ref<ChatMessage>& msg = pageBuffer[index];
        if (!msg || messageDic.ContainsKey(msg->id) || LeavedMembersHideTarget(msg)) pageBuffer.RemoveAt(index);
    }
    for (const Ref<ChatMessage>& msg : pageBuffer) messageList.Add(msg);
    // Pages come newest first; lines of the same millisecond keep the order in which the channel numbered them.
    messageList.Sort([](const Ref<ChatMessage>& left, const Ref<ChatMessage>& right) {
        return left->createdAt != right->createdAt ? left->createdAt < right->createdAt : left->id < right->id;
    });
    for (const Ref<ChatMessage>& msg : pageBuffer) messageDic.Set(msg->id, msg);
    RecollectAllHiddenInfos();
}

// Applies the same tests as AddMessage, but changes nothing.
bool ChatHistory::HaveNewMessages(const List<Ref<ChatMessage>>& messages) const {
    for (const Ref<ChatMessage>& msg : messages) {
        if (msg && !messageDic.ContainsKey(msg->id) && !LeavedMembersHideTarget(msg)) return true;
    }
    return false;
}

void ChatHistory::RecollectAllHiddenInfos() {
    miniEmoji.Clear();
    like.Clear();
    requestTicket.Clear();
    for (const Ref<ChatMessage>& msg : List(messageList)) CollectHiddenInfos(msg);
}

// Needs a non-null message and expects messages oldest first: a member's latest reaction replaces
// the former one, the first like stays, and helps count towards the request as last renewed. Other
// kinds change nothing here.
void ChatHistory::CollectHiddenInfos(const Ref<ChatMessage>& msg) {
    switch (msg->messageType) {
        case Type::RequestTicket: {
            // A missing key would read as 0, and all requests without an id would then share one
            // entry.
            if (!msg->HasJsonKey(Key::RequestId)) return;
            const int64_t requestId = msg->GetJsonData<int64_t>(Key::RequestId);
            const DateTime time = MsToDateTime(msg->createdAt);
            const int32_t gauge =
                std::clamp(msg->GetJsonData<int32_t>(Key::RequestGauge), 0, RequestTicketData::MaxGauge);
            // One request id has one entry, however many messages repeat it. A request known from
            // time 1000 and posted again at 5000 with gauge 3 restarts at 3 without helpers; a
            // message of the same or an earlier time changes nothing.
            if (const Ref<RequestTicketData> known = requestTicket.GetOrDefault(requestId)) {
                // A newer message renews the request: its help starts again.
                if (known->requestTime < time) {
                    known->requestTime = time;
                    known->recentMessageId = msg->id;
                    known->gaugeStartCount = gauge;
                    known->helpers.Clear();
                }
                return;
            }
            const auto data = MakeRef<RequestTicketData>();
            data->requestTime = time;
            data->gaugeStartCount = gauge;
            data->userObjectId = msg->senderUserId;
            data->recentMessageId = msg->id;
            requestTicket.Set(requestId, data);
            return;
        }
        case Type::RequestTicketHelp: {
            if (!msg->HasJsonKey(Key::RequestId)) return;
            const int64_t requestId = msg->GetJsonData<int64_t>(Key::RequestId);
            Ref<RequestTicketData> data = requestTicket.GetOrDefault(requestId);
            if (!data) {
                // The request's own message lies beyond the loaded pages.
                data = MakeRef<RequestTicketData>();
                // The help carries the request's gauge, owner, message id and time, so the entry
                // can be built without the request itself.
                data->gaugeStartCount =
                    std::clamp(msg->GetJsonData<int32_t>(Key::RequestGauge), 0, RequestTicketData::MaxGauge);
                data->userObjectId = msg->GetJsonData<int64_t>(Key::RequestUserId);
                data->recentMessageId = msg->GetJsonData<int64_t>(Key::MessageId);
                // A peer's time that no date can hold leaves the request's time unknown; the help still counts.
                if (const int64_t requestedAt = msg->GetJsonData<int64_t>(Key::RequestTime);
                    DateTime::CanHoldUnixMs(requestedAt)) {
                    data->requestTime = MsToDateTime(requestedAt);
                } else {
                    Log::Warning(Format("CHAT:HELP:REQUEST_TIME_UNREADABLE:{0}, MESSAGE:{1}", requestedAt, msg->id));
                }
                requestTicket.Set(requestId, data);
            }
            List<DateTime>& steps = data->helpers.GetOrAdd(msg->senderUserId);
            // A peer's count is clamped: no help adds more than a whole request's gauge.
            const int32_t gauge = std::clamp(msg->GetJsonData<int32_t>(Key::HelpGauge), 0, RequestTicketData::MaxGauge);
            // The list's length is the helper's contribution: a gauge of 2 adds the same date
            // twice, and HelpedCount counts 2.
            for (int32_t step = 0; step < gauge; ++step) steps.Add(MsToDateTime(msg->createdAt));
            return;
        }
        case Type::MiniEmoji: {
            const int64_t target = msg->GetJsonData<int64_t>(Key::MessageId);
            Ref<MiniEmojiData> data = miniEmoji.GetOrDefault(target);
            if (!data) {
                data = MakeRef<MiniEmojiData>();
                miniEmoji.Set(target, data);
            }
            // Takes the sender out of every set first, which keeps a member in one set at most.
            // The entry must be in the map by now, because DeleteMiniEmoji logs an error when it
            // finds none. It also resets myMessageId, so the player's own id is set afterwards.
            DeleteMiniEmoji(target, msg->senderUserId);
            data->userIds[static_cast<int>(msg->GetEmoji())].insert(msg->senderUserId);
            if (msg->senderUserId == UserItem::MyUserIdIfOpen()) data->myMessageId = msg->id;
            return;
        }
        case Type::Like: {
            const int64_t target = msg->GetJsonData<int64_t>(Key::MessageId);
            OrderedMap<int64_t, int64_t>& likes = like.GetOrAdd(target);
            // Only a member's first like is kept, so repeated likes count once; DeleteMessage
            // finds the entry by the message id stored here.
            if (!likes.ContainsKey(msg->senderUserId)) likes.Set(msg->senderUserId, msg->id);
            return;
        }
        default: return;
    }
}

void ChatHistory::DeleteMiniEmoji(int64_t target, int64_t userId) {
    const Ref<MiniEmojiData> data = miniEmoji.GetOrDefault(target);
    if (!data) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChatHistory_DeleteMiniEmoji_Data_Null);
    for (std::set<int64_t>& users : data->userIds) users.erase(userId);
    if (userId == UserItem::MyUserIdIfOpen()) data->myMessageId = -1;
}

void ChatHistory::DeleteMessage(int64_t messageId) {
    const Ref<ChatMessage> msg = messageDic.GetOrDefault(messageId);
    if (!msg) return;
    if (msg->messageType == Type::MiniEmoji) {
        const int64_t target = msg->GetJsonData<int64_t>(Key::MessageId);
        // Checked beforehand because DeleteMiniEmoji logs a missing entry as an error.
        if (miniEmoji.ContainsKey(target)) DeleteMiniEmoji(target, msg->senderUserId);
    } else if (msg->messageType == Type::Like) {
        if (OrderedMap<int64_t, int64_t>* likes = like.Find(msg->GetJsonData<int64_t>(Key::MessageId))) {
            for (const auto& [user, likeId] : *likes) {
                if (likeId == messageId) {
                    // The loop ends right after the removal, since that changes the map being
                    // walked.
                    likes->Remove(user);
                    break;
                }
            }
        }
    }
    for (int index = 0; index < messageList.Count(); ++index) {
        if (messageList[index]->id == messageId) {
            messageList.RemoveAt(index);
            break;
        }
    }
    messageDic.Remove(messageId);
}

int ChatHistory::GetLikeCount(int64_t messageId) const {
    const OrderedMap<int64_t, int64_t>* likes = like.Find(messageId);
    return likes ? likes->Count() : 0;
}

int64_t ChatHistory::GetMyLikeMessage(int64_t messageId) const {
    const OrderedMap<int64_t, int64_t>* likes = like.Find(messageId);
    return likes ? likes->GetOrDefault(UserItem::MyUserIdIfOpen(), -1) : -1;
}

bool ChatHistory::IsRecentRequestTicket(const Ref<ChatMessage>& msg) const {
    if (!msg || msg->messageType != Type::RequestTicket) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChatHistory_RequestTicket_Type_Mismatch);
        return false;
    }
    if (!msg->HasJsonKey(Key::RequestId)) return false;
    const Ref<RequestTicketData> data = requestTicket.GetOrDefault(msg->GetJsonData<int64_t>(Key::RequestId));
    // A renewed request leaves its older messages in the history; just the one named by
    // recentMessageId counts as recent.
    return data && data->recentMessageId == msg->id;
}

// Not a pure query: the first message asked about for a given text is recorded as the original, so
// the order of calls decides which copy counts. Asking again about the original still gives false.
// Other members' copies give true but stay in the channel.
bool ChatHistory::IsDuplicatedSeasonStartMessage(const Ref<ChatMessage>& msg) {
    const int64_t* first = seasonStart.Find(msg->message);
    if (!first) {
        seasonStart.Set(msg->message, msg->id);
        return false;
    }
    if (*first == msg->id) return false;
    if (msg->senderUserId == UserItem::MyUserIdIfOpen()) ChatBridge::ChatBridgeHelper::DeleteMessage(msg->id, nullptr);
    return true;
}

}
