#pragma once

#include "content/domain/type/item_types.h"
#include "popup/base/pop_holders.h"
#include "popup/input/invalid_text_error.h"
#include "popup/system/system_pop_base.h"

namespace Engine {
class InputField;
}

namespace Program::Presents::PopupController {

class InputFieldPopViewData : public SystemPopBaseData {
public:
    void Close() override;

    std::string Placeholder;
    /// Kept for the caller's own checks; the dialog applies neither.
    int CharacterLimitMin = 0;
    int CharacterLimitMax = 10;
};

/// A dialog with one text field and a warning line under it. It judges nothing itself.
class InputFieldPopView : public SystemPopBaseView {
    COMPONENT(InputFieldPopView, SystemPopBaseView);

public:
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    void OnDestroy() override;

    std::string InputText() const;
    void SetInputText(const std::string& text);
    Listeners<void(const std::string&)>& OnValueChanged();
    bool IsTextWarning() const { return isTextWarning; }
    /// Draws what was typed in the warning colour.
    void SetIsTextWarning(bool value);
    std::string WarningMessage() const;
    void SetWarningMessage(const std::string& text);

private:
    Handle<Engine::InputField> inputField;
    Handle<Engine::Text> warningMessage;
    Color textColor;
    Color warningTextColor;
    bool isTextWarning = false;
};

/// One line of text: the confirm button stays covered while the field has been emptied.
class InputFieldPopInstance : public SystemPopBaseInstance<InputFieldPopView, InputFieldPopViewData> {
public:
    using ResultDelegate = Delegate<void(SystemPopResult result, const std::string& inputText)>;

    void Show(const std::string& title, const std::string& placeholder, int charLimitMin, int charLimitMax,
              SystemPopBtnStyle btnStyle, bool autoHide, const std::string& yesCaption, const std::string& noCaption,
              Ref<Sprite> yesSprite, Ref<Sprite> noSprite, ResultDelegate resultCallback);
    using BasePop::Show;
    void Hide() override;

protected:
    std::string TemplatePath() const override { return "system/input_field_pop_view"; }
    void OnClickBtn(SystemPopResult result) override;
    virtual void OnValueChanged(const std::string& text);

private:
    SystemPopBtnStyle btnStyle = SystemPopBtnStyle::Ok;
    bool autoHide = true;
    ResultDelegate resultCallback;
};

/// The same, with a price in a game currency on the confirm button.
class PurchasementInputFieldPopInstance : public InputFieldPopInstance {
protected:
    std::string TemplatePath() const override { return "system/purchasement_input_field_pop_view"; }
};

/// A block of text.
class MultilineInputFieldPopInstance : public SystemPopBaseInstance<InputFieldPopView, InputFieldPopViewData> {
public:
    using ResultDelegate = InputFieldPopInstance::ResultDelegate;

    void Show(const std::string& title, const std::string& placeholder, int charLimitMin, int charLimitMax,
              SystemPopBtnStyle btnStyle, const std::string& yesCaption, const std::string& noCaption,
              Ref<Sprite> yesSprite, Ref<Sprite> noSprite, ResultDelegate resultCallback);
    using BasePop::Show;

protected:
    std::string TemplatePath() const override { return "system/multiline_input_field_pop_view"; }
    void OnClickBtn(SystemPopResult result) override;

private:
    ResultDelegate resultCallback;
};

/// What the one-line dialogs share: the helpers act on the open dialog, so a caller that listens to the field before
/// the show opens the holder first.
template <class TInstance>
class InputFieldPopHolder : public DynamicPop<TInstance> {
public:
    /// The field's text.
    static void SetMessage(const std::string& text) { View()->SetInputText(text); }

    /// The warning for the checker's first finding among a short name, a bad word and an unchanged one; other
    /// findings leave the line as it is.
    static void SetWarningMeesage(InvalidTextError errorResult);
    static void SetWarningMeesage(bool isTextWarning, const std::string& warningMessage) {
        View()->SetIsTextWarning(isTextWarning);
        View()->SetWarningMessage(warningMessage);
    }

    static void AddListenerOnValueChanged(Delegate<void(const std::string&)> listener) {
        View()->OnValueChanged().Add(std::move(listener));
    }
    static void RemoveListenerOnValueChanged(const Delegate<void(const std::string&)>& listener) {
        View()->OnValueChanged().Remove(listener);
    }

protected:
    static const Handle<InputFieldPopView>& View() { return DynamicPop<TInstance>::Current()->CastedView(); }
};

void SetInputWarning(const Handle<InputFieldPopView>& view, InvalidTextError errorResult);

template <class TInstance>
void InputFieldPopHolder<TInstance>::SetWarningMeesage(InvalidTextError errorResult) {
    SetInputWarning(View(), errorResult);
}

/// Asks for one line, as when a dress-room slot is renamed.
class InputFieldPop : public InputFieldPopHolder<InputFieldPopInstance> {
public:
    using Instance = InputFieldPopInstance;
    using ResultDelegate = Instance::ResultDelegate;

    static void Show(const std::string& title, const std::string& placeholder, int charLimitMin, int charLimitMax,
                     SystemPopBtnStyle btnStyle, bool autoHide, ResultDelegate resultCallback) {
        Show(title, placeholder, charLimitMin, charLimitMax, btnStyle, autoHide, {}, {}, nullptr, nullptr,
             std::move(resultCallback));
    }
    static void Show(const std::string& title, const std::string& placeholder, int charLimitMin, int charLimitMax,
                     SystemPopBtnStyle btnStyle, bool autoHide, const std::string& yesCaption,
                     const std::string& noCaption, Ref<Sprite> yesSprite, Ref<Sprite> noSprite,
                     ResultDelegate resultCallback);
    /// Shows nothing: the dialog needs its texts.
    static void Show() {}
};

/// Asks for one line that costs a game currency, as when the nickname is changed.
class PurchasementInputFieldPop : public InputFieldPopHolder<PurchasementInputFieldPopInstance> {
public:
    using Instance = PurchasementInputFieldPopInstance;
    using ResultDelegate = InputFieldPopInstance::ResultDelegate;

    static void Show(const std::string& title, const std::string& placeholder, int charLimitMin, int charLimitMax,
                     SystemPopBtnStyle btnStyle, bool autoHide, Model::Domain::Type::ItemType itemType, int price,
                     ResultDelegate resultCallback);
    /// The currency's icon; none for other items.
    static Ref<Sprite> GetSpriteBy(Model::Domain::Type::ItemType itemType);
};

/// Asks for a block of text.
class MultilineInputFieldPop : public DynamicPop<MultilineInputFieldPopInstance> {
public:
    using Instance = MultilineInputFieldPopInstance;
    using ResultDelegate = Instance::ResultDelegate;

    static void Show(const std::string& title, const std::string& placeholder, int charLimitMin, int charLimitMax,
                     SystemPopBtnStyle btnStyle, ResultDelegate resultCallback) {
        Show(title, placeholder, charLimitMin, charLimitMax, btnStyle, {}, {}, nullptr, nullptr,
             std::move(resultCallback));
    }
    static void Show(const std::string& title, const std::string& placeholder, int charLimitMin, int charLimitMax,
                     SystemPopBtnStyle btnStyle, const std::string& yesCaption, const std::string& noCaption,
                     Ref<Sprite> yesSprite, Ref<Sprite> noSprite, ResultDelegate resultCallback);
    static void Show() {}
};

}
