#pragma once

#include <optional>

#include "runtime/delegate.h"
#include "runtime/json/json.h"
#include "runtime/list.h"

/// The clients of the outside services with which a player can sign in. They answer on the main thread, inside the call
/// or later.
namespace Platform {

/// The platform's games service.
class GamesClient : public Object {
public:
    /// False when the platform has none.
    virtual bool Activate() = 0;
    virtual void Authenticate(Delegate<void(bool)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void SignOut() = 0;
};

class SocialNetworkClient : public Object {
public:
    struct AccessToken {
        std::string userId;
        std::string text;
    };

    /// Whether the platform shows the network's own sign-in, where the player says who they are. Without it a login
    /// can only bring back an identity that was linked before.
    virtual bool HasSignInPage() const { return true; }
    virtual bool IsInitialized() const = 0;
    virtual void Init(Delegate<void()> done) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    /// `done` is also called when the login failed or was cancelled.
    virtual void LogInWithReadPermissions(const List<std::string>& permissions, Delegate<void()> done) = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
    /// Answers with the fields of a graph path; null on a failure.
    virtual void Get(const std::string& path, Delegate<void(const Json&)> done) = 0;
    virtual void LogOut() = 0;
};

class PortalClient : public Object {
public:
    /// As the social network's.
    virtual bool HasSignInPage() const { return true; }
    virtual void Init(const std::string& clientId, const std::string& clientSecret) = 0;
    /// `done` is also called when the login failed or was cancelled.
    virtual void Login(Delegate<void()> done) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::string AccessToken() const = 0;
    /// Answers with the profile's JSON text.
    virtual void RequestProfile(Delegate<void(const std::string&)> done) = 0;
    virtual void Logout() = 0;
};

struct SignInClients {
    /// There is no games service, and the other two have no sign-in page: they sign in at once as an identity that
    /// follows from `deviceId`, which only logins linked before may use.
    static SignInClients ForDesktop(const std::string& deviceId);

    Ref<GamesClient> games;
    Ref<SocialNetworkClient> socialNetwork;
    Ref<PortalClient> portal;
};

}
