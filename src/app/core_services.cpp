#include "app/content_open_table.h"
#include "app/wiring.h"
#include "core/app/alarm.h"
#include "core/app/versions.h"
#include "core/events/broker.h"
#include "core/events/global_event_manager.h"
#include "core/events/observer.h"
#include "core/files/app_storage.h"
#include "core/pages/present.h"
#include "net/links/uri_handler.h"
#include "net/push/push_notification.h"
#include "runtime/log.h"
#include "storage/files/storage.h"
#include "storage/preferences/preference.h"

namespace Program {

using namespace Core;
using namespace Model::Service;
using namespace Implement;
using STORAGE::Preference;
using STORAGE::Storage;

namespace {

void OnLog(const std::string& content) { Log::Info(content); }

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
    // TODO(network): open NetStat
    PushNotification::Open();
    Asset::Open();
    ContentsManager::SetServiceOpenings(ContentOpenTable());
    ContentsManager::SetPostServiceOpenings(PostContentOpenTable());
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
    Asset::Close();
    PushNotification::Close();
    // TODO(network): close NetStat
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
    // TODO(network): update NetStat
    // TODO(file cache): update WWWFile
}

void SuspendNetwork() {
    // TODO(network): NetStat::AppSuspend
}

void ResumeNetwork() {
    // TODO(network): NetStat::AppResume
}

}

App::Wiring CoreServices() {
    return {.open = OpenServices,
            .close = CloseServices,
            .updateNetwork = UpdateNetwork,
            .suspendNetwork = SuspendNetwork,
            .resumeNetwork = ResumeNetwork};
}

}
