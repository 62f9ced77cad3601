#include "app/wiring.h"

#include "core/analytics/analyst.h"
#include "core/app/game_clock.h"
#include "core/files/app_storage.h"
#include "features/community/model/chat/chat_bridge.h"
#include "features/player/model/account.h"
#include "features/player/model/user_item.h"
#include "net/net_time.h"
#include "net/transport/http_client.h"
#include "platform/analytics/file_analytics.h"
#include "platform/chat/stand_in_chat_client.h"

namespace Program {

using namespace Model::Service;
using namespace Implement;

namespace {

/// Without the network it reads as a clock that is not synchronised, on which no alarm is due.
DateTime ServerTime() { return Core::NetTime::IsOpened() ? Core::NetTime::Time() : DateTime::MinValue; }

Analyst::Wiring Analytics() {
    return {
        .client = MakeRef<Platform::FileAnalytics>(Core::AppStorage::FolderDocument().GetFilename("analytics.jsonl")),
        .userId = [] { return Content::UserItem::IsOpened() ? Content::UserItem::MyUserId() : int64_t{-1}; },
        .userInfo = [] { return Content::Account::IsOpened() ? Content::Account::GetUserInfo() : std::string(); },
        .nickname =
            [] {
                const Ref<Content::UserItem> mine =
                    Content::UserItem::IsOpened() ? Content::UserItem::GetMyData() : nullptr;
                return mine ? mine->NickName() : std::string();
            },
    };
}

/// The club chat lives beside the game calls on the same server: the calls' address without its "/api".
std::string ChatAddress() {
    std::string address = HttpClient::IsOpened() ? HttpClient::ApiAddress() : std::string();
    if (address.ends_with("/api")) address.resize(address.size() - 4);
    return address;
}

}

void Wire(BuildSettings build) {
    BuildSettings::SetCurrent(std::move(build));
    App::SetWiring(CoreServices());
    AppImpl::SetWiring(GameServices());
    Analyst::SetWiring(Analytics());
    Core::GameClock::SetSource(ServerTime);
    Content::Community::Chat::ChatBridge::ChatBridgeHelper::SetClient(
        MakeRef<Platform::Chat::StandInChatClient>(ChatAddress));
}

}
