#pragma once

#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class InputField;
class Text;
}

namespace Program::View::Pop::Content::PlayerProfile {

struct PlayerProfileRemessagePopViewData : Presents::PopupController::BasePopViewData {
    UILocale::Data descData = UILocale::Data(std::string());
    UILocale::Data warnData = UILocale::Data(std::string());
    UILocale::Data placeHolderData = UILocale::Data(std::string());
    UILocale::Data saveData = UILocale::Data(std::string());
    std::string message;
    int32_t limitCharCount = -1;

    void Close() override { message.clear(); }
};

/// The editor of the player's own profile message, with its length against the limit.
class PlayerProfileRemessagePopView
    : public Presents::PopupController::GenericBasePopView<PlayerProfileRemessagePopViewData> {
    COMPONENT(PlayerProfileRemessagePopView,
              Presents::PopupController::GenericBasePopView<PlayerProfileRemessagePopViewData>);

public:
    enum class Event { onClick_Save, onEndEdit_Message, onValueChanged_Message };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;
    /// Puts the data's message into the field.
    void SetMessage();
    void SetLimitLengthText(const std::string& message);
    std::string InputText() const;
    void SetInputText(const std::string& text);

private:
    Handle<Engine::Button> saveButton;
    Handle<UILocale> saveLabel;
    Handle<UILocale> descText;
    Handle<UILocale> warnText;
    Handle<Engine::InputField> inputText;
    Handle<Engine::Text> limitLengthText;
    Handle<UILocale> placeHolderText;
};

}

namespace Program::Presents::PopupController {

class PlayerProfileRemessagePopInstance
    : public GenericBasePop<View::Pop::Content::PlayerProfile::PlayerProfileRemessagePopView,
                            View::Pop::Content::PlayerProfile::PlayerProfileRemessagePopViewData> {
public:
    using ResultCallbackType = Delegate<void(const std::string&)>;

    /// False when the popup could not show or the own profile is missing.
    bool Show() override;
    void SetResultCallback(ResultCallbackType callback) { resultCallback = std::move(callback); }
    /// The text that saving sends: no emoji, no bad words, within the limit.
    static std::string TextToSend(const std::string& text, int limit);
    static int Limit();

protected:
    std::string TemplatePath() const override { return "lobby/popup/player_profile_remessage_pop_view"; }
    std::string ExtraCloseKey() const override { return "playerprofileremessage.close"; }
    bool CreatePop() override;

private:
    bool InitParams();
    void InitEvents();
    void Save();
    void OnValueChanged(const std::string& text);
    void OnEndEdit(const std::string& text);

    ResultCallbackType resultCallback;
};

/// Edits the own profile message; the callback hears the saved text.
class PlayerProfileRemessagePop : public DynamicPop<PlayerProfileRemessagePopInstance> {
public:
    static void Show(PlayerProfileRemessagePopInstance::ResultCallbackType resultCallback);
};

}
