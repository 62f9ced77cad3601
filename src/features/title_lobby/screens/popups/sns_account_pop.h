#pragma once

#include "net/sign_in/social_auth.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Program::Presents::PopupController {

/// The three ways in: the portal account, the social network account, or a guest.
class SnsAccountPopView : public BasePopView {
    COMPONENT(SnsAccountPopView, BasePopView);

public:
    enum class Event { onClick_Portal, onClick_Facebook, onClick_Guest };

    void OnCreate() override;

private:
    Handle<Engine::Button> portalBtn;
    Handle<Engine::Button> facebookBtn;
    Handle<Engine::Button> guestBtn;
};

/// Runs the chosen sign-in itself and hands the signed-in provider back; a guest is asked to confirm first. It stays
/// up until its caller hides it, and neither the back key nor the backdrop hides it: the title waits for a choice.
class SnsAccountPopInstance : public GenericBasePop<SnsAccountPopView, BasePopViewData> {
public:
    using ResultCallbackDelegate = Delegate<void(bool isGuestAuth, Ref<Model::Service::SocialAuthBase> auth)>;

    void Show(ResultCallbackDelegate resultCallback);
    using BasePop::Show;
    void Back() override {}

protected:
    std::string TemplatePath() const override { return "title/sns_account_pop_view"; }
    bool CreatePop() override;

private:
    void SignIn(Model::Domain::Type::AuthProviderType type);
    void OnClickPortal() { SignIn(Model::Domain::Type::AuthProviderType::Portal); }
    void OnClickFacebook() { SignIn(Model::Domain::Type::AuthProviderType::Facebook); }
    void OnClickGuest();

    ResultCallbackDelegate callback;
    bool lockLogin = false;
};

class SnsAccountPop : public DynamicPop<SnsAccountPopInstance> {
public:
    static bool Show(SnsAccountPopInstance::ResultCallbackDelegate callback);
    static bool Show() { return false; }
};

}
