/*
 * Signs the player in through a chain of coroutines in which each waits for the next. A platform
 * sign-in is tried first, then the saved login goes to the server, or the player picks a new one.
 * One AuthStatus is handed down the chain: the steps write their outcome there and their callers
 * branch on it. The chain ends with a change to CheckTutorial for an account that the server
 * accepts or to TutorialStory1 for a new player; a failed saved login ends in a dialog instead.
 */
#include "content/services/locale.h"
#include "core/app/app.h"
#include "features/player/model/account.h"
#include "features/title_lobby/model/login_helper.h"
#include "features/title_lobby/screens/popups/pp_agreement_pop.h"
#include "features/title_lobby/screens/popups/sns_account_pop.h"
#include "features/title_lobby/screens/title_states.h"
#include "net/sign_in/social_auth_controller.h"
#include "popup/system/system_pop.h"
#include "runtime/pending.h"
#include "view/overlays/simple_indicator_view.h"

namespace Program::Presents {

using Model::Service::AuthProviderData;
using Model::Service::SocialAuthBase;
using Model::Service::SocialAuthController;
using Model::Service::Content::Account;
using Model::Service::Content::Locale;
using Model::Service::Content::LoginHelper;
using namespace PopupController;

namespace {

// No provider gives a null login, which the callers store as it is.
Ref<AuthProviderData> Convert(const Ref<SocialAuthBase>& provider) {
    if (!provider) return nullptr;
    auto login = MakeRef<AuthProviderData>();
    login->authProvider = provider->ProviderType();
    login->userId = provider->UserId();
    login->userKey = provider->UserToken();
    return login;
}

}

// The order of the checks is the priority when several logins are saved: with both Facebook and
// Guest present, Facebook is used. A saved login of some other type falls through to the last
// branch and is treated like none.
Task TitleStateLogin::CoroutineUpdate() {
    co_await CoroutineTryLoginGameCenterOrGPGS();
    const auto status = MakeRef<AuthStatus>();
    if (!Account::HasAuth()) {
        co_await CoroutineCreateAccount(status);
    } else if (Account::GetAuth(AuthType::Portal)) {
        co_await CoroutineSocialLoginBySavedFile(AuthType::Portal, status);
    } else if (Account::GetAuth(AuthType::Facebook)) {
        co_await CoroutineSocialLoginBySavedFile(AuthType::Facebook, status);
    } else if (const Ref<AuthProviderData> guest = Account::GetAuth(AuthType::Guest)) {
        co_await CoroutineRealApiLogin(guest, false, status);
    } else {
        co_await CoroutineCreateAccount(status);
    }
}

Task TitleStateLogin::CoroutineTryLoginGameCenterOrGPGS() {
    // The status made here is dropped with the call, so a failed platform sign-in neither stops
    // the login nor leaves a trace in the status that CoroutineUpdate passes on.
    co_await CoroutineTrySocialLogin(AuthType::GPGS, MakeRef<AuthStatus>());
}

Task TitleStateLogin::CoroutineTrySocialLogin(AuthType type, Ref<AuthStatus> status) {
    status->socialLoginResult = false;
    status->authFromSocial = nullptr;
    Pending<bool> answer;
    SocialAuthController::Login(type, answer.Callback());
    status->socialLoginResult = co_await answer;
    status->isSelectedGuest = false;
    // Filled in whether or not the sign-in worked, so a caller has to look at socialLoginResult
    // first.
    status->authFromSocial = Convert(SocialAuthController::GetSocialAuth(type));
}

Task TitleStateLogin::CoroutineTryRealApiLogin(Ref<AuthProviderData> login, Ref<AuthStatus> status) {
    status->realApiLoginResult = false;
    Pending<bool, bool> answer;
    LoginHelper::TryLogin(std::move(login), [](const std::string&) {}, answer.Callback());
    // The first value is the success, the second the ban; CoroutineRealApiLogin tests the ban
    // before the success.
    const auto [result, isRestrict] = co_await answer;
    status->isRestrict = isRestrict;
    status->realApiLoginResult = result;
}

Task TitleStateLogin::CoroutineSelectAndTrySocialLogin(Ref<AuthStatus> status) {
    status->socialLoginResult = false;
    status->authFromSocial = nullptr;
    Pending<bool, Ref<SocialAuthBase>> choice;
    SnsAccountPop::Show(choice.Callback());
    const auto [isGuest, provider] = co_await choice;
    SnsAccountPop::Hide();
    // An answer from the popup counts as a success with either choice; isSelectedGuest tells the
    // two apart.
    status->socialLoginResult = true;
    status->isSelectedGuest = isGuest;
    status->authFromSocial = Convert(provider);
}

Task TitleStateLogin::CoroutineAgreementPopup() {
    Pending<> hidden;
    PPAgreementPop::Open(true, false, false);
    // Added before Show, so that the hiding cannot come before its handler and leave the wait
    // below without an end.
    PPAgreementPop::OnHideEvent()->Add([done = hidden.Callback()] {
        if (PPAgreementPop::IsOpened()) PPAgreementPop::OnHideEvent()->Clear();
        done();
    });
    PPAgreementPop::Show();
    co_await hidden;
}

Task TitleStateLogin::CoroutineSocialLoginBySavedFile(AuthType type, Ref<AuthStatus> status) {
    co_await CoroutineTrySocialLogin(type, status);
    if (!status->socialLoginResult) {
        OnFailedLogin();
        co_return;
    }
    co_await CoroutineRealApiLogin(status->authFromSocial, false, status);
}

// createStep decides what a refusal means. A login just picked in the popup goes on to a new
// account; a saved one leads to the question about starting over, or to the failure dialog.
Task TitleStateLogin::CoroutineRealApiLogin(Ref<AuthProviderData> login, bool createStep, Ref<AuthStatus> status) {
    // Kept before the try, because CoroutineStartNewPlay hands it to the title after the server
    // has refused it.
    status->resultAuth = login;
    co_await CoroutineTryRealApiLogin(login, status);
    if (status->isRestrict) {
        // Done: the ban dialog quits the game, and sending the login again would only be refused again.
        progress = 1;
        co_return;
    }
    if (status->realApiLoginResult) {
        progress = 1;
        if (const Ref<Title>& title = Title::Instance()) title->ChangeTitleState(TitleStateType::CheckTutorial);
    } else if (createStep) {
        co_await CoroutineStartNewPlay(status);
    } else if (LoginHelper::IsUnknownUser()) {
        co_await CoroutineStartOverUnknownLogin(status);
    } else {
        OnFailedLogin();
    }
}

Task TitleStateLogin::CoroutineStartOverUnknownLogin(Ref<AuthStatus> status) {
    Pending<SystemPopResult> answer;
    SystemPop::Show(Locale::Get(90005001, "로그인 실패"),
                    Locale::Get(90005002, "저장된 계정을 서버에서 찾을 수 없어요. 처음부터 새로 시작할까요?"),
                    SystemPopBtnStyle::YesNo, true, SystemPopIconType::Default, Locale::Get(90005003, "예"),
                    Locale::Get(90005004, "다시 시도"), nullptr, nullptr, answer.Callback());
    // Any answer but Yes restarts the app with the saved login left in place, so the next start
    // can try it again.
    if (co_await answer != SystemPopResult::Yes) {
        progress = 1;
        Model::Service::App::Reset();
        co_return;
    }
    Account::SetAsideAuth();
    co_await CoroutineCreateAccount(status);
}

Task TitleStateLogin::CoroutineCreateAccount(Ref<AuthStatus> status) {
    co_await CoroutineSelectAndTrySocialLogin(status);
    // A guest choice sends nothing to the server here and goes straight to the agreement.
    if (status->isSelectedGuest) {
        co_await CoroutineStartNewPlay(status);
    } else {
        co_await CoroutineRealApiLogin(status->authFromSocial, true, status);
    }
}

Task TitleStateLogin::CoroutineStartNewPlay(Ref<AuthStatus> status) {
    co_await CoroutineAgreementPopup();
    View::SimpleIndicatorView::Hide(false);
    progress = 1;
    if (const Ref<Title>& title = Title::Instance()) {
        // Set before the change, because the story passes the title's login to the nickname popup.
        title->SetAuthData(status->resultAuth);
        title->ChangeTitleState(TitleStateType::TutorialStory1);
    }
}

void TitleStateLogin::OnFailedLogin() {
    // Done before the dialog is answered, so that the login does not run again behind it.
    progress = 1;
    SystemPop::Show(Locale::Get(90005001, "로그인 실패"), Locale::Get(90006102, "재구동 해보시겠어요?"),
                    SystemPopBtnStyle::Ok, true, SystemPopIconType::Default, Locale::Get(90005003, "예"), "", nullptr,
                    nullptr, [](SystemPopResult) { Model::Service::App::Reset(); });
}

}
