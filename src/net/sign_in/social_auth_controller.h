#pragma once

#include "net/sign_in/social_auth.h"

namespace Program::Model::Service {

/// Keeps one provider for each outside sign-in service, and runs one login at a time.
class SocialAuthController {
public:
    using AuthProviderType = Domain::Type::AuthProviderType;
    using LoginCallbackDelegate = Delegate<void(bool)>;

    enum class FaileReason {
        EXCEPT,
        NOT_FOUNDED_SOCIAL_AUTH,
        OPEN_FAILED,
        LOGIN_FAILED,
        THIRD_PARTY_AUTH_PROVIDER_COMMUNICATION_FAIL,
        ALREADY_AUTHENTICATION_CREDENTIAL
    };

    /// Does nothing while open. A provider is only opened by the first login that needs it.
    static void Open(const Platform::SignInClients& clients);
    static void Close();

    static bool IsOpened() { return HasAuth(); }
    static bool HasAuth() { return AuthCount() > 0; }
    static int AuthCount();
    /// Empty for a kind without a provider.
    static Ref<SocialAuthBase> GetSocialAuth(AuthProviderType providerType);

    /// Answers false at once while another login runs, and after a failure once its dialog has closed.
    static void Login(AuthProviderType providerType, LoginCallbackDelegate callback);
    /// A login that the player asked for, to link or to choose an account. Where the provider has no sign-in page on
    /// this platform it fails as not on this device, so that no account is linked to an identity the player never
    /// named; a login saved before still comes back through `Login`.
    static void SignIn(AuthProviderType providerType, LoginCallbackDelegate callback);
    /// Ends a login as failed, with a dialog that answers false once it closes. The title's own attempt with the games
    /// service fails without a dialog.
    static void ShowLoginFailMessage(FaileReason reason, AuthProviderType providerType,
                                     LoginCallbackDelegate callback = {});

    /// Whether the current page is the title page. The pages lie above this layer, so start-up hands it in.
    static void SetIsTitlePage(Delegate<bool()> isTitlePage);
};

}
