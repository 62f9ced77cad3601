#include "core/settings/app_settings.h"

#include "core/files/app_storage.h"
#include "core/files/json_helper.h"
#include "net/push/push_notification.h"
#include "runtime/log.h"
#include "runtime/system/file.h"

namespace Program::Core {
namespace {

constexpr const char* PUSH_TAG_ADS = "ADS";

std::string FullPath() { return AppStorage::FolderDocument().GetFilename("data/sts.spd"); }

}

void AppSettings::Open() {
    if (isOpened) return;
    Load();
    SetBgmOn(BgmOn());
    SetSfxOn(SfxOn());
    isOpened = true;
}

void AppSettings::Close() {
    Save();
    isOpened = false;
}

void AppSettings::Load() {
    try {
        data = JsonHelper::LoadFromFile(FullPath()).As<Model::Domain::Asset::AppSettingsData>();
    } catch (const JsonException&) {
        SetDefaultSettings();
    }
}

void AppSettings::Save() {
    if (!isOpened || !isDirty) return;
    try {
        File::WriteAtomic(FullPath(), data.ToJson().ToString());
        isDirty = false;
    } catch (const std::exception& exception) {
        Log::Warning("SETTINGS:SAVE_FAILED:" + Describe(exception));
    }
}

void AppSettings::SetDefaultSettings() {
    data.BgmOn = data.SfxOn = data.VfxOn = true;
    data.PushOn = data.AdsPushOn = data.NightAdsPushOn = true;
    data.ScreenReducePhase = 0;
    data.SyncBgm = 0;
}

void AppSettings::SetBgmOn(bool value) {
    Change(data.BgmOn, value);
    soundSwitches.bgm.CallIfSet(value);
}

void AppSettings::SetSfxOn(bool value) {
    Change(data.SfxOn, value);
    soundSwitches.sfx.CallIfSet(value);
}

void AppSettings::SetPushOn(bool value) {
    Change(data.PushOn, value);
    PushOptionUpdate();
}

void AppSettings::SetAdsPushOn(bool value) {
    Change(data.AdsPushOn, value);
    PushOptionUpdate();
}

void AppSettings::SetNightAdsPushOn(bool value) {
    Change(data.NightAdsPushOn, value);
    PushOptionUpdate();
}

void AppSettings::PushOptionUpdate() {
    if (!PushNotification::IsOpened()) return;
    PushNotification::SetSubscription(PushOn());
    AdsPushOn() ? PushNotification::SendTag(PUSH_TAG_ADS, "true") : PushNotification::DeleteTag(PUSH_TAG_ADS);
    if (!PushOn()) PushNotification::ClearNotifications();
}

}
