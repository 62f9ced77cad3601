/*
 * Fills one list row from one chat message, or refuses the message. Convert asks GetChatType which
 * kind of row the message and its sender call for, fills the fields that the kinds share from the
 * chat history and the club's member list, and then lets a switch on the message type fill the
 * rest. The history, the club and the user's own profile are read at the moment of the call, so a
 * row shows a later like, reaction or help only when it is converted again or changed by its
 * holder. Opened clothes and reward data add pictures and lists, and rows do without them
 * otherwise.
 */
#include "features/community/screens/chat_message_data.h"

#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/community/model/chat/chat_manager.h"
#include "features/community/model/community_act_reward.h"
#include "features/community/model/community_item.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/dressroom/model/clothes.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank.h"
#include "foundation/time/time_extension.h"
#include "runtime/format.h"
#include "runtime/text/parse_number.h"
#include "widgets/common/touch/touch_sensors.h"

namespace Program::Presents::LobbyPage::CommunityChat {

using namespace Model::Service::Content;
using Community::Chat::ChatManager;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;
using View::UILocale;
using Type = Model::Domain::Type::CommunityChatType;
namespace Key = Community::Chat::ChatCustomData;
namespace ConfigCode = Model::Domain::Code::ConfigCode;
namespace LocaleCode = Model::Domain::Code::LocaleCode;

namespace {

using NuvoLook = View::Content::Character::CharacterNuvoView::LookData;

/// The heroine in the member's outfit, or in the default one when the profile has none yet; none while the clothes
/// are not there to dress her.
std::optional<NuvoLook> LookOf(const Ref<UserItem>& member) {
    if (!Clothes::IsOpened()) return std::nullopt;
    // A null member gets the default outfit too, so callers that want no figure for a missing
    // member have to test for it first, as both cases in Convert do.
    const Ref<ClothesSlot> slot = member && member->Coordi() ? member->Coordi() : ClothesSlot::CreateDefaultSlot();
    return CharacterNuvoHelper::CreateLookData(true, *slot);
}

/// One line for each text id, `line` filled with it, rendered again whenever the language changes.
UILocale::Data LinesOf(Model::Domain::TextId line, List<Model::Domain::TextId> names) {
    // The lambda holds `line` and `names` by value because it runs again on a language change,
    // long after LinesOf has returned. The count passed is at least 1, even for an empty list.
    return UILocale::Data(true, std::max(1, names.Count()), [line, names](UILocale::Data& data) {
        std::string format;
        // The same data is filled on every run. Without the clearing, new values would land behind
        // the old ones and {0} would still pick the text of the former language.
        data.values->Clear();
        for (int index = 0; index < names.Count(); ++index) {
            // Builds one placeholder a line, with no break before the first: three names give {0},
            // {1} and {2} on three lines.
            format += (index ? "\n{" : "{") + std::to_string(index) + "}";
            // Both texts are resolved to plain strings here, which is why a change of language
            // needs the whole lambda again.
            data.values->Add(UILocale::Value(Format(UILocale::Value(line).Get(), UILocale::Value(names[index]).Get())));
        }
        data.format = true;
        data.text = UILocale::Value(format);
    });
}

}

// Four message types have separate rows for the user's own messages and those of others; the
// remaining ones look the same for every sender.
ChatMessageData::ChatType ChatMessageData::GetChatType(const Message& msg, bool mine) {
    switch (msg.messageType) {
        case Type::Message: return mine ? ChatType::MessageMine : ChatType::MessageOther;
        case Type::Emoji: return mine ? ChatType::EmojiMine : ChatType::EmojiOther;
        case Type::RequestTicket: return mine ? ChatType::RequestTicketMine : ChatType::RequestTicketOther;
        case Type::AchieveRankGrade: return mine ? ChatType::RankUpMine : ChatType::RankUpOther;
        case Type::ShareClothes: return ChatType::ShareClothesSlot;
        case Type::Notice: return ChatType::Notice;
        case Type::UpgradeSupportBox: return ChatType::SupportBoxLevelUp;
        // The six alerts share one row type and are told apart by GetAlertType. A new alert has to
        // be added in both switches: missing here it gets no row, missing there it reads as a
        // join.
        case Type::AlertJoin:
        case Type::AlertLeave:
        case Type::AlertBan:
        case Type::AlertPromote:
        case Type::AlertDemote:
        case Type::AlertSeasonStart: return ChatType::Alert;
        case Type::NewMessageLine: return ChatType::NewMessageLine;
        default: return ChatType::Hidden;
    }
}

// Meaningful for messages that GetChatType maps to Alert; for a type without a case the answer is
// Join as well.
ChatMessageData::AlertType ChatMessageData::GetAlertType(const Message& msg) {
    switch (msg.messageType) {
        case Type::AlertLeave: return AlertType::Leave;
        case Type::AlertBan: return AlertType::Ban;
        case Type::AlertPromote: return AlertType::Promote;
        case Type::AlertDemote: return AlertType::Demote;
        case Type::AlertSeasonStart: return AlertType::SeasonStart;
        default: return AlertType::Join;
    }
}

// Works in three steps: refusals that need no row, the shared fields, then the fields of the type.
// Some refusals come in the last step, when `data` is already partly written. Fields that a type
// does not use are left untouched, so the caller should pass a fresh row or a reused one may keep
// an old picture or text.
bool ChatMessageData::Convert(const Ref<Message>& msg, Row& data, int32_t dataIndex) const {
    if (!msg || !opened) return false;
    // Without the user's own data it cannot be decided whose message this is, so the row is
    // refused and the case logged.
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    if (!me) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CommunityRegisteredChatMsg_Convert_MyData_Null);
        return false;
    }
    const Type type = msg->messageType;
    if (type == Type::RequestTicketHelp || type == Type::MiniEmoji || type == Type::Like) return false;
    const bool mine = msg->senderUserId == me->UserID();
    const ChatType chatType = GetChatType(*msg, mine);
    if (chatType == ChatType::Hidden) return false;
    Community::Chat::ChatHistory& history = ChatManager::History();
    // Refused before any field is written: a request that the history does not count as recent
    // gets no card.
    if (type == Type::RequestTicket && !history.IsRecentRequestTicket(msg)) return false;

    // Stays null without a club or when the sender is not in it. The row then shows the grade
    // None, a ticket request is refused and a rank-up appears without its figure.
    Ref<UserItem> member;
    if (const Ref<CommunityItem> club = CommunityItem::MyData()) {
        member = club->GetMember(msg->senderUserId);
        // The order of the branches matters. A message of the admin kind whose sender is no member
        // keeps no member, even if it bears the user's own id; only after that may the user's own
        // profile stand in for a missing entry in the member list.
        if (!member && msg->chatBridgeMessage && msg->chatBridgeMessage->kind == Platform::Chat::MessageKind::Admin) {
            member = nullptr;
        } else if (!member && mine) {
            member = me;
        }
    }

    data.dataIndex = dataIndex;
    data.messageId = msg->id;
    data.chatType = chatType;
    if (chatType == ChatType::Alert) data.alertType = GetAlertType(*msg);
    data.mine = mine;
    data.touch = touch;
    data.createdAt = Extension::TimeExtension::MsToDateTime(msg->createdAt);
    data.localeUserName = UILocale::Data(msg->senderNickname);
    data.localeMemberGrade = UILocale::Data(
        CommunityItem::MemberGradeToString(member ? member->Community().Grade() : CommunityItem::Grade::None));
    if (const Ref<Community::Chat::ChatHistory::MiniEmojiData> reactions = history.GetMiniEmojiData(msg->id)) {
        // A negative `myMessageId` means that the user has not reacted yet, so the button to add a
        // reaction is offered. Each count is the number of user ids under that kind, for example 3
        // ids give 3, and `userIds` must have at least as many kinds as the row has counters.
        data.miniEmojiAddButton = reactions->myMessageId < 0;
        for (size_t kind = 0; kind < data.miniEmojiCount.size(); ++kind) {
            data.miniEmojiCount[kind] = static_cast<int32_t>(reactions->userIds[kind].size());
        }
    } else {
        // No entry means no reactions so far: the button is offered and the counters stay as the
        // row came with them.
        data.miniEmojiAddButton = true;
    }
    data.likeCount = history.GetLikeCount(msg->id);
    data.myLike = history.GetMyLikeMessage(msg->id) > 0;

    // From here on `break` keeps the row, even with some fields empty, while `return false` drops
    // it.
    switch (type) {
        case Type::Message: data.localeMessage = UILocale::Data(msg->message); break;
        case Type::Emoji: data.emoji = msg->GetEmoji(); break;
        case Type::RequestTicket: {
            if (!member) return false;
            data.nuvoLook = LookOf(member);
            data.localeTitle = UILocale::Data(LocaleCode::FAMILY_CHAT_TICKET_CALL_MSG_TITLE);
            // A phrase that is no text id reads as the first of the four.
            const std::optional<int64_t> phrase = TryParseNumber<int64_t>(msg->message);
            // The phrase travels as the decimal number of its text id, written by
            // ChatRequestTicket::SendRequestTicketMessage, so each reader sees it in their own
            // language.
            data.localeMessage = UILocale::Data(static_cast<Model::Domain::TextId>(
                phrase ? *phrase : static_cast<int64_t>(LocaleCode::FAMILY_CHAT_TICKET_CALL_MSG_MSG1)));
            // The request id in the message's JSON leads to the helps that the history has
            // gathered. The result may be null, which counts as no help yet.
            const Ref<Community::Chat::ChatHistory::RequestTicketData> request =
                history.GetRequestTicketData(msg->GetJsonData<int64_t>(Key::RequestId));
            // A complete request shows 5/5 without asking for the count; otherwise two helps give
            // `extraNumber` 2 and the text 2/5. The 5 has to match FullGauge in
            // chat_request_ticket.cpp.
            if (request && request->IsHelpComplete()) {
                data.extraNumber = 5;
                data.localeExtra1 = UILocale::Data("5/5");
                data.localeExtra2 = UILocale::Data(LocaleCode::FAMILY_CHAT_TICKET_CALL_MSG_BTN_COMPLETE);
            } else {
                data.extraNumber = request ? request->HelpedCount() : 0;
                data.localeExtra1 = UILocale::Data(Format("{0}/5", data.extraNumber));
                data.localeExtra2 = UILocale::Data(LocaleCode::FAMILY_CHAT_TICKET_CALL_MSG_BTN_HELP);
            }
            data.extraDateTime = DateTime();
            if (request) {
                // The user may have helped the same request several times, and the latest time
                // counts. Without a help the default DateTime remains, which the next step reads
                // as never helped.
                if (const List<DateTime>* steps = request->helpers.Find(me->UserID())) {
                    for (const DateTime step : *steps) data.extraDateTime = std::max(data.extraDateTime, step);
                }
            }
            // Without the cool time in the configuration a help may follow at once.
            data.helpAgainAt = DateTime();
            // With a cool time of 30 minutes, a last help at 12:00 gives 12:30. NoInteger has to
            // be ruled out, or it would be added as if it were minutes.
            if (const int32_t coolMinutes = Config::GetInteger(ConfigCode::COMMUNITY_HELP_TICKET_COOL_TIME);
                data.extraDateTime != DateTime() && coolMinutes != Config::NoInteger) {
                data.helpAgainAt = data.extraDateTime.AddMinutes(coolMinutes);
            }
            break;
        }
        case Type::AchieveRankGrade:
            // Unlike a ticket request, a rank-up outlives its sender's membership and is merely
            // shown without the figure.
            if (member) data.nuvoLook = LookOf(member);
            // A text that is no number counts as grade 0.
            data.extraNumber = TryParseNumber<int32_t>(msg->message).value_or(0);
            data.localeTitle = UILocale::Data(LocaleCode::FAMILY_CHAT_MSG_RANKUP_TITLE);
            data.localeMessage = UILocale::Data(LocaleCode::FAMILY_CHAT_MSG_RANKUP_SUBTITLE);
            data.localeExtra1 = UILocale::Data::Formatted(LocaleCode::FAMILY_CHAT_MSG_RANKUP_MSG,
                                                          UILocale::Value(Rank::GetGradeLocaleCodes(data.extraNumber)));
            break;
        case Type::ShareClothes: {
            data.localeTitle = UILocale::Data(LocaleCode::FAMILY_CHAT_MSG_SHARE_CLOTHES_TITLE);
            data.localeExtra1 = UILocale::Data(LocaleCode::FAMILY_CHAT_MSG_SHARE_CLOTHES_DRESSCODE);
            // Without the clothes data the row still appears, with its title and label but no
            // figure or lists.
            if (!Clothes::IsOpened()) break;
            // The outfit as the message carries it, one piece a place; a place that names none stays empty.
            const Ref<ClothesSlot> slot = ClothesSlot::CreateDefaultSlot();
            for (int place = 0; place < Clothes::PartsCount; ++place) {
                // Each place has its own key, the common name followed by the number of the place,
                // so place 3 is read from the key ending in 3.
                const int64_t code = msg->GetJsonData<int64_t>(Key::ClothesSlot + std::to_string(place));
                // Null is set on purpose for a place without a code: the slot starts as the
                // default outfit, and skipping the place would show a default piece as if it had
                // been shared.
                slot->PartsItem().Set(static_cast<ClothesSlot::PartsType>(place),
                                      code > 0 ? Clothes::GetData(code) : nullptr);
            }
            data.nuvoLook = CharacterNuvoHelper::CreateLookData(true, *slot);
            List<Model::Domain::TextId> pieces;
            for (int place = 0; place < Clothes::PartsCount; ++place) {
                // Empty places are left out, so the list of names has no gaps.
                if (const Ref<Clothes>& piece = slot->PartsItem().At(place)) pieces.Add(piece->LocaleName());
            }
            // Sets, so that a style or hash tag shared by two pieces gives one line and not two.
            OrderedSet<Clothes::StyleType> styles;
            OrderedSet<int64_t> hashTags;
            slot->PartsItem().CollectInfo(&styles, &hashTags);
            List<Model::Domain::TextId> tags;
            for (const Clothes::StyleType style : styles) tags.Add(Clothes::GetStyleLocale(style));
            // A hash tag's number is itself a text id, whereas a style needs GetStyleLocale to
            // find its text.
            for (const int64_t tag : hashTags) tags.Add(tag);
            data.localeMessage = LinesOf(LocaleCode::FAMILY_CHAT_MSG_SHARE_CLOTHES_SUBTITLE, pieces);
            data.localeExtra2 = LinesOf(LocaleCode::FAMILY_CHAT_MSG_SHARE_CLOTHES_TAG, tags);
            break;
        }
        case Type::Notice:
            data.localeTitle = UILocale::Data(LocaleCode::FAMILY_CHAT_MSG_NOTICE_TITLE);
            data.localeMessage = UILocale::Data(msg->message);
            break;
        case Type::UpgradeSupportBox: {
            data.localeTitle = UILocale::Data(LocaleCode::FAMILY_CHAT_MSG_NOTICE_BOXUP_TITLE);
            const Ref<CommunityActReward> reward =
                CommunityActReward::IsOpened()
                    ? CommunityActReward::GetContent(msg->GetJsonData<int64_t>(Key::SupportBoxCode))
                    : nullptr;
            // An unknown code or unopened reward data leaves a row with its title alone.
            if (!reward) break;
            data.cdnSprite = reward->NpcCdnSprite();
            data.cdnSprite2 = reward->BoxCdnSprite();
            data.localeMessage = UILocale::Data(reward->MessageCode());
            // The points are formatted with digit groups and no decimals, as in 12,000.
            data.localeExtra1 =
                UILocale::Data::Formatted(LocaleCode::FAMILY_CHAT_MSG_NOTICE_BOXUP,
                                          Format("{0:N0}", reward->PointCondition()), UILocale::Value(reward->NameCode()));
            data.extraNumber = static_cast<int32_t>(reward->Level());
            break;
        }
        // The alerts take their names from the message's JSON and not from the member list,
        // because someone who left or was banned is no longer found there.
        case Type::AlertJoin:
            data.localeMessage =
                UILocale::Data::Formatted(LocaleCode::FAMILY_CHAT_MSG_NOTICE_IN, msg->GetJsonData(Key::Nickname));
            break;
        case Type::AlertLeave:
            // A leaving member's name comes under the same key as a banned one's.
            data.localeMessage =
                UILocale::Data::Formatted(LocaleCode::FAMILY_CHAT_MSG_NOTICE_OUT, msg->GetJsonData(Key::BanNickname));
            break;
        case Type::AlertBan:
            data.localeMessage =
                UILocale::Data::Formatted(LocaleCode::FAMILY_CHAT_MSG_NOTICE_KICK, msg->GetJsonData(Key::AdminNickname),
                                          msg->GetJsonData(Key::BanNickname));
            break;
        case Type::AlertPromote:
            // The arguments fill the placeholders by position: who promoted, who was promoted, the
            // new grade. Changing their order means changing the text in every language.
            data.localeMessage = UILocale::Data::Formatted(
                LocaleCode::FAMILY_CHAT_MSG_NOTICE_UP, msg->GetJsonData(Key::AdminNickname),
                msg->GetJsonData(Key::PromoteNickname), msg->GetMemberGrade(Key::PromoteGrade));
            break;
        case Type::AlertDemote:
            data.localeMessage =
                UILocale::Data::Formatted(LocaleCode::FAMILY_CHAT_MSG_NOTICE_DOWN, msg->GetJsonData(Key::AdminNickname),
                                          msg->GetJsonData(Key::DemoteNickname), msg->GetMemberGrade(Key::DemoteGrade));
            break;
        case Type::AlertSeasonStart:
            // A season start that the history knows as a duplicate is dropped, so the same start
            // is not marked twice.
            if (history.IsDuplicatedSeasonStartMessage(msg)) return false;
            data.localeMessage = UILocale::Data(LocaleCode::FAMILY_CHAT_MSG_NOTICE_START);
            break;
        // The line before the unread messages is converted like a message, though it needs nothing
        // but its title.
        case Type::NewMessageLine: data.localeTitle = UILocale::Data(LocaleCode::FAMILY_CHAT_MSG_NEW); break;
        // Hidden types have returned above and the others have a case. A type added to GetChatType
        // but not here would give a row with the shared fields alone.
        default: break;
    }
    return true;
}

}
