/*
 * Owns the chat history and the player's chat cache, and posts notices and season starts. Listen
 * hooks OnCommunityLeave to the leave and ban events; it wipes both stores, or holds the event
 * back while the app is suspended. Both posting methods take the same path: read the channel's
 * metadata, change the cached copy, write it, restore the old value on failure, and send a chat
 * message on success.
 */
#include "features/community/model/chat/chat_manager.h"

#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/files/client_cache_file.h"
#include "core/pages/present.h"
#include "features/community/model/chat/chat_bridge.h"
#include "features/community/model/community_item.h"
#include "features/player/model/user_item.h"
#include "foundation/time/time_extension.h"
#include "net/net_time.h"
#include "popup/system/system_pop.h"

namespace Program::Model::Service::Content::Community::Chat {

using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::CommunityType;
using Domain::Type::AnalystClientErrorCode;
using Domain::Type::CommunityChatType;
using Extension::TimeExtension::DateTimeToUnixTimeMs;
using Extension::TimeExtension::MsToDateTime;
using Bridge = ChatBridge::ChatBridgeHelper;
namespace LocaleCode = Domain::Code::LocaleCode;

namespace {

const Core::ClientCacheFile CacheFile{"chat_cache.json", "ChatCache"};
}

// The cache.

DateTime ChatManager::LocalCache::LastTimeSendNotice() const { return MsToDateTime(lastTimeSendNotice); }
// Like the other setters, saves the whole record at once, so Load has to run before the first of
// them; otherwise the defaults still in memory go out in place of the saved values.
void ChatManager::LocalCache::SetLastTimeSendNotice(DateTime value) {
    lastTimeSendNotice = DateTimeToUnixTimeMs(value);
    Save();
}
void ChatManager::LocalCache::SetReadRecentMessageId(int64_t value) {
    readRecentMessageId = value;
    Save();
}
DateTime ChatManager::LocalCache::LastTimeRead() const { return MsToDateTime(lastTimeRead); }
void ChatManager::LocalCache::SetLastTimeRead(DateTime value) {
    lastTimeRead = DateTimeToUnixTimeMs(value);
    Save();
}
DateTime ChatManager::LocalCache::ChattingBanStart() const { return MsToDateTime(chattingBanStart); }
void ChatManager::LocalCache::SetChattingBanStart(DateTime value) {
    chattingBanStart = DateTimeToUnixTimeMs(value);
    Save();
}
void ChatManager::LocalCache::SetChattingBanCount(int32_t value) {
    chattingBanCount = value;
    Save();
}

void ChatManager::LocalCache::Load() {
    *this = LocalCache();
    const Json json = CacheFile.Load(UserItem::MyUserIdIfOpen());
    if (json.IsNull()) return;
    const auto moment = [&json](const char* key) {
        return Core::ClientCacheFile::ReadMoment(json, key, "CHAT:CACHE:UNREADABLE_TIME");
    };
    lastTimeSendNotice = moment("lastTimeSendNotice");
    readRecentMessageId = Core::JsonHelper::GetPropertyValue<int64_t>(json, "readRecentMessageId", -1);
    chattingBanStart = moment("chattingBanStart");
    chattingBanCount = Core::JsonHelper::GetPropertyValue<int32_t>(json, "chattingBanCount", 0);
}

// lastTimeRead is left out, so Load brings it back to 0, whatever SetLastTimeRead stored.
void ChatManager::LocalCache::Save() const {
    CacheFile.Save(UserItem::MyUserIdIfOpen(), Json::Object({{"lastTimeSendNotice", lastTimeSendNotice},
                                                             {"readRecentMessageId", readRecentMessageId},
                                                             {"chattingBanStart", chattingBanStart},
                                                             {"chattingBanCount", chattingBanCount}}));
}

// The manager.

ChatManager& ChatManager::Instance() {
    // The instance is never destroyed, so code that runs during exit can still reach it. Listen is
    // called on each access, which is how a reopened event bus gets noticed.
    [[clang::no_destroy]] static const Ref<ChatManager> instance(new ChatManager());
    instance->Listen();
    return *instance;
}

void ChatManager::Listen() {
    // The bus forgets its listeners when it closes, and the manager outlives it: listen again on a new bus.
    if (!GlobalEventManager::IsOpened() || listeningGeneration == GlobalEventManager::Generation()) return;
    listeningGeneration = GlobalEventManager::Generation();
    const Core::CallbackGlobalEvent handler{this, &ChatManager::OnCommunityLeave};
    for (CommunityType type : {CommunityType::CommunityLeave, CommunityType::CommunityBan}) {
        // Removing the handler before adding it keeps it from being registered twice, which would
        // run the clean-up twice for one event.
        GlobalEventManager::Unregist(Category::Community, type, handler);
        GlobalEventManager::Regist(Category::Community, type, handler);
    }
}

void ChatManager::OnAppResume() {
    // Must be cleared before the replay, or OnCommunityLeave would put each held event back into
    // eventBackups. The flag starts as true, so events that come before the first resume are held
    // as well.
    suspended = false;
    eventBackups.DoBackupEventsAll();
}

void ChatManager::OnCommunityLeave(const Core::EventValues& values) {
    if (suspended) return eventBackups.OnBackup(values, {this, &ChatManager::OnCommunityLeave});
    Bridge::Disconnect();
    history->Clear();
    localCache = LocalCache();
    // Saves the defaults to the file too; with the assignment alone, the next Load would bring
    // back the read mark and ban from before the player left.
    localCache.Save();
}

std::string ChatManager::GetNoticeMessage() const { return Bridge::GetChannelMetaDataCache(channelMetaDataKeyNotice); }

void ChatManager::SetNoticeMessage(const std::string& message, Delegate<void(bool)> callback) {
    const auto answer = [callback](bool ok) {
        if (callback) callback(ok);
    };
    // Reads first, so that the value kept in previous is the channel's present notice.
    // SetChannelMetaData takes no value, so the cache has to be filled before it is called.
    Bridge::GetChannelMetaData([message, answer](bool read) {
        if (!read) return answer(false);
        const std::string previous = Bridge::GetChannelMetaDataCache(channelMetaDataKeyNotice);
        Bridge::SetChannelMetaDataCache(channelMetaDataKeyNotice, message);
        Bridge::SetChannelMetaData([message, previous, answer](bool written) {
            if (!written) {
                // The channel kept its notice, so the cache must not show the one that was never posted.
                Bridge::SetChannelMetaDataCache(channelMetaDataKeyNotice, previous);
                return answer(false);
            }
            Bridge::SendMessage(message, "{}", CommunityChatType::Notice, [answer](Ref<ChatMessage>) {
                Cache().SetLastTimeSendNotice(Core::NetTime::Time());
                answer(true);
            });
        });
    });
}

// Gives 0 both when no season is stored and when the text is no number; just the second case is
// logged.
int64_t ChatManager::GetSeasonStart() const {
    const std::string text = Bridge::GetChannelMetaDataCache(channelMetaDataKeySeasonStart);
    if (text.empty()) return 0;
    const std::optional<int64_t> value = TryParseNumber<int64_t>(text);
    if (!value) {
        Implement::ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChatManager_GetSeasonStart_Exception,
                                                     text);
        return 0;
    }
    return *value;
}

void ChatManager::SetSeasonStart(int64_t endAt, Delegate<void(bool)> callback) {
    const auto answer = [callback](bool ok) {
        if (callback) callback(ok);
    };
    // The captured Ref keeps the manager alive until the answer comes, as the lambda calls
    // GetSeasonStart on it.
    Bridge::GetChannelMetaData([this, self = Ref(this), endAt, answer](bool read) {
        // Compared after the read, so another member's announcement is seen. With 500 stored, an
        // endAt of 500 gives false, while 900 is written, and 500 put back if that fails. While
        // nothing is stored, an endAt of 0 gives false too.
        if (!read || GetSeasonStart() == endAt) return answer(false);
        const std::string previous = Bridge::GetChannelMetaDataCache(channelMetaDataKeySeasonStart);
        Bridge::SetChannelMetaDataCache(channelMetaDataKeySeasonStart, std::to_string(endAt));
        Bridge::SetChannelMetaData([endAt, previous, answer](bool written) {
            if (!written) {
                Bridge::SetChannelMetaDataCache(channelMetaDataKeySeasonStart, previous);
                return answer(false);
            }
            // The same season gives the same digits on each client, which lets
            // ChatHistory::IsDuplicatedSeasonStartMessage match copies by their text.
            Bridge::SendMessage(std::to_string(endAt), "{}", CommunityChatType::AlertSeasonStart,
                                [answer](Ref<ChatMessage>) { answer(true); });
        });
    });
}

// The chat is not cleared here but through CommunityBan, for which Listen registers
// OnCommunityLeave. CommunityItem handles the expulsion first, so listeners of both events run
// after it.
void ChatManager::OnBanned() {
    CommunityItem::OnBanned();
    GlobalEventManager::Notify(Category::Community, CommunityType::CommunityBan);
    GlobalEventManager::Notify(Category::Community, CommunityType::UpdateMine);
    using namespace Presents::PopupController;
    // The player hears of it at once only in the lobby.
    if (!Core::Present::IsCurrent("Lobby")) return;
    // The dialog needs the texts and the dialog pool, which a run without screens lacks.
    if (!Locale::IsOpened()) return;
    SystemPop::Show("", Locale::Get(LocaleCode::FAMILY_MANAGE_BANISH, "소모임에서 당신이 추방되었어요."),
                    SystemPopBtnStyle::Ok, true, SystemPopIconType::Default,
                    Locale::Get(LocaleCode::SYSTEM_POP_MAINTENANCE_OK, "확인"), "", nullptr, nullptr, nullptr);
}

}
