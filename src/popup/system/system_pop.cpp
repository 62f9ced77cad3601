/*
 * Shows the common dialog from a pool and hands its answer back to the caller. The static Show
 * picks a key and a pooled instance, the instance fills its view data and calls BasePop::Show, and
 * the view draws from that data in SetOnShowTask. A button press or an answering back key ends in
 * OnClickBtn, which spends the callback. Since dialogs are reused, a show has to overwrite or hide
 * what the previous one left.
 */
#include "popup/system/system_pop.h"

#include <algorithm>

#include "core/app/versions.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "runtime/enum_names.h"

namespace Program::Presents::PopupController {

using Model::Service::Versions;

// The place of a node in iconGos is the number of its SystemPopIconType, so the two orders must
// agree.
REGISTER_COMPONENT(SystemPopView, Optional(iconGos), Optional(titleText), Optional(extraMessageText), Optional(panel));

void SystemPopViewData::Close() {
    SystemPopBaseData::Close();
    Title.clear();
    ExtraMessage.clear();
    IconPicture = nullptr;
}

void SystemPopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(data);
    const Ref<SystemPopViewData> dialog = data.Cast<SystemPopViewData>();
    SetIcon(dialog->IconType, dialog->IconPicture);
    SetLine(titleText, dialog->Title);
    SetLine(extraMessageText, dialog->ExtraMessage);
    // ExtraMessage counts here, so a dialog with a title and no message can stand at full height
    // in a test build and be short elsewhere.
    FitPanel(!dialog->Title.empty() && dialog->Message.empty() && dialog->ExtraMessage.empty());
}

void SystemPopView::FitPanel(bool titleOnly) {
    if (!panel) return;
    // The height is read once, before the first resize; read again later, it could be the
    // shortened one. Zero means not read yet.
    if (fullHeight <= 0) fullHeight = panel->SizeDelta().y;
    // Taking the lower height keeps a small panel from growing: a template of 800 becomes 520 for
    // a title alone, one of 400 stays 400.
    panel->SetSizeAlong(1, titleOnly ? std::min(titleOnlyHeight, fullHeight) : fullHeight);
}

void SystemPopView::SetIcon(SystemPopIconType type, const Ref<Sprite>& picture) {
    // The old icon is hidden before the type is checked, so a type with no node of its own shows
    // no icon at all.
    if (shownIconGo) std::exchange(shownIconGo, nullptr)->SetActive(false);
    const int index = static_cast<int>(type);
    if (index < 0 || index >= iconGos.Count() || !iconGos[index]) return;
    shownIconGo = iconGos[index];
    shownIconGo->SetActive(true);
    SetIconPicture(picture);
}

void SystemPopView::SetIconPicture(const Ref<Sprite>& picture) {
    if (!shownIconGo) return;
    // The pooled dialog is used again by others: no picture gives the template's back.
    if (const auto image = shownIconGo->GetComponent<Engine::Image>()) image->SetOverrideSprite(picture);
}

void SystemPopView::SetLine(const Handle<Engine::Text>& label, const std::string& text) {
    if (!label) return;
    label->GetNode()->SetActive(!text.empty());
    if (!text.empty()) label->SetText(text);
}

void SystemPopInstance::Show(const std::string& title, const std::string& message, SystemPopBtnStyle btnStyle,
                             bool isAutoHide, SystemPopIconType iconType, const std::string& yesCaption,
                             const std::string& noCaption, Ref<Sprite> yesSprite, Ref<Sprite> noSprite,
                             ResultDelegate callback, const std::string& extraMessage) {
    // The stock texts stand in only when title and message are both empty; extraMessage does not
    // count as content. A title alone passes as it is and leads to the short panel.
    const bool isBlank = title.empty() && message.empty();
    const std::string shownTitle = isBlank ? "누보가 놀랐나봐요..." : title;
    const std::string shownMessage = isBlank ? "게임을 다시 실행해 주세요." : message;
    logPrinter.Verbose("title: {0}, message: {1}, btnStyle:{2}", shownTitle, shownMessage, EnumName(btnStyle));
    SetBaseData(shownMessage, btnStyle, yesCaption, noCaption, std::move(yesSprite), std::move(noSprite));
    SystemPopViewData& data = *CastedData();
    data.Title = shownTitle;
    data.IconType = iconType;
    data.IconPicture = nullptr;
    data.ExtraMessage = extraMessage;
    autoHide = isAutoHide;
    // A callback still waiting from an earlier show is replaced here without being called.
    resultCallback = std::move(callback);
    // Comes last, since the view draws from the data filled in above.
    BasePop::Show();
}

void SystemPopInstance::SetIconPicture(Ref<Sprite> picture) {
    const Ref<SystemPopViewData>& data = CastedData();
    if (!data) return;
    data->IconPicture = std::move(picture);
    // A view that has already drawn this dialog draws the picture now; one that has not reads it from the data.
    if (const Handle<SystemPopView>& shown = CastedView()) shown->SetIconPicture(data->IconPicture);
}

void SystemPopInstance::OnClickBtn(SystemPopResult result) {
    // The callback is taken out before it runs, so a second press finds none, and one set by a new
    // Show inside it is not wiped.
    if (const ResultDelegate callback = std::exchange(resultCallback, nullptr)) callback(result);
    if (autoHide) Hide();
}

void SystemPopInstance::Back() {
    // Like every popup's, a dialog's back key waits until it stands: answered while it eases in, its hide would find
    // nothing shown yet, and the dialog would stay with its answer spent and nobody left to hear another.
    const Handle<SystemPopView>& shown = CastedView();
    if (!shown || !shown->Interactable()) return;
    PlayPopSound(Model::Service::Content::BuiltInAudio::NormalButton);
    if (const std::optional<SystemPopResult> answer = BackAnswer()) OnClickBtn(*answer);
}

std::optional<SystemPopResult> SystemPopInstance::BackAnswer() const {
    switch (CastedData()->btnCount) {
        // OkCancel also has a count of 1, so its back key gives Yes, while OnClickClose gives
        // Cancel because it looks at UseCancel first.
        case 1: return SystemPopResult::Yes;
        case 2: return SystemPopResult::No;
        default: return std::nullopt;
    }
}

void SystemPop::SetIconPicture(int64_t key, Ref<Sprite> picture) {
    if (const Ref<Instance> pop = GetInstance(key)) pop->SetIconPicture(std::move(picture));
}

int64_t SystemPop::Show(const std::string& title, const std::string& message, SystemPopBtnStyle btnStyle, bool autoHide,
                        ResultDelegate resultCallback, const std::string& extraMessage, int64_t key) {
    return Show(title, message, btnStyle, autoHide, SystemPopIconType::Default, {}, {}, nullptr, nullptr,
                std::move(resultCallback), extraMessage, key);
}

int64_t SystemPop::Show(const std::string& title, const std::string& message, SystemPopBtnStyle btnStyle, bool autoHide,
                        SystemPopIconType iconType, ResultDelegate resultCallback, const std::string& extraMessage,
                        int64_t key) {
    return Show(title, message, btnStyle, autoHide, iconType, {}, {}, nullptr, nullptr, std::move(resultCallback),
                extraMessage, key);
}

int64_t SystemPop::Show(const std::string& title, const std::string& message, SystemPopBtnStyle btnStyle, bool autoHide,
                        SystemPopIconType iconType, const std::string& yesCaption, const std::string& noCaption,
                        Ref<Sprite> yesSprite, Ref<Sprite> noSprite, ResultDelegate resultCallback,
                        const std::string& extraMessage, int64_t key) {
    if (!IsOpened()) return -1;
    if (key == -1 && (key = GetNextKey()) == -1) return -1;
    const Ref<Instance> pop = GetInstance(key);
    if (!pop) return key;
    const auto release = Versions::ReleaseTarget();
    // For other release targets the extra message is emptied before it reaches the dialog, so the
    // view hides its line.
    const bool isTestBuild =
        release == Versions::ReleaseTargetType::Development || release == Versions::ReleaseTargetType::QA;
    pop->Show(title, message, btnStyle, autoHide, iconType, yesCaption, noCaption, std::move(yesSprite),
              std::move(noSprite), std::move(resultCallback), isTestBuild ? extraMessage : std::string());
    return key;
}

}
