#pragma once

#include <optional>

#include "runtime/delegate.h"
#include "runtime/json/json.h"
#include "runtime/ordered_map.h"

namespace Platform {

/// The client of a hosted push notification service.
class PushClient {
public:
    /// How a notification shows while the app is in front.
    enum class Display { None, InAppAlert, Notification };

    struct Options {
        std::string appId;
        /// Nothing is sent to the service until the player has consented.
        bool requiresConsent = true;
        bool promptsForPermission = true;
        bool opensLinksInApp = true;
    };

    struct State {
        std::string playerId;
        bool isSubscribed = false;
    };

    /// The client of the platform that the game runs on.
    static PushClient& Shared();

    virtual ~PushClient() = default;

    virtual void Init(const Options& options) = 0;
    /// Nothing before Init.
    virtual std::optional<State> GetState() const = 0;
    virtual void SetConsent(bool value) = 0;
    virtual bool HasConsent() const = 0;
    virtual void SetSubscription(bool value) = 0;
    virtual void SendTag(const std::string& name, const std::string& value) = 0;
    virtual void DeleteTag(const std::string& name) = 0;
    virtual void SetDisplay(Display value) = 0;
    virtual Display GetDisplay() const = 0;
    virtual void EnableVibrate(bool value) = 0;
    virtual void EnableSound(bool value) = 0;
    virtual void ClearNotifications() = 0;
    /// `done` learns whether the service took the request.
    virtual void Post(const Json& request, const Delegate<void(bool)>& done) = 0;
};

/// A desktop has no push service. This one keeps what it is told, and never shows a notification.
class PushClientDesktop final : public PushClient {
public:
    void Init(const Options& value) override { options = value; }
    std::optional<State> GetState() const override;
    void SetConsent(bool value) override { hasConsent = value; }
    bool HasConsent() const override { return hasConsent; }
    void SetSubscription(bool value) override { isSubscribed = value; }
    void SendTag(const std::string& name, const std::string& value) override { tags.Set(name, value); }
    void DeleteTag(const std::string& name) override { tags.Remove(name); }
    void SetDisplay(Display value) override { display = value; }
    Display GetDisplay() const override { return display; }
    void EnableVibrate(bool value) override { vibrates = value; }
    void EnableSound(bool value) override { sounds = value; }
    void ClearNotifications() override {}
    void Post(const Json& request, const Delegate<void(bool)>& done) override;

    std::optional<Options> options;
    bool hasConsent = false;
    bool isSubscribed = false;
    bool vibrates = true;
    bool sounds = true;
    Display display = Display::InAppAlert;
    OrderedMap<std::string, std::string> tags;
    /// The last request that was taken.
    Json lastPost;
};

}
