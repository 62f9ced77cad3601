#include "app/wiring.h"
#include "core/app/alarm.h"
#include "core/app/versions.h"
#include "core/events/broker.h"
#include "core/events/global_event_manager.h"
#include "core/events/observer.h"
#include "core/files/app_storage.h"
#include "core/pages/present.h"
#include "net/except_handler.h"
#include "net/links/uri_handler.h"
#include "net/net_stat.h"
#include "net/push/push_notification.h"
#include "platform/browser/browser.h"
#include "runtime/log.h"
#include "storage/files/storage.h"
#include "storage/preferences/preference.h"
#include "view/overlays/simple_indicator_view.h"

namespace Program {

using namespace Core;
using namespace Model::Service;
using namespace Implement;
using STORAGE::Preference;
using STORAGE::Storage;

namespace {

void OnLog(const std::string& content) { Log::Info(content); }

/// What the error policy needs of the game, as far as the game has it yet.
class GameExceptHost : public IExceptHost {
public:
    void ShowDialog(const ExceptDialog& dialog) override {
        // TODO(popups): SystemPop::Show(dialog.title, dialog.message, dialog.style, dialog.onResult, ...)
        Log::Warning(Format("EXCEPT:DIALOG:{0}:{1}:{2}", dialog.title, dialog.message, dialog.extraMessage));
    }
    void ShowIndicator(float waitTime) override { View::SimpleIndicatorView::Show(waitTime); }
    void HideIndicator() override { View::SimpleIndicatorView::Hide(false); }

    // TODO(account): Account::IsLoggedIn, Logout and Login with the first saved login, UpdateAccessToken
    bool IsLoggedIn() override { return false; }
    void Relogin(AccountCallback callback) override { callback({AccountResult::Kind::Failed, "Unknown"}); }
    void UpdateAccessToken(AccountCallback callback) override { callback({AccountResult::Kind::Failed, "Unknown"}); }
    // TODO(asset bundles): Asset::CheckAssetUpdate
    void CheckAssetUpdate(Delegate<void(AssetCheck)> callback) override { callback(AssetCheck::Failed); }

    void OpenUrl(const std::string& url) override { Platform::Browser::Open(url); }
    void Reset() override { App::Reset(); }
    void Quit() override { App::Quit(); }
};

void OpenServices() {
    Storage::AddLogger(OnLog);
    Storage::Open();
    Preference::Open();
    Observer::Open();
    Broker::Open();
    GlobalEventManager::Open();
    // TODO(content files): open CdnHelper
    Alarm::Open();
    Versions::Open();
    AppStorage::Open();
    ExceptHandler::SetHost(MakeRef<GameExceptHost>());
    NetStat::Open();
    PushNotification::Open();
    // TODO(asset bundles): open Asset
    Present::Open();
    UriHandler::Open();
    if (App::UseImpl) AppImpl::Open();
    // TODO(file cache): WWWFile's MemoryCapacity 64 MiB, Capacity 1024, and the CDN server check
    // TODO(downloader): open cdown with 4 task slots
    // TODO(downloader): open WWWMultiplexer, with its limits and the CDN check ("server:" at the start of a line)
}

void CloseServices() {
    // TODO(file cache): clear WWWManaged
    // TODO(downloader): close cdown, then WWWMultiplexer
    // TODO(file cache): terminate WWWFile
    UriHandler::Close();
    Present::Close();
    // TODO(asset bundles): close Asset
    PushNotification::Close();
    NetStat::Close();
    if (App::UseImpl) AppImpl::Close();
    AppStorage::Close();
    Versions::Close();
    Alarm::Close();
    GlobalEventManager::Close();
    // TODO(content files): close CdnHelper
    Broker::Close();
    Observer::Close();
    // The engine's preferences lie in the same store, and must outlive the run.
    Preference::Save();
    Preference::Close();
    Storage::Close();
    Storage::RemoveLogger(OnLog);
}

void UpdateNetwork() {
    NetStat::Update();
    // TODO(file cache): update WWWFile
}

void SuspendNetwork() { NetStat::AppSuspend(); }

void ResumeNetwork() { NetStat::AppResume(); }

}

App::Wiring CoreServices() {
    return {.open = OpenServices,
            .close = CloseServices,
            .updateNetwork = UpdateNetwork,
            .suspendNetwork = SuspendNetwork,
            .resumeNetwork = ResumeNetwork};
}

}
