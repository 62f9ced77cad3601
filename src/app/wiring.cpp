#include "app/wiring.h"

#include "core/analytics/analyst.h"
#include "core/files/app_storage.h"
#include "platform/analytics/file_analytics.h"

namespace Program {

using namespace Model::Service;
using namespace Implement;

namespace {

Analyst::Wiring Analytics() {
    return {
        .client = MakeRef<Platform::FileAnalytics>(Core::AppStorage::FolderDocument().GetFilename("analytics.jsonl")),
        // TODO(player): userId (-1 unless UserItem is open and has the player's own record) and nickname
        // TODO(account): userInfo, from Account::GetUserInfo
    };
}

}

void Wire(BuildSettings build) {
    BuildSettings::SetCurrent(std::move(build));
    App::SetWiring(CoreServices());
    AppImpl::SetWiring(GameServices());
    Analyst::SetWiring(Analytics());
    // TODO(server clock): Core::GameClock::SetSource with NetTime::Time; it is also asked while the network is closed
}

}
