#pragma once

#include "net/sign_in/auth_provider_file.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Engine {
class InputField;
class Text;
class Animator;
}

namespace Program::Presents::PopupController {

/// A field for the new player's name, its warning line and the button that takes it.
class TutorialNicknamePopView : public BasePopView {
    COMPONENT(TutorialNicknamePopView, BasePopView);

public:
    enum class Event { onClick_Use, onValueChanged_Name };

    void OnCreate() override;
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    std::string Nickname() const;
    void SetNickname(const std::string& text);
    void SetWarningMessage(const std::string& message);
    void ClearWarningMessage();

private:
    Handle<Engine::InputField> nicknameInputField;
    Handle<Engine::Text> warningMessageText;
    Handle<Engine::Button> useButton;
    Handle<Engine::Animator> warningMsgAnimator;
};

/// Makes the account with the chosen name, signs it in, and ties the login that the title collected to it; then it
/// hides, which is the title's sign to go on. The back key and the backdrop do nothing: the title waits for a name.
class TutorialNicknamePopInstance : public GenericBasePop<TutorialNicknamePopView, BasePopViewData> {
public:
    const Ref<Model::Service::AuthProviderData>& AuthData() const { return authData; }
    void SetAuthData(Ref<Model::Service::AuthProviderData> value) { authData = std::move(value); }
    void Back() override {}

protected:
    std::string TemplatePath() const override { return "title/tutorial_nickname_pop_view"; }
    bool CreatePop() override;

private:
    void TryCreateAccount();
    void TryLogin();
    void SendAnalyst_CreateAccount();
    void AppendAuthToAccount();
    void OnNameChanged(const std::string& text);

    bool lockRequest = false;
    /// The name of the last attempt.
    std::string nickname;
    Ref<Model::Service::AuthProviderData> authData;
    std::string newNameSb;
};

class TutorialNicknamePop : public DynamicPop<TutorialNicknamePopInstance> {
public:
    static void Show(Ref<Model::Service::AuthProviderData> auth);
    static void Show() {}
};

}
