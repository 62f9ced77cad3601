#pragma once

#include <optional>

#include "content/domain/type/community_types.h"
#include "platform/chat/chat_client.h"
#include "runtime/json/json.h"
#include "runtime/text/parse_number.h"

namespace Program::Model::Service::Content::Community::Chat {

/// The keys of a message's data, shared with every other client and with the game server.
namespace ChatCustomData {
inline constexpr const char* Original = "original";
inline constexpr const char* MessageId = "messageId";
inline constexpr const char* RequestId = "request.id";
inline constexpr const char* RequestGauge = "request.gauge";
inline constexpr const char* RequestTime = "request.time";
inline constexpr const char* RequestUserId = "request.userId";
inline constexpr const char* HelpGauge = "help.gauge";
/// Followed by the part index: "clothesSlot0", "clothesSlot1", ...
inline constexpr const char* ClothesSlot = "clothesSlot";
inline constexpr const char* SupportBoxCode = "CommunityActRewardData.code";
inline constexpr const char* ObjectId = "objectId";
inline constexpr const char* Nickname = "nickname";
inline constexpr const char* BanObjectId = "ban.objectId";
inline constexpr const char* BanNickname = "ban.nickname";
inline constexpr const char* AdminNickname = "admin.nickname";
inline constexpr const char* PromoteObjectId = "promote.objectId";
inline constexpr const char* PromoteNickname = "promote.nickname";
inline constexpr const char* PromoteGrade = "promote.grade";
inline constexpr const char* DemoteObjectId = "demote.objectId";
inline constexpr const char* DemoteNickname = "demote.nickname";
inline constexpr const char* DemoteGrade = "demote.grade";
}

/// One message of the club's chat room. Its custom type says what it is, and its data is a JSON object whose keys are
/// shared with every other client and with the game server.
class ChatMessage : public Object {
public:
    using Type = Domain::Type::CommunityChatType;

    /// An empty local message, such as the divider before the first unread one.
    ChatMessage() = default;
    /// From a channel message. Kinds that only the game server posts are honoured on admin messages only: from a
    /// member they read as plain text, so that no member can forge an expulsion or a promotion.
    explicit ChatMessage(const Platform::Chat::Message& message);

    static Type GetMessageType(const std::string& customType);
    static Type GetMessageType(const Platform::Chat::Message* message);
    static std::string GetMessageTypeString(Type type);
    static bool IsHiddenMessageType(Type type);
    /// Posted by the game server alone.
    static bool IsServerMessageType(Type type);

    bool HasJsonKey(const std::string& key) const;
    /// The value as text: a string's characters, a number's digits, other values as JSON; "" when missing.
    std::string GetJsonData(const std::string& key) const;
    /// The value as a number, whether it came as one or as its digits; the type's zero when it does not convert.
    template <class T>
    T GetJsonData(const std::string& key) const {
        return TryParseNumber<T>(GetJsonData(key)).value_or(T{});
    }
    /// `Good` when the text names no emoji.
    Domain::Type::EmojiType GetEmoji() const;
    /// The localised grade name under the key, "" when it is no number.
    std::string GetMemberGrade(const std::string& key) const;
    std::string ToDebugString() const;

    std::optional<Platform::Chat::Message> chatBridgeMessage;
    int64_t id = -1;
    int64_t createdAt = 0;
    std::string message;
    std::string data;
    std::string customType;
    Type messageType = Type::Message;
    int64_t senderUserId = -1;
    std::string senderNickname;

private:
    const Json& JsonData() const;
    mutable std::optional<Json> jsonData;
};

}
