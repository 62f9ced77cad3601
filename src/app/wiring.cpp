#include "app/wiring.h"

#include "core/analytics/analyst.h"
#include "core/app/game_clock.h"
#include "core/app/versions.h"
#include "core/files/app_storage.h"
#include "features/community/model/chat/chat_bridge.h"
#include "features/player/model/account.h"
#include "features/player/model/user_item.h"
#include "net/net_time.h"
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

}

void Wire(BuildSettings build) {
    BuildSettings::SetCurrent(std::move(build));
    App::SetWiring(CoreServices());
    AppImpl::SetWiring(GameServices());
    Analyst::SetWiring(Analytics());
    Core::GameClock::SetSource(ServerTime);
    // The clubs' chat lives on the stand-in beside the game's calls; the client reads the address at each request,
    // so that a stand-in started after this is found.
    Content::Community::Chat::ChatBridge::ChatBridgeHelper::SetClient(
        MakeRef<Platform::Chat::StandInChatClient>(&Versions::ManifestBaseUrl));
}

}
