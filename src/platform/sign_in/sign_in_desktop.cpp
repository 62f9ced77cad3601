/*
 * Signs a desktop player in without any outside service, as identities computed from the device
 * id. The social and portal clients share one order of calls: Init first, then the login, then the
 * token or profile. Each answer comes inside the call that asks for it, so a callback runs before
 * that call returns.
 */
#include "platform/sign_in/sign_in_clients.h"
#include "runtime/crypto/crypto.h"
#include "runtime/crypto/encoding.h"

namespace Platform {
namespace {

/// The same for every run on one installation, and different for each service.
struct LocalIdentity {
    // The two suffixes give the id and the token unrelated digests, so the id does not reveal the
    // token. The id keeps 16 hex digits, 64 bits, of its digest; the token keeps all 64 digits.
    // Changing a suffix or a service name changes the identity, and logins linked to the old one
    // no longer match.
    LocalIdentity(const std::string& deviceId, const std::string& service)
        : id(Crypto::ToHex(Crypto::HmacSha256(deviceId, service + " id")).substr(0, 16)),
          token(Crypto::ToHex(Crypto::HmacSha256(deviceId, service + " token"))) {}

    std::string id;
    std::string token;
};

/// A desktop has no games service: it cannot even be activated.
class NoGamesClient : public GamesClient {
    bool Activate() override { return false; }
    void Authenticate(Delegate<void(bool)> done) override { done(false); }
    bool IsAuthenticated() const override { return false; }
    void SignOut() override {}
};

class LocalSocialNetworkClient : public SocialNetworkClient {
public:
    explicit LocalSocialNetworkClient(const std::string& deviceId) : identity(deviceId, "social") {}

    bool HasSignInPage() const override { return false; }
    bool IsInitialized() const override { return isInitialized; }
    void Init(Delegate<void()> done) override {
        // Set before `done` runs, so that a callback may log in at once.
        isInitialized = true;
        done();
    }
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return isLoggedIn; }
    void LogInWithReadPermissions(const List<std::string>&, Delegate<void()> done) override {
        // Before Init this leaves the player logged out, yet `done` still runs: the caller has to
        // ask IsLoggedIn.
        isLoggedIn = isInitialized;
        done();
    }
    std::optional<AccessToken> CurrentAccessToken() const override {
        return isLoggedIn ? std::optional(AccessToken{identity.id, identity.token}) : std::nullopt;
    }
    void Get(const std::string&, Delegate<void(const Json&)> done) override {
        done(isLoggedIn ? Json::Object({{"name", "이 컴퓨터"}}) : Json());
    }
    void LogOut() override { isLoggedIn = false; }

private:
    LocalIdentity identity;
    bool isInitialized = false;
    bool isLoggedIn = false;
};

class LocalPortalClient : public PortalClient {
public:
    explicit LocalPortalClient(const std::string& deviceId) : identity(deviceId, "portal") {}

    bool HasSignInPage() const override { return false; }
    void Init(const std::string&, const std::string&) override { isInitialized = true; }
    void Login(Delegate<void()> done) override {
        isLoggedIn = isInitialized;
        done();
    }
    bool IsLoggedIn() const override { return isLoggedIn; }
    std::string AccessToken() const override { return isLoggedIn ? identity.token : ""; }
    void RequestProfile(Delegate<void(const std::string&)> done) override {
        const Json profile = Json::Object({{"id", identity.id}, {"email", "player@localhost"}});
        // Logged out, the reply still has its `response` field, with an empty value.
        done(Json::Object({{"response", isLoggedIn ? profile : Json()}}).ToString());
    }
    void Logout() override { isLoggedIn = false; }

private:
    LocalIdentity identity;
    bool isInitialized = false;
    bool isLoggedIn = false;
};

}

SignInClients SignInClients::ForDesktop(const std::string& deviceId) {
    return {MakeRef<NoGamesClient>(), MakeRef<LocalSocialNetworkClient>(deviceId),
            MakeRef<LocalPortalClient>(deviceId)};
}

}
