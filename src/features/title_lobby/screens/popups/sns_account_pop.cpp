/*
 * Offers the ways to sign in and reports the one that worked through a single callback. The two
 * account buttons share SignIn, which passes on the provider after a successful sign-in, while the
 * guest button passes on no provider and only after a confirmation. The popup does not hide itself
 * on success; the receiver of the callback does that.
 */
#include "features/title_lobby/screens/popups/sns_account_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/services/locale.h"
#include "engine/ui/controls/button.h"
#include "net/sign_in/social_auth_controller.h"
#include "popup/system/system_pop.h"
#include "runtime/log.h"

namespace Program::Presents::PopupController {

using Model::Service::SocialAuthController;
using Model::Service::Content::BuiltInAudio;
using Model::Service::Content::Locale;

REGISTER_COMPONENT(SnsAccountPopView, portalBtn, facebookBtn, guestBtn);

void SnsAccountPopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(portalBtn, Event::onClick_Portal);
    RaiseOnClick(facebookBtn, Event::onClick_Facebook);
    RaiseOnClick(guestBtn, Event::onClick_Guest);
}

bool SnsAccountPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(SnsAccountPopView::Event::onClick_Portal, {this, &SnsAccountPopInstance::OnClickPortal});
    BindEvent(SnsAccountPopView::Event::onClick_Facebook, {this, &SnsAccountPopInstance::OnClickFacebook});
    BindEvent(SnsAccountPopView::Event::onClick_Guest, {this, &SnsAccountPopInstance::OnClickGuest});
    return true;
}

void SnsAccountPopInstance::Show(ResultCallbackDelegate resultCallback) {
    // A new Show replaces the callback of the one before.
    callback = std::move(resultCallback);
    // The moment that a start is timed to.
    if (BasePop::Show()) Log::Info("TITLE:TAKES_INPUT:LOGIN_CHOICE");
}

void SnsAccountPopInstance::SignIn(Model::Domain::Type::AuthProviderType type) {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // The lock holds from the tap until the provider answers, and covers all three buttons. A
    // failed sign-in only frees it: the callback is not called, and the player may choose again.
    if (lockLogin) return;
    lockLogin = true;
    SocialAuthController::SignIn(type, [self = Ref(this), type](bool signedIn) {
        self->lockLogin = false;
        if (signedIn && self->callback) self->callback(false, SocialAuthController::GetSocialAuth(type));
    });
}

void SnsAccountPopInstance::OnClickGuest() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    if (lockLogin) return;
    SystemPop::Show(Locale::Get(30001011, "게스트 로그인"),
                    Locale::Get(90000901, "게스트로 시작하면 기기를 바꿀 때 기록을 옮길 수 없어요. 그래도 시작할까요?"),
                    SystemPopBtnStyle::YesNo, true, SystemPopIconType::Default, Locale::Get(90000902, "시작하기"),
                    Locale::Get(90000903, "취소"), nullptr, nullptr, [self = Ref(this)](SystemPopResult result) {
                        // A guest comes with a null provider, so the receiver has to look at the
                        // first argument before it uses the second. Any answer other than Yes
                        // leaves the choice open.
                        if (result == SystemPopResult::Yes && self->callback) self->callback(true, nullptr);
                    });
}

bool SnsAccountPop::Show(SnsAccountPopInstance::ResultCallbackDelegate callback) {
    if (!IsOpened()) Open(true, false, false);
    // False tells the caller that there is no popup to show and that its callback will not be
    // called.
    if (!Current()) return false;
    Current()->Show(std::move(callback));
    return true;
}

}
