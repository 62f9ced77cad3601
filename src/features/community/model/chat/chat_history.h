#pragma once

#include <array>
#include <set>

#include "features/community/model/chat/chat_message.h"
#include "runtime/ordered_map.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service::Content::Community::Chat {

/// The club chat's loaded messages, oldest first, and what the hidden kinds say about the others: reactions, likes
/// and how far each music-ticket request has been helped.
class ChatHistory : public Object {
public:
    struct MiniEmojiData : Object {
        int64_t myMessageId = -1;
        /// The members who reacted, by emoji; a member stands in one set at most.
        std::array<std::set<int64_t>, 5> userIds;
    };

    struct RequestTicketData : Object {
        /// A request is full at five steps.
        static constexpr int32_t MaxGauge = 5;

        /// When the newest message of the request was posted; the zero date while that is unknown.
        DateTime requestTime;
        int32_t gaugeStartCount = 0;
        int64_t userObjectId = -1;
        int64_t recentMessageId = -1;
        /// By helper: one date for each gauge step that the helper's helps added.
        OrderedMap<int64_t, List<DateTime>> helpers;

        int32_t HelpedCount() const;
        bool IsHelpComplete() const { return HelpedCount() > 4; }
    };

    const List<Ref<ChatMessage>>& Messages() const { return messageList; }
    const OrderedMap<std::string, int64_t>& SeasonStart() const { return seasonStart; }

    void Clear();
    Ref<ChatMessage> GetFirstMessage() const { return messageList.IsEmpty() ? nullptr : messageList[0]; }
    Ref<ChatMessage> GetMessage(int64_t messageId) const { return messageDic.GetOrDefault(messageId); }
    /// A newly arrived message, at the end; false when it is known already or hidden for a former member.
    bool AddMessage(const Ref<ChatMessage>& msg);
    /// A page of older messages; those it does not take are removed from `pageBuffer`.
    void AddPrevPage(List<Ref<ChatMessage>>& pageBuffer);
    bool HaveNewMessages(const List<Ref<ChatMessage>>& messages) const;
    void DeleteMessage(int64_t messageId);
    void CollectHiddenInfos(const Ref<ChatMessage>& msg);
    void RecollectAllHiddenInfos();

    Ref<MiniEmojiData> GetMiniEmojiData(int64_t messageId) const { return miniEmoji.GetOrDefault(messageId); }
    /// The number of members who liked the message.
    int GetLikeCount(int64_t messageId) const;
    /// The id of the player's own like of the message, or -1.
    int64_t GetMyLikeMessage(int64_t messageId) const;
    Ref<RequestTicketData> GetRequestTicketData(int64_t requestTicketObjectId) const {
        return requestTicket.GetOrDefault(requestTicketObjectId);
    }
    bool IsRecentRequestTicket(const Ref<ChatMessage>& msg) const;
    /// A season start that another message announced first; the player's own copy is deleted from the channel.
    bool IsDuplicatedSeasonStartMessage(const Ref<ChatMessage>& msg);
    /// Rank-ups and ticket requests of members who have left are not shown.
    static bool LeavedMembersHideTarget(const Ref<ChatMessage>& msg);

private:
    void DeleteMiniEmoji(int64_t target, int64_t userId);

    List<Ref<ChatMessage>> messageList;
    OrderedMap<int64_t, Ref<ChatMessage>> messageDic;
    OrderedMap<int64_t, Ref<MiniEmojiData>> miniEmoji;
    OrderedMap<int64_t, OrderedMap<int64_t, int64_t>> like;
    OrderedMap<int64_t, Ref<RequestTicketData>> requestTicket;
    OrderedMap<std::string, int64_t> seasonStart;
};

}
