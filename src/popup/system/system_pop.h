#pragma once

#include "core/analytics/color_log_printer.h"
#include "popup/base/pop_holders.h"
#include "popup/system/system_pop_base.h"

namespace Program::Presents::PopupController {

class SystemPopViewData : public SystemPopBaseData {
public:
    void Close() override;

    std::string Title;
    /// A line for development and test builds only.
    std::string ExtraMessage;
    SystemPopIconType IconType = SystemPopIconType::Default;
    /// Drawn in the icon's place instead of the template's picture, such as the currency that a dialog is about.
    Ref<Sprite> IconPicture;
};

/// The common dialog: a title, an optional icon, the message, a line for test builds, and the buttons.
class SystemPopView : public SystemPopBaseView {
    COMPONENT(SystemPopView, SystemPopBaseView);

public:
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    void SetIconPicture(const Ref<Sprite>& picture);

private:
    void SetIcon(SystemPopIconType type, const Ref<Sprite>& picture);
    static void SetLine(const Handle<Engine::Text>& label, const std::string& text);
    /// A dialog that says all in its title is short, so that no empty body stands under it; the pooled panel takes
    /// the template's height back for the next dialog.
    void FitPanel(bool titleOnly);

    /// Of the short dialog's panel: its ribbon, icon and buttons, no message.
    static constexpr float titleOnlyHeight = 520;

    /// By icon type.
    List<Handle<Node>> iconGos;
    Handle<Engine::Text> titleText;
    Handle<Engine::Text> extraMessageText;
    Handle<Engine::RectTransform> panel;
    /// The template's height of the panel, read at the first show.
    float fullHeight = 0;
    Handle<Node> shownIconGo;
};

/// One pooled dialog. Its result reaches the caller once; with auto-hide it then hides.
class SystemPopInstance : public SystemPopBaseInstance<SystemPopView, SystemPopViewData> {
public:
    using ResultDelegate = Delegate<void(SystemPopResult)>;

    void Show(const std::string& title, const std::string& message, SystemPopBtnStyle btnStyle, bool autoHide,
              SystemPopIconType iconType, const std::string& yesCaption, const std::string& noCaption,
              Ref<Sprite> yesSprite, Ref<Sprite> noSprite, ResultDelegate resultCallback,
              const std::string& extraMessage);
    using BasePop::Show;
    /// Each Show starts with the template's picture; call this after it.
    void SetIconPicture(Ref<Sprite> picture);

    /// An OK/Cancel dialog answers the back key with Yes, a Yes/No one with No; a No/Yes one only sounds. While the
    /// dialog eases in or out the key does nothing.
    void Back() override;

protected:
    std::string TemplatePath() const override { return "system/system_pop_view"; }
    void OnClickBtn(SystemPopResult result) override;
    std::optional<SystemPopResult> BackAnswer() const override;

private:
    bool autoHide = true;
    ResultDelegate resultCallback;
    Model::Service::Implement::ColorLogPrinter logPrinter{"SystemPop", "D000C2", true};
};

/// Errors, notices and questions of every feature. Several can be on screen at once; each Show takes a free pooled
/// dialog and returns its key, with which a caller that turned auto-hide off hides it later: `Hide(key)`.
class SystemPop : public MultiplePop<SystemPopInstance> {
public:
    using Instance = SystemPopInstance;
    using ResultDelegate = Instance::ResultDelegate;

    /// -1 when no dialog could be taken, as before the pool is open. A key of -1 asks for a free dialog.
    static int64_t Show(const std::string& title, const std::string& message, SystemPopBtnStyle btnStyle, bool autoHide,
                        ResultDelegate resultCallback, const std::string& extraMessage = {}, int64_t key = -1);
    static int64_t Show(const std::string& title, const std::string& message, SystemPopBtnStyle btnStyle, bool autoHide,
                        SystemPopIconType iconType, ResultDelegate resultCallback, const std::string& extraMessage = {},
                        int64_t key = -1);
    static int64_t Show(const std::string& title, const std::string& message, SystemPopBtnStyle btnStyle, bool autoHide,
                        SystemPopIconType iconType, const std::string& yesCaption, const std::string& noCaption,
                        Ref<Sprite> yesSprite, Ref<Sprite> noSprite, ResultDelegate resultCallback,
                        const std::string& extraMessage = {}, int64_t key = -1);

    /// The picture in the icon's place of the dialog with this key, until its next Show.
    static void SetIconPicture(int64_t key, Ref<Sprite> picture);

    /// How the title page opens the pool: dialogs close once hidden, lie on the foremost canvas, and are made when
    /// first shown.
    static void OpenForGame() { Open(true, true, true, 0); }
};

}
