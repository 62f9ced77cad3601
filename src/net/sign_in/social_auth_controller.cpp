#include "net/sign_in/social_auth_controller.h"

#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/ordered_map.h"
#include "runtime/pending.h"
#include "view/overlays/simple_indicator_view.h"

namespace Program::Model::Service {
namespace {

using Controller = SocialAuthController;
using Domain::Type::AuthProviderType;

OrderedMap<AuthProviderType, Ref<SocialAuthBase>> authes;
TaskHandle loginTask;
/// Up while a provider signs in.
View::SimpleIndicatorView::Helper indicator;

/// Its callback may start the next login, so the mark of the running one is cleared before that is called.
Task UpdateLogin(AuthProviderType providerType, Controller::LoginCallbackDelegate callback) {
    using enum Controller::FaileReason;
    const Ref<SocialAuthBase> provider = Controller::GetSocialAuth(providerType);
    if (!provider) co_return Controller::ShowLoginFailMessage(NOT_FOUNDED_SOCIAL_AUTH, providerType, callback);

    if (!provider->IsOpened()) {
        Pending<bool> opened;
        provider->Open(opened.Callback());
        if (!co_await opened) co_return Controller::ShowLoginFailMessage(OPEN_FAILED, providerType, callback);
    }

    Pending<bool> loggedIn;
    indicator.Show();
    provider->Login(loggedIn.Callback());
    const bool isLoggedIn = co_await loggedIn;
    indicator.Hide();
    if (!isLoggedIn) co_return Controller::ShowLoginFailMessage(LOGIN_FAILED, providerType, callback);

    loginTask = nullptr;
    callback.CallIfSet(true);
}

}

void SocialAuthController::Open(const Platform::SignInClients& clients) {
    if (IsOpened()) return;
    authes.Add(AuthProviderType::GPGS, MakeRef<SocialAuthGPGS>(clients.games));
    authes.Add(AuthProviderType::Facebook, MakeRef<SocialAuthFacebook>(clients.socialNetwork));
    authes.Add(AuthProviderType::Portal, MakeRef<SocialAuthPortal>(clients.portal));
}

void SocialAuthController::Close() {
    loginTask.Stop();
    indicator.Close();
    for (const auto& [type, provider] : std::exchange(authes, {})) provider->Close();
}

int SocialAuthController::AuthCount() { return authes.Count(); }

Ref<SocialAuthBase> SocialAuthController::GetSocialAuth(AuthProviderType providerType) {
    return authes.GetOrDefault(providerType);
}

void SocialAuthController::Login(AuthProviderType providerType, LoginCallbackDelegate callback) {
    if (loginTask) return callback.CallIfSet(false);
    Task login = UpdateLogin(providerType, std::move(callback));
    loginTask = TaskHandle(login);
    Extension::Lumo3D::CoroutineTaskManager::AddTask(std::move(login));
}

void SocialAuthController::ShowLoginFailMessage(FaileReason, AuthProviderType, LoginCallbackDelegate callback) {
    loginTask = nullptr;
    // TODO(popups): show the failure dialog, unless the title page tried the games service, and answer when it closes
    callback.CallIfSet(false);
}

}
