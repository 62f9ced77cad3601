#pragma once

#include "audio/builtin/built_in_audio.h"
#include "popup/base/base_pop.h"
#include "popup/base/pop_support.h"
#include "popup/system_pop_types.h"

namespace Engine {
class Image;
class Sprite;
class Text;
}

namespace Program::Presents::PopupController {

/// The captions and icons of a pair of buttons. An empty caption keeps the template's text.
struct SystemPopBtnViewData {
    std::string YesCaption;
    Ref<Sprite> YesIcon;
    std::string NoCaption;
    Ref<Sprite> NoIcon;
};

/// The message and buttons of every dialog-like popup.
class SystemPopBaseData : public BasePopViewData {
public:
    void Close() override;

    SystemPopBtnViewData BtnViewData;
    /// 1 one button (OK), 2 the Yes/No pair, 3 the No/Yes pair.
    int btnCount = 1;
    /// The separate cancel button.
    bool UseCancel = false;
    std::string Message;
};

/// One layout of buttons. Any of its parts may be missing.
class SystemPopBtnView : public View::BaseView {
    COMPONENT(SystemPopBtnView, View::BaseView);

public:
    void OnCreate() override;
    void Set(const SystemPopBtnViewData* data);

    Listeners<void()>& OnClickYes() { return onClickYesEvent; }
    Listeners<void()>& OnClickNo() { return onClickNoEvent; }

private:
    Handle<Engine::Button> yesBtn;
    Handle<Engine::Text> yesText;
    Handle<Engine::Image> yesIcon;
    Handle<Engine::Button> noBtn;
    Handle<Engine::Text> noText;
    Handle<Engine::Image> noIcon;
    Listeners<void()> onClickYesEvent;
    Listeners<void()> onClickNoEvent;
};

/// The view of a dialog-like popup: a message, six layouts of buttons (three with icons on them), a cancel button,
/// and white covers that lock the OK, Yes and No buttons.
class SystemPopBaseView : public BasePopView {
    COMPONENT(SystemPopBaseView, BasePopView);

public:
    enum class Event { onClick_Cancel, onClick_Yes, onClick_No };

    void OnCreate() override;
    void SetOnShowTask(Ref<BasePopViewData> data) override;

    /// True lays the cover over the button.
    bool OkBtnInteractable() const { return okBtnInteractable; }
    void SetOkBtnInteractable(bool value) { SetCover(okBtnInteractable, okBtnWhiteBlind, value); }
    bool YesBtnInteractable() const { return yesBtnInteractable; }
    void SetYesBtnInteractable(bool value) { SetCover(yesBtnInteractable, yesBtnWhiteBlind, value); }
    bool NoBtnInteractable() const { return noBtnInteractable; }
    void SetNoBtnInteractable(bool value) { SetCover(noBtnInteractable, noBtnWhiteBlind, value); }

    const Handle<SystemPopBtnView>& ShownBtnGroup() const { return shownBtnGroup; }

private:
    static void SetCover(bool& flag, const Handle<Node>& cover, bool value);
    void SetButtonStyle(const SystemPopBaseData& data);
    void SetMessage(const std::string& message);

    Handle<Engine::Text> messageText;
    Handle<Engine::Button> cancelBtn;
    Handle<SystemPopBtnView> okBtnView, yesNoBtnView, noYesBtnView;
    Handle<SystemPopBtnView> iconOkBtnView, iconYesNoBtnView, iconNoYesBtnView;
    Handle<Node> okBtnWhiteBlind, yesBtnWhiteBlind, noBtnWhiteBlind;
    Handle<SystemPopBtnView> shownBtnGroup;
    bool okBtnInteractable = false;
    bool yesBtnInteractable = false;
    bool noBtnInteractable = false;
};

/// Sets the message and the buttons of a style. An empty caption gives the style's own: "확인" for a single button,
/// "예" and "아니오" for a pair.
void SetSystemPopBaseData(SystemPopBaseData& data, const std::string& message, SystemPopBtnStyle btnStyle,
                          const std::string& yesCaption, const std::string& noCaption, Ref<Sprite> yesSprite,
                          Ref<Sprite> noSprite);

/// The presenter of any popup with the dialog's message and buttons. The buttons play their sounds and report
/// through OnClickBtn.
///
/// A question never goes without an answer, since its caller may wait for one: the back key answers BackAnswer, and
/// the blind answers as the cancel button where one shows, and otherwise as the back key. A dialog that has no such
/// answer stays until a button is pressed.
template <class TView, class TData>
requires std::derived_from<TView, SystemPopBaseView> && std::derived_from<TData, SystemPopBaseData>
class SystemPopBaseInstance : public GenericBasePop<TView, TData> {
public:
    void Back() override {
        const Handle<BasePopView>& view = this->BaseView();
        if (!view || !view->Interactable()) return;
        PlayPopSound(Model::Service::Content::BuiltInAudio::ReturnButton);
        if (const std::optional<SystemPopResult> answer = BackAnswer()) OnClickBtn(*answer);
    }

protected:
    using Event = SystemPopBaseView::Event;

    virtual void OnClickBtn(SystemPopResult result) = 0;

    /// The cancel button where it shows, else No where there is a No button; a single button waits to be pressed.
    virtual std::optional<SystemPopResult> BackAnswer() const {
        const TData& data = *this->CastedData();
        if (data.UseCancel) return SystemPopResult::Cancel;
        if (data.btnCount == 2 || data.btnCount == 3) return SystemPopResult::No;
        return std::nullopt;
    }

    void OnClickClose() override {
        const std::optional<SystemPopResult> answer =
            this->CastedData()->UseCancel ? std::optional(SystemPopResult::Cancel) : BackAnswer();
        if (answer) OnClickBtn(*answer);
    }

    void SetBaseData(const std::string& message, SystemPopBtnStyle btnStyle, const std::string& yesCaption = {},
                     const std::string& noCaption = {}, Ref<Sprite> yesSprite = {}, Ref<Sprite> noSprite = {}) {
        SetSystemPopBaseData(*this->CastedData(), message, btnStyle, yesCaption, noCaption, std::move(yesSprite),
                             std::move(noSprite));
    }

    bool CreatePop() override {
        if (!GenericBasePop<TView, TData>::CreatePop()) return false;
        using Sounds = Model::Service::Content::BuiltInAudio;
        this->BindEvent(Event::onClick_Yes, {this, [this] { Click(Sounds::NormalButton, SystemPopResult::Yes); }});
        this->BindEvent(Event::onClick_No, {this, [this] { Click(Sounds::NormalButton, SystemPopResult::No); }});
        this->BindEvent(Event::onClick_Cancel,
                        {this, [this] { Click(Sounds::ReturnButton, SystemPopResult::Cancel); }});
        return true;
    }

private:
    void Click(std::string_view sound, SystemPopResult result) {
        PlayPopSound(sound);
        OnClickBtn(result);
    }
};

}
