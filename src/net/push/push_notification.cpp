/*
 * Prepares the push client when the service opens and turns the game's requests into client calls,
 * chiefly reminders that this device sends to itself. A reminder given as a delay becomes a local
 * date, passes the checks for a client state, a language and the player's settings, and leaves as
 * JSON through the general PostNotification. A small component apart from the service also sets
 * the display mode, and clears notifications when focus returns. Both act on the one shared
 * client, so the mode set last counts.
 */
#include "net/push/push_notification.h"

#include "core/app/build_settings.h"
#include "core/settings/app_settings.h"
#include "engine/engine.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/time/clock.h"

namespace Program::Core {
namespace {

constexpr const char* LanguageCodes[] = {"en", "ar", "ca", "zh-Hans", "zh-Hant", "hr", "cs", "da", "nl", "et",
                                         "fi", "fr", "ka", "bg",      "de",      "el", "hi", "he", "hu", "id",
                                         "it", "ja", "ko", "lv",      "lt",      "ms", "nb", "fa", "pl", "pt",
                                         "ro", "ru", "sr", "sk",      "es",      "sv", "th", "tr", "uk", "vi"};
// Catches a missing or extra code but not a swapped pair: the table is indexed by the enum's
// value, so both must keep the same order.
static_assert(std::size(LanguageCodes) == static_cast<size_t>(PushNotification::LanguageCode::Count));

}

/// Keeps notifications out of the way while the app is in front.
class PushNotificationStarter : public Engine::Component {
    COMPONENT(PushNotificationStarter, Component);

public:
    void OnCreate() override { PushNotification::SetRecvMode(PushNotification::RecvMode::None); }
    void OnAppFocus(bool focused) override {
        if (focused) PushNotification::ClearNotifications();
    }
};

REGISTER_COMPONENT(PushNotificationStarter);

void PushNotification::OpenSingleton() {
    Client().Init({.appId = AppId()});
    SetRecvMode(RecvMode::Notification);
    ClearNotifications();
}

std::string PushNotification::AppId() { return Model::Service::BuildSettings::Current().pushAppId; }

// The cast turns a negative value into a huge index, so one comparison rejects both ends. Korean
// is 22 and gives "ko"; Count is 40 and gives an empty text.
std::string PushNotification::GetLanguageCode(LanguageCode code) {
    const auto index = static_cast<size_t>(code);
    return index < std::size(LanguageCodes) ? LanguageCodes[index] : "";
}

std::string PushNotification::UserID() {
    const auto state = PermissionState();
    return state ? state->playerId : "";
}

void PushNotification::IdsAvailable(const Delegate<void(const std::string&)>& callback) {
    // Calls back before returning or not at all: nothing waits for a state that comes later.
    if (PermissionState()) callback.CallIfSet(UserID());
}

void PushNotification::SendTags(const OrderedMap<std::string, std::string>& tags) {
    for (const auto& [name, value] : tags) SendTag(name, value);
}

void PushNotification::DeleteTags(const List<std::string>& names) {
    for (const std::string& name : names) DeleteTag(name);
}

void PushNotification::PostNotification(const Json& data, Delegate<void()> onSuccess, Delegate<void()> onFailure) {
    // The client's answer picks one of the two delegates, and an empty one is skipped.
    Client().Post(data, [onSuccess, onFailure](bool isTaken) { (isTaken ? onSuccess : onFailure).CallIfSet(); });
}

void PushNotification::PostNotification(LanguageCode code, const std::string& title, const std::string& message,
                                        DateTime targetDate) {
    if (!PermissionState()) return Log::Warning("PushNotification::PostNotification : state is null");
    const std::string language = GetLanguageCode(code);
    if (language.empty()) {
        return Log::Warning(
            Format("PushNotification::PostNotification : code {0} is not valid", static_cast<int>(code)));
    }
    // The hour is judged in local time, before the conversion to UTC below. On a device nine hours
    // ahead, 21:30 counts as night although it is sent as 12:30.
    if (!IsAvailablePushNotification(targetDate.Hour())) return;

    PostNotification(Json::Object({{"include_player_ids", Json::Array({UserID()})},
                                   {"content_available", true},
                                   {"headings", Json::Object({{language, title}})},
                                   {"contents", Json::Object({{language, message}})},
                                   {"send_after", Clock::ToUtc(targetDate).ToString("dddd, dd MMMM yyyy HH:mm:ss")}}));
}

void PushNotification::PostNotification(LanguageCode code, const std::string& title, const std::string& message,
                                        double afterSec) {
    // The settings are judged for the due time, not for now: 7200 seconds asked for at 19:30 give
    // 21:30, which is night.
    PostNotification(code, title, message, Clock::LocalNow().AddSeconds(afterSec));
}

bool PushNotification::IsAvailablePushNotification(int hour) {
    // Both ends count, so the day runs from 8:00 to 20:59.
    const bool isDay = hour >= 8 && hour <= 20;
    return AppSettings::PushOn() && (isDay ? AppSettings::AdsPushOn() : AppSettings::NightAdsPushOn());
}

}
