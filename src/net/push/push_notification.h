/*
 * Offers the shared push client to the game as static calls, so that callers need no instance. The
 * class has no fields of its own: identity, tags, consent and display mode are read from the
 * client or written to it at each call. The PostNotification overloads that take a language build
 * a reminder and end in the JSON overload. Opening the service initialises the client with the
 * build's app id.
 */
#pragma once

#include "core/services/internal_singleton.h"
#include "platform/push/push_client.h"
#include "runtime/time/date_time.h"

namespace Program::Core {

/// The game's side of the push service. Its operations also work while it is closed.
class PushNotification : public InternalSingleton<PushNotification> {
public:
    using RecvMode = Platform::PushClient::Display;

    // The values index the table of codes in the source file, so a new language needs its code at
    // the same position there. One inserted in the middle shifts all that follow.
    enum class LanguageCode {
        English,
        Arabic,
        Catalan,
        Chinese_Simplified,
        Chinese_Traditional,
        Croatian,
        Czech,
        Danish,
        Dutch,
        Estonian,
        Finnish,
        French,
        Georgian,
        Bulgarian,
        German,
        Greek,
        Hindi,
        Hebrew,
        Hungarian,
        Indonesian,
        Italian,
        Japanese,
        Korean,
        Latvian,
        Lithuanian,
        Malay,
        Norwegian,
        Persian,
        Polish,
        Portuguese,
        Romanian,
        Russian,
        Serbian,
        Slovak,
        Spanish,
        Swedish,
        Thai,
        Turkish,
        Ukrainian,
        Vietnamese,
        // Must stay last: it is the number of languages, which the table's size is checked
        // against.
        Count
    };

    static std::string AppId();
    /// Empty for a value that is no language.
    static std::string GetLanguageCode(LanguageCode code);

    // Has no value while the client has no state, so test it before reading. UserID, IdsAvailable
    // and the reminders all depend on it.
    static std::optional<Platform::PushClient::State> PermissionState() { return Client().GetState(); }
    /// Empty while the client has no state.
    static std::string UserID();
    static void IdsAvailable(const Delegate<void(const std::string&)>& callback);

    static void SendTag(const std::string& name, const std::string& value) { Client().SendTag(name, value); }
    static void SendTags(const OrderedMap<std::string, std::string>& tags);
    static void DeleteTag(const std::string& name) { Client().DeleteTag(name); }
    static void DeleteTags(const List<std::string>& names);

    static void SetSubscription(bool value) { Client().SetSubscription(value); }
    static void ClearNotifications() { Client().ClearNotifications(); }
    static void EnableVibrate(bool value) { Client().EnableVibrate(value); }
    static void EnableSound(bool value) { Client().EnableSound(value); }
    static void UserDidProvideConsent(bool value) { Client().SetConsent(value); }
    static bool UserProvidedConsent() { return Client().HasConsent(); }
    static void SetRecvMode(RecvMode mode) { Client().SetDisplay(mode); }
    static RecvMode GetRecvMode() { return Client().GetDisplay(); }

    // Sends the data as given, without the check of the player's settings that the reminder
    // overloads make.
    static void PostNotification(const Json& data, Delegate<void()> onSuccess = {}, Delegate<void()> onFailure = {});
    /// Schedules a reminder to this device for a local time, if the player's settings allow one at that hour.
    static void PostNotification(LanguageCode code, const std::string& title, const std::string& message,
                                 DateTime targetDate);
    static void PostNotification(LanguageCode code, const std::string& title, const std::string& message,
                                 double afterSec);
    // Takes a local hour from 0 to 23. The general push setting must be on, and also the day or
    // night one that the hour selects.
    static bool IsAvailablePushNotification(int hour);

private:
    static Platform::PushClient& Client() { return Platform::PushClient::Shared(); }

    void OpenSingleton() override;
};

}
