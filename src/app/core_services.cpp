/*
 * Opens, updates, suspends and closes the services beneath the game, from storage and events
 * through networking to file downloads, and hands these functions to the app as one wiring.
 * OpenServices works from the foundations upwards, and CloseServices goes back mostly in reverse.
 * GameExceptHost links the error policy to the game: it shows dialogs and the indicator, logs in
 * again through Account and checks for new content through Asset. One instance of it serves both
 * the CDN helper and the except handler, and account and update answers go back through callbacks.
 */
#include "app/content_open_table.h"
#include "app/except_dialogs.h"
#include "app/wiring.h"
#include "content/cdn/cdn_helper.h"
#include "content/files/cdn_server_check.h"
#include "content/files/www_file.h"
#include "content/files/www_managed.h"
#include "content/files/www_multiplexer.h"
#include "content/pipeline/asset.h"
#include "core/app/alarm.h"
#include "core/app/versions.h"
#include "core/events/broker.h"
#include "core/events/global_event_manager.h"
#include "core/events/observer.h"
#include "core/files/app_storage.h"
#include "core/pages/present.h"
#include "features/player/model/account.h"
#include "native/downloader/cdown.h"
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
using namespace Extension::Lumo3D::Cdn;

namespace {

void OnLog(const std::string& content) { Log::Info(content); }

// Narrows the account's results to three kinds: Success and BannedUser keep their own, the rest
// become Failed. The result's name travels along, so different failures can still be told apart.
IExceptHost::AccountResult ToAccount(Content::Account::HttpResult result) {
    using Kind = IExceptHost::AccountResult::Kind;
    using Result = Content::Account::HttpResult;
    const Kind kind = result == Result::Success ? Kind::Success : result == Result::BannedUser ? Kind::Banned : Kind::Failed;
    return {kind, EnumName(result)};
}

/// What the error policy needs of the game, as far as the game has it yet.
class GameExceptHost : public IExceptHost {
public:
    void ShowDialog(const ExceptDialog& dialog) override {
        // Before the title page has opened the dialogs, the log is all that can tell.
        if (ShowExceptDialog(dialog) >= 0) return;
        Log::Warning(Format("EXCEPT:DIALOG:{0}:{1}:{2}", dialog.title, dialog.message, dialog.extraMessage));
    }
    void ShowIndicator(float waitTime) override { View::SimpleIndicatorView::Show(waitTime); }
    void HideIndicator() override { View::SimpleIndicatorView::Hide(false); }

    bool IsLoggedIn() override { return Content::Account::IsOpened() && Content::Account::IsLoggedIn(); }
    void Relogin(AccountCallback callback) override {
        // Without an open Account there is no login to answer the callback later, so it is
        // answered here at once.
        if (!Content::Account::IsOpened()) return callback({AccountResult::Kind::Failed, "Unknown"});
        // The old session is dropped before the new login starts. The login's lambda holds its own
        // copy of the callback, so the answer may come after this call has returned.
        Content::Account::Logout(nullptr);
        Content::Account::Login(nullptr, [callback](Content::Account::HttpResult result) { callback(ToAccount(result)); });
    }
    void UpdateAccessToken(AccountCallback callback) override {
        if (!Content::Account::IsOpened()) return callback({AccountResult::Kind::Failed, "Unknown"});
        Content::Account::UpdateAccessToken(
            [callback](Content::Account::HttpResult result) { callback(ToAccount(result)); });
    }
    void CheckAssetUpdate(Delegate<void(AssetCheck)> callback) override {
        try {
            Asset::CheckAssetUpdate([callback](Asset::UpdateCheck answer) {
                switch (answer) {
                    case Asset::UpdateCheck::NoUpdate: return callback(AssetCheck::UpToDate);
                    // An update that is still under way already counts as Updated for the policy.
                    case Asset::UpdateCheck::Updating: return callback(AssetCheck::Updated);
                    case Asset::UpdateCheck::Failed: return callback(AssetCheck::Failed);
                }
            });
        } catch (const InvalidOperationException&) {
            // The content is still loading, or another check runs: this call cannot be answered from here.
            callback(AssetCheck::Failed);
        }
    }

    void OpenUrl(const std::string& url) override { Platform::Browser::Open(url); }
    void Reset() override { App::Reset(); }
    void Quit() override { App::Quit(); }
};

void OpenServices() {
    // Added before Open, so that messages from the opening itself reach the log; CloseServices
    // removes it only after Storage has closed.
    Storage::AddLogger(OnLog);
    Storage::Open();
    Preference::Open();
    Observer::Open();
    Broker::Open();
    GlobalEventManager::Open();
    // One host for both users, given to CdnHelper before that opens.
    const auto host = MakeRef<GameExceptHost>();
    CdnHelper::SetHost(host);
    CdnHelper::Open();
    Alarm::Open();
    Versions::Open();
    AppStorage::Open();
    ExceptHandler::SetHost(host);
    NetStat::Open();
    PushNotification::Open();
    Asset::Open();
    // Both tables are in place before AppImpl opens, so content loading started from there finds
    // its services listed.
    ContentsManager::SetServiceOpenings(ContentOpenTable());
    ContentsManager::SetPostServiceOpenings(PostContentOpenTable());
    Present::Open();
    UriHandler::Open();
    if (App::UseImpl) AppImpl::Open();
    // 67108864 is 64 * 1024 * 1024.
    WWWFile::SetMemoryCapacity(67108864);
    WWWFile::SetCapacity(1024);
    WWWFile::SetOnValidChecker(&CdnServerCheck::OnValidChecker);
    cdown_open(4, nullptr, nullptr);
    WWWMultiplexer::Open();
    WWWMultiplexer::CDOWN::SslLevel = 0;
    WWWMultiplexer::CDOWN::MaxConnection = 1;
    WWWMultiplexer::CDOWN::BufferCount = 128;
    WWWMultiplexer::CDOWN::TimeoutConnMs = 30000;
    WWWMultiplexer::CDOWN::TimeoutCheckTime = 30;
    WWWMultiplexer::CDOWN::TimeoutBytePerSec = 10240;
    WWWMultiplexer::CDOWN::CheckSize = true;
    WWWMultiplexer::CDOWN::OnCheckHeader = &CdnServerCheck::OnCheckHeader;
}

// Mostly the opening backwards, with exceptions to keep: the download library closes before the
// multiplexer, and AppImpl closes only after Asset, PushNotification and NetStat. Storage, opened
// first, closes last.
void CloseServices() {
    WWWManaged::Clear();
    // The library's close waits for the worker that blocks in it, so the multiplexer's close finds nothing running.
    cdown_close();
    WWWMultiplexer::Close();
    WWWFile::Terminate();
    UriHandler::Close();
    Present::Close();
    Asset::Close();
    PushNotification::Close();
    NetStat::Close();
    // Tests the same flag as the opening, so the two calls stay paired.
    if (App::UseImpl) AppImpl::Close();
    AppStorage::Close();
    Versions::Close();
    Alarm::Close();
    GlobalEventManager::Close();
    CdnHelper::Close();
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
    WWWFile::Update();
}

void SuspendNetwork() { NetStat::AppSuspend(); }

void ResumeNetwork() { NetStat::AppResume(); }

}

App::Wiring CoreServices() {
    // Each function is bound by field name, and designated initializers must keep the order in
    // which the fields are declared.
    return {.open = OpenServices,
            .close = CloseServices,
            .updateNetwork = UpdateNetwork,
            .suspendNetwork = SuspendNetwork,
            .resumeNetwork = ResumeNetwork};
}

}
