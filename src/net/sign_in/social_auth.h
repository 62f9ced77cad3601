/*
 * Gives three outside sign-in services one interface, so that a caller can open one, log in, read
 * the user's data and log out without knowing which it has. Open comes first, then Login, and the
 * id, display text and token are meant to be read once Login has answered true. Facebook and the
 * portal keep parts of the last profile for this, while GPGS leaves all three texts empty.
 */
#pragma once

#include "content/domain/type/account_types.h"
#include "platform/sign_in/sign_in_clients.h"

namespace Program::Model::Service {

/// One outside sign-in service, in the form that all of them share. Every callback may be empty.
class SocialAuthBase : public Object {
public:
    using AuthProviderType = Domain::Type::AuthProviderType;
    using Callback = Delegate<void(bool)>;

    // Facebook overrides this to ask its client, so the isOpened field says nothing about that
    // service.
    virtual bool IsOpened() const { return isOpened; }
    /// Whether the player can sign in here as someone new; false where the platform has no sign-in page for it.
    virtual bool CanSignInNew() const { return true; }
    virtual bool IsLoggedIn() const = 0;
    virtual AuthProviderType ProviderType() const = 0;
    virtual std::string UserId() const { return ""; }
    /// For display.
    virtual std::string UserInfo() const { return ""; }
    /// The credential that the game server is given.
    virtual std::string UserToken() const { return ""; }

    virtual void Open(Callback callback) = 0;
    // Does nothing unless overridden, so GPGS and Facebook stay opened after it.
    virtual void Close() {}
    // May answer before it returns, as GPGS does when it is not opened, so whatever the callback
    // uses must be ready beforehand.
    virtual void Login(Callback callback) = 0;
    /// Answers whether a sign-out happened.
    virtual void Logout(Callback callback) = 0;

protected:
    bool isOpened = false;
};

class SocialAuthGPGS : public SocialAuthBase {
public:
    explicit SocialAuthGPGS(Ref<Platform::GamesClient> client) : client(std::move(client)) {}

    // Needs both: the flag stays false until a Login here has succeeded, even if the client is
    // authenticated already, and the client's own state tells when a session has ended since.
    bool IsLoggedIn() const override { return isLoggedIn && client->IsAuthenticated(); }
    AuthProviderType ProviderType() const override { return AuthProviderType::GPGS; }

    void Open(Callback callback) override;
    void Login(Callback callback) override;
    void Logout(Callback callback) override;

private:
    Ref<Platform::GamesClient> client;
    bool isLoggedIn = false;
};

// Keeps its own copy of the access token from the last successful login, so that UserId and
// UserToken belong to the same user until the next profile or Logout changes them.
class SocialAuthFacebook : public SocialAuthBase {
public:
    explicit SocialAuthFacebook(Ref<Platform::SocialNetworkClient> client) : client(std::move(client)) {}

    bool IsOpened() const override { return client->IsInitialized(); }
    bool CanSignInNew() const override { return client->HasSignInPage(); }
    bool IsLoggedIn() const override { return client->IsLoggedIn(); }
    AuthProviderType ProviderType() const override { return AuthProviderType::Facebook; }
    std::string UserId() const override { return token.userId; }
    std::string UserInfo() const override { return userInfo; }
    std::string UserToken() const override { return token.text; }

    void Open(Callback callback) override;
    void Login(Callback callback) override;
    void Logout(Callback callback) override;

private:
    void RequestProfile();
    void OnProfile(const Json& fields);

    Ref<Platform::SocialNetworkClient> client;
    Platform::SocialNetworkClient::AccessToken token;
    // Held from Login until the profile arrives, as the sign-in and the profile are two separate
    // requests.
    Callback onLoginComplete;
    std::string userInfo;
};

// The id and display text come from the last profile, but the token is read from the client at
// each call. Logout leaves the id and the text in place, so ask IsLoggedIn before using them.
class SocialAuthPortal : public SocialAuthBase {
public:
    explicit SocialAuthPortal(Ref<Platform::PortalClient> client) : client(std::move(client)) {}

    bool CanSignInNew() const override { return client->HasSignInPage(); }
    bool IsLoggedIn() const override { return client->IsLoggedIn(); }
    AuthProviderType ProviderType() const override { return AuthProviderType::Portal; }
    std::string UserId() const override { return userId; }
    std::string UserInfo() const override { return userInfo; }
    std::string UserToken() const override { return client->AccessToken(); }

    void Open(Callback callback) override;
    void Close() override;
    /// Answers false while another login is pending, and when the profile has no id.
    void Login(Callback callback) override;
    void Logout(Callback callback) override;

private:
    void OnLoginResult();
    void OnProfile(const std::string& jsonText);

    Ref<Platform::PortalClient> client;
    // While set, it marks a login as pending. A failed sign-in, the arrival of the profile, Open
    // and Close each empty it.
    Callback onLoginComplete;
    // Empty when the last profile gave no id, which makes the login count as failed even if the
    // client is logged in.
    std::string userId;
    std::string userInfo;
};

}
