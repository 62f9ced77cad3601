/*
 * Turns a raw channel message into a typed one: the custom type text becomes messageType through
 * TypeNames, and the data text becomes a JSON object at the first lookup. The JSON getters all go
 * through JsonData, which parses once and keeps the result. Unknown types, missing keys and
 * unknown emoji fall back to defaults.
 */
#include "features/community/model/chat/chat_message.h"

#include "core/analytics/client_error_log_handler.h"
#include "features/community/model/chat/chat_bridge.h"
#include "features/community/model/community_item.h"
#include "foundation/time/time_extension.h"
#include "runtime/enum_names.h"
#include "runtime/format.h"

namespace Program::Model::Service::Content::Community::Chat {

using Domain::Type::AnalystClientErrorCode;
using Domain::Type::EmojiType;
using Implement::ClientErrorLogHandler;
using Type = ChatMessage::Type;

namespace {

// Read in both directions and matched by whole name, so the order of the rows does not matter. A
// type without a row gives "" in GetMessageTypeString, which reads back as Message.
constexpr std::pair<std::string_view, Type> TypeNames[] = {
    {"", Type::Message},
    {"Emoji", Type::Emoji},
    {"Like", Type::Like},
    {"MiniEmoji", Type::MiniEmoji},
    {"RequestTicketHelp", Type::RequestTicketHelp},
    {"RequestTicket", Type::RequestTicket},
    {"ARG", Type::AchieveRankGrade},
    {"SC", Type::ShareClothes},
    {"N", Type::Notice},
    {"USB", Type::UpgradeSupportBox},
    {"AJ", Type::AlertJoin},
    {"AL", Type::AlertLeave},
    {"AB", Type::AlertBan},
    {"AP", Type::AlertPromote},
    {"AD", Type::AlertDemote},
    {"ASS", Type::AlertSeasonStart},
    {"NewMessageLine", Type::NewMessageLine},
};

// A name's position is its EmojiType value and also the index of its set in ChatHistory's
// MiniEmojiData, which has room for these five.
constexpr std::string_view EmojiNames[] = {"Good", "Exite", "Surprise", "Tear", "Angry"};
}

ChatMessage::ChatMessage(const Platform::Chat::Message& source)
    : chatBridgeMessage(source),
      id(source.messageId),
      createdAt(source.createdAt),
      message(source.message),
      data(source.data),
      customType(source.customType),
      messageType(GetMessageType(&source)) {
    // For other kinds senderUserId stays -1 and the nickname empty.
    if (source.kind == Platform::Chat::MessageKind::User) {
        senderUserId = ChatBridge::ChatBridgeHelper::ChatBridgeUserId(source.senderUserId);
        senderNickname = source.senderNickname;
    }
}

Type ChatMessage::GetMessageType(const std::string& type) {
    for (const auto& [name, value] : TypeNames) {
        if (name == type) return value;
    }
    return Type::Message;
}

Type ChatMessage::GetMessageType(const Platform::Chat::Message* source) {
    if (!source || source->kind == Platform::Chat::MessageKind::Other) return Type::Message;
    const Type type = GetMessageType(source->customType);
    // A member's message of type "AB" becomes Message, while an admin's stays AlertBan; customType
    // keeps the text as it came.
    if (source->kind == Platform::Chat::MessageKind::User && IsServerMessageType(type)) return Type::Message;
    return type;
}

std::string ChatMessage::GetMessageTypeString(Type type) {
    for (const auto& [name, value] : TypeNames) {
        if (value == type) return std::string(name);
    }
    return "";
}

// The last test relies on the enum's order: NewMessageLine and every type after it are hidden.
bool ChatMessage::IsHiddenMessageType(Type type) {
    return type == Type::Like || type == Type::MiniEmoji || type == Type::RequestTicketHelp ||
           static_cast<int>(type) >= static_cast<int>(Type::NewMessageLine);
}

// Tests a range of enum values, so a type placed between the two ends becomes server-only. A kind
// that members post has to lie outside it, or GetMessageType turns it into Message.
bool ChatMessage::IsServerMessageType(Type type) {
    return static_cast<int>(type) >= static_cast<int>(Type::UpgradeSupportBox) &&
           static_cast<int>(type) <= static_cast<int>(Type::AlertDemote);
}

// Changes to data are not seen once this has run. Data that is no JSON object is logged once,
// since the empty object stored in its place answers later lookups as missing keys.
const Json& ChatMessage::JsonData() const {
    if (!jsonData) {
        std::optional<Json> parsed = Json::TryParse(data);
        if (parsed && parsed->IsObject()) {
            jsonData = std::move(parsed);
        } else {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChatMessage_ParseData_Exception, data);
            jsonData = Json::Object();
        }
    }
    return *jsonData;
}

bool ChatMessage::HasJsonKey(const std::string& key) const { return JsonData().Has(key); }

std::string ChatMessage::GetJsonData(const std::string& key) const {
    const Json* value = JsonData().Find(key);
    if (!value || value->IsNull()) return "";
    if (value->IsString()) return value->As<std::string>();
    return value->ToString();
}

EmojiType ChatMessage::GetEmoji() const {
    for (size_t index = 0; index < std::size(EmojiNames); ++index) {
        if (EmojiNames[index] == message) return static_cast<EmojiType>(index);
    }
    ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChatMessage_GetEmoji_Exception, message);
    return EmojiType::Good;
}

std::string ChatMessage::GetMemberGrade(const std::string& key) const {
    // Parsed here because GetJsonData<int32_t> would turn a missing key into 0, which would then
    // be named as a grade.
    const std::optional<int32_t> grade = TryParseNumber<int32_t>(GetJsonData(key));
    if (!grade) return "";
    return CommunityItem::MemberGradeToString(static_cast<CommunityItem::Grade>(*grade));
}

std::string ChatMessage::ToDebugString() const {
    return Format("id:{0} time:{1} sender:{2} msgType:{3} customType:{4} msg:{5} data:{6}\n", id,
                  Extension::TimeExtension::MsToDateTime(createdAt).ToString("yyyy-MM-dd HH:mm:ss"), senderNickname,
                  static_cast<int>(messageType), customType, message, data);
}

}
