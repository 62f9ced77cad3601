/*
 * Runs logins with outside identity providers, one at a time, and reports the outcome through a
 * bool callback. Open fills the provider map and Close empties it. Login starts the coroutine
 * UpdateLogin, which looks up the provider, opens it if needed and waits for its answer; SignIn
 * first turns away providers that cannot take a new sign-in. loginTask marks a running login:
 * while it is set, Login and SignIn answer false. Failures end in ShowLoginFailMessage, which
 * clears the mark and picks the text.
 */
#include "net/sign_in/social_auth_controller.h"

#include "content/domain/code/locale_code.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "popup/base/pop_support.h"
#include "popup/system/system_pop.h"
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
Delegate<bool()> isTitlePage;

std::string FailTitle(AuthProviderType providerType) {
    using namespace Domain::Code::LocaleCode;
    using Presents::PopupController::PopText;
    switch (providerType) {
        case AuthProviderType::Facebook: return PopText(LOGIN_FACEBOOK, "");
        case AuthProviderType::Portal: return PopText(LOGIN_PORTAL, "");
        case AuthProviderType::GPGS: return PopText(LOGIN_GOOGLEPLAY, "");
        case AuthProviderType::GameCenter: return PopText(LOGIN_GAMECENTER, "");
        default: return {};
    }
}

/// Its callback may start the next login, so the mark of the running one is cleared before that is called.
Task UpdateLogin(AuthProviderType providerType, Controller::LoginCallbackDelegate callback) {
    using enum Controller::FaileReason;
    const Ref<SocialAuthBase> provider = Controller::GetSocialAuth(providerType);
    // Reached for GameCenter, for instance, since Open adds no provider for it.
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
    // Hidden before the result is looked at, so that neither the failure dialog nor the callback
    // runs with the indicator still up.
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
    // The map is emptied before the first provider closes, so code that runs during a provider's
    // Close already finds IsOpened false and GetSocialAuth empty.
    for (const auto& [type, provider] : std::exchange(authes, {})) provider->Close();
}

int SocialAuthController::AuthCount() { return authes.Count(); }

Ref<SocialAuthBase> SocialAuthController::GetSocialAuth(AuthProviderType providerType) {
    return authes.GetOrDefault(providerType);
}

void SocialAuthController::Login(AuthProviderType providerType, LoginCallbackDelegate callback) {
    if (loginTask) return callback.CallIfSet(false);
    Task login = UpdateLogin(providerType, std::move(callback));
    // Set before AddTask, which may take the task's first step at once: a login that ends in that
    // step clears the mark, and setting it afterwards would leave a finished login blocking later
    // ones.
    loginTask = TaskHandle(login);
    Extension::Lumo3D::CoroutineTaskManager::AddTask(std::move(login));
}

void SocialAuthController::SignIn(AuthProviderType providerType, LoginCallbackDelegate callback) {
    // Checked here as well as in Login, because ShowLoginFailMessage below clears loginTask and
    // would drop the mark of a login still running.
    if (loginTask) return callback.CallIfSet(false);
    const Ref<SocialAuthBase> provider = GetSocialAuth(providerType);
    // A missing provider passes this test and is reported by UpdateLogin as
    // NOT_FOUNDED_SOCIAL_AUTH.
    if (provider && !provider->CanSignInNew()) return ShowLoginFailMessage(FaileReason::OPEN_FAILED, providerType, callback);
    Login(providerType, std::move(callback));
}

void SocialAuthController::SetIsTitlePage(Delegate<bool()> value) { isTitlePage = std::move(value); }

void SocialAuthController::ShowLoginFailMessage(FaileReason reason, AuthProviderType providerType,
                                                LoginCallbackDelegate callback) {
    using namespace Domain::Code::LocaleCode;
    using namespace Presents::PopupController;
    const std::string title = FailTitle(providerType);
    loginTask = nullptr;
    const bool gamesService = providerType == AuthProviderType::GPGS || providerType == AuthProviderType::GameCenter;
    // An unset delegate counts as not being on the title page, so the dialog is shown.
    if (gamesService && isTitlePage && isTitlePage()) return callback.CallIfSet(false);

    // A service that this platform lacks is said to be missing: trying again would not help.
    constexpr Domain::TextId NotOnThisDevice = 130009010;
    const std::string message =
        reason == FaileReason::ALREADY_AUTHENTICATION_CREDENTIAL
            ? PopText(SYSTEM_POP_FAILURE_ACCOUNT_MSG, "이미 연동된 계정입니다. 다른 계정으로 시도해주세요.")
        : reason == FaileReason::OPEN_FAILED ? PopText(NotOnThisDevice, "이 기기에서는 연결할 수 없는 계정이에요")
                                             : PopText(SYSTEM_POP_LOGIN_FAIL_TITLE, "로그인하지 못했어요.다시 시도해주세요!");
    // Holds its own copy of callback, since the dialog may close after this function has returned.
    const auto answer = [callback](SystemPopResult) { callback.CallIfSet(false); };
    // Without a dialog to show, as before the pool is open, the caller still hears of the failure.
    if (SystemPop::Show(title, message, SystemPopBtnStyle::Ok, /*autoHide=*/true, answer) < 0) callback.CallIfSet(false);
}

}
