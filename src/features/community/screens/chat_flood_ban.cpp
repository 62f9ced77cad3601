#include "features/community/screens/chat_flood_ban.h"

#include <algorithm>

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "features/community/model/chat/chat_manager.h"

namespace Program::Presents::LobbyPage {

namespace ConfigCode = Model::Domain::Code::ConfigCode;
using Model::Service::Content::Config;
using Model::Service::Content::Community::Chat::ChatManager;

namespace {

constexpr size_t FloodSends = 5;

/// More than the reset period since the last ban; a missing key counts as no period at all.
bool IsResetPassed(DateTime now) {
    const int32_t minutes = Config::GetInteger(ConfigCode::COMMUNITY_CHAT_DUPLICATION_RESET);
    return (now - ChatManager::Cache().ChattingBanStart()).TotalMinutes() > static_cast<double>(minutes);
}

}

bool ChatFloodBan::OnSend(float frameSeconds, DateTime now) {
    chatTime.push_back(frameSeconds);
    if (chatTime.size() < FloodSends) return false;
    if (chatTime.size() > FloodSends) chatTime.pop_front();
    // A missing window is the smallest integer, which no span undercuts.
    const int32_t window = Config::GetInteger(ConfigCode::COMMUNITY_CHAT_DUPLICATION_CONDITION_TIME);
    if (!(frameSeconds - chatTime.front() < static_cast<float>(window))) return false;
    ChatManager::LocalCache& cache = ChatManager::Cache();
    cache.SetChattingBanCount(IsResetPassed(now) ? 1 : cache.ChattingBanCount() + 1);
    cache.SetChattingBanStart(now);
    return true;
}

bool ChatFloodBan::IsStillChattingBan(DateTime now) {
    static constexpr int64_t Lengths[] = {ConfigCode::COMMUNITY_CHAT_DUPLICATION_BAN_TIME_LEVEL_1,
                                          ConfigCode::COMMUNITY_CHAT_DUPLICATION_BAN_TIME_LEVEL_2,
                                          ConfigCode::COMMUNITY_CHAT_DUPLICATION_BAN_TIME_LEVEL_3};
    const int32_t level = std::min(3, ChatManager::Cache().ChattingBanCount());
    if (level < 1) return false;
    const int32_t seconds = Config::GetInteger(Lengths[level - 1]);
    return (now - ChatManager::Cache().ChattingBanStart()).TotalSeconds() < static_cast<double>(seconds);
}

bool ChatFloodBan::CheckChattingBan(DateTime now) {
    if (!IsStillChattingBan(now)) return true;
    // A ban that outlasts the reset period forgets its level, and with it the ban itself: the buttons come back now,
    // since with no level left the timer stops looking.
    if (!IsResetPassed(now)) return false;
    ChatManager::Cache().SetChattingBanCount(0);
    return true;
}

}
