#pragma once

#include "core/events/global_event_manager.h"
#include "features/community/model/chat/chat_history.h"

namespace Program::Model::Service::Content::Community::Chat {

/// The club chat's model for the whole run: the history, and the player's chat cache. It forgets both when the player
/// leaves the club or is expelled, and posts notices and season starts through the channel's metadata.
class ChatManager : public Object {
public:
    static constexpr const char* channelMetaDataKeyNotice = "notice";
    static constexpr const char* channelMetaDataKeySeasonStart = "season.start";

    /// "data/chat_cache.json": when the player last posted a notice, the newest message read, and the flood ban.
    class LocalCache {
    public:
        DateTime LastTimeSendNotice() const;
        void SetLastTimeSendNotice(DateTime value);
        int64_t ReadRecentMessageId() const { return readRecentMessageId; }
        void SetReadRecentMessageId(int64_t value);
        /// Kept in memory only.
        DateTime LastTimeRead() const;
        void SetLastTimeRead(DateTime value);
        DateTime ChattingBanStart() const;
        void SetChattingBanStart(DateTime value);
        int32_t ChattingBanCount() const { return chattingBanCount; }
        void SetChattingBanCount(int32_t value);

        /// Starts from the defaults: a file that is missing, damaged or another player's leaves nothing behind.
        void Load();
        void Save() const;

    private:
        int64_t lastTimeSendNotice = 0;
        int64_t readRecentMessageId = -1;
        int64_t lastTimeRead = 0;
        int64_t chattingBanStart = 0;
        int32_t chattingBanCount = 0;
    };

    static ChatManager& Instance();
    static ChatHistory& History() { return *Instance().history; }
    static LocalCache& Cache() { return Instance().localCache; }
    /// The player was expelled: the club's clean-up, the events, and the dialog.
    static void OnBanned();

    void OnAppSuspend() { suspended = true; }
    void OnAppResume();
    void OnJoinedAnotherCommunity() { eventBackups.Clear(); }
    void OnCommunityLeave(const Core::EventValues& values);
    std::string GetNoticeMessage() const;
    /// True once the channel holds the notice; a failed write leaves the cached notice as it was.
    void SetNoticeMessage(const std::string& message, Delegate<void(bool)> callback);
    int64_t GetSeasonStart() const;
    /// False when another member announced this season already.
    void SetSeasonStart(int64_t endAt, Delegate<void(bool)> callback);
    bool IsSuspended() const { return suspended; }

private:
    ChatManager() = default;
    void Listen();

    Ref<ChatHistory> history = MakeRef<ChatHistory>();
    LocalCache localCache;
    bool suspended = true;
    Core::GlobalEventManager::BackupHelper eventBackups;
    int32_t listeningGeneration = -1;
};

}
