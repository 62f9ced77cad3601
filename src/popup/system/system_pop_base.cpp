/*
 * Fills the data of a dialog's message and buttons, and draws it on the view. SetSystemPopBaseData
 * turns a style into a button count, a cancel flag, captions and icons; on show, the view uses
 * these to choose one of its six button layouts and keeps it in shownBtnGroup until the next show.
 * Clicks travel the other way, from a button through its layout's events to the view's Event
 * values, which the presenter binds.
 */
#include "popup/system/system_pop_base.h"

#include "content/domain/code/locale_code.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Program::Presents::PopupController {

using namespace Model::Domain::Code;

REGISTER_COMPONENT(SystemPopBtnView, Optional(yesBtn), Optional(yesText), Optional(yesIcon), Optional(noBtn),
                   Optional(noText), Optional(noIcon));
REGISTER_COMPONENT(SystemPopBaseView, Optional(messageText), Optional(cancelBtn), Optional(okBtnView),
                   Optional(yesNoBtnView), Optional(noYesBtnView), Optional(iconOkBtnView), Optional(iconYesNoBtnView),
                   Optional(iconNoYesBtnView), Optional(okBtnWhiteBlind), Optional(yesBtnWhiteBlind),
                   Optional(noBtnWhiteBlind));

void SystemPopBaseData::Close() {
    // btnCount and UseCancel keep their values here; SetSystemPopBaseData writes both for the next
    // dialog.
    Message.clear();
    BtnViewData = {};
}

void SystemPopBtnView::OnCreate() {
    Base::OnCreate();
    if (yesBtn) yesBtn->OnClick().Add({this, [this] { onClickYesEvent(); }});
    if (noBtn) noBtn->OnClick().Add({this, [this] { onClickNoEvent(); }});
}

void SystemPopBtnView::Set(const SystemPopBtnViewData* data) {
    if (!data) return;
    if (yesText && !data->YesCaption.empty()) yesText->SetText(data->YesCaption);
    if (noText && !data->NoCaption.empty()) noText->SetText(data->NoCaption);
    if (yesIcon && data->YesIcon) yesIcon->SetSprite(data->YesIcon);
    if (noIcon && data->NoIcon) noIcon->SetSprite(data->NoIcon);
    // An icon without a picture would be a blank square.
    for (const Handle<Image>& icon : {yesIcon, noIcon}) {
        if (icon) icon->GetNode()->SetActive(icon->GetSprite() != nullptr);
    }
}

void SystemPopBaseView::OnCreate() {
    Base::OnCreate();
    // All six layouts raise the same two events, so the presenter binds once and need not know
    // which layout is shown.
    for (const Handle<SystemPopBtnView>& group :
         {okBtnView, yesNoBtnView, noYesBtnView, iconOkBtnView, iconYesNoBtnView, iconNoYesBtnView}) {
        if (!group) continue;
        group->OnClickYes().Add({this, [this] { DoEvent(Event::onClick_Yes); }});
        group->OnClickNo().Add({this, [this] { DoEvent(Event::onClick_No); }});
    }
    RaiseOnClick(cancelBtn, Event::onClick_Cancel);
    shownBtnGroup = nullptr;
}

void SystemPopBaseView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(data);
    const Ref<SystemPopBaseData> dialog = data.Cast<SystemPopBaseData>();
    SetButtonStyle(*dialog);
    SetMessage(dialog->Message);
    if (cancelBtn) cancelBtn->GetNode()->SetActive(dialog->UseCancel);
    // False lifts the covers, so a button locked during the last show starts open in this one.
    SetOkBtnInteractable(false);
    SetYesBtnInteractable(false);
    SetNoBtnInteractable(false);
}

void SystemPopBaseView::SetButtonStyle(const SystemPopBaseData& data) {
    // The old layout is hidden first, since the new dialog may use another one or, with a count
    // outside 1 to 3, none.
    if (shownBtnGroup) std::exchange(shownBtnGroup, nullptr)->GetNode()->SetActive(false);
    const SystemPopBtnViewData& buttons = data.BtnViewData;
    const bool hasIcon = buttons.YesIcon || buttons.NoIcon;
    Handle<SystemPopBtnView> group;
    switch (data.btnCount) {
        // A single button looks at YesIcon alone. With only a NoIcon, a count of 1 gives
        // okBtnView, while a count of 2 gives iconYesNoBtnView.
        case 1: group = buttons.YesIcon ? iconOkBtnView : okBtnView; break;
        case 2: group = hasIcon ? iconYesNoBtnView : yesNoBtnView; break;
        case 3: group = hasIcon ? iconNoYesBtnView : noYesBtnView; break;
        default: break;
    }
    if (!group) return;
    group->Set(&buttons);
    group->GetNode()->SetActive(true);
    shownBtnGroup = group;
}

void SystemPopBaseView::SetMessage(const std::string& message) {
    if (!messageText) return;
    messageText->GetNode()->SetActive(!message.empty());
    if (!message.empty()) messageText->SetText(message);
}

void SystemPopBaseView::SetCover(bool& flag, const Handle<Node>& cover, bool value) {
    // The flag is kept even where the template has no cover, so the getters still tell the last
    // value set.
    flag = value;
    if (cover) cover->SetActive(value);
}

void SetSystemPopBaseData(SystemPopBaseData& data, const std::string& message, SystemPopBtnStyle btnStyle,
                          const std::string& yesCaption, const std::string& noCaption, Ref<Sprite> yesSprite,
                          Ref<Sprite> noSprite) {
    using Style = SystemPopBtnStyle;
    data.Message = message;
    // The count also fixes the order of the pair: YesNoCancel gives 2 and NoYesCancel gives 3,
    // both with the cancel button.
    switch (btnStyle) {
        case Style::Ok: data.btnCount = 1, data.UseCancel = false; break;
        case Style::OkCancel: data.btnCount = 1, data.UseCancel = true; break;
        case Style::YesNo: data.btnCount = 2, data.UseCancel = false; break;
        case Style::YesNoCancel: data.btnCount = 2, data.UseCancel = true; break;
        case Style::NoYes: data.btnCount = 3, data.UseCancel = false; break;
        case Style::NoYesCancel: data.btnCount = 3, data.UseCancel = true; break;
    }
    // The default depends on btnCount, so this must follow the switch: Ok and OkCancel get the OK
    // caption, the other four styles the Yes caption.
    if (!yesCaption.empty()) {
        data.BtnViewData.YesCaption = yesCaption;
    } else if (data.btnCount == 1) {
        data.BtnViewData.YesCaption = PopText(LocaleCode::COMMON_OK, "확인");
    } else {
        data.BtnViewData.YesCaption = PopText(LocaleCode::COMMON_YES, "예");
    }
    data.BtnViewData.NoCaption = !noCaption.empty() ? noCaption : PopText(LocaleCode::COMMON_NO, "아니오");
    // Assigned even when null, so pictures from an earlier dialog do not stay in the data.
    data.BtnViewData.YesIcon = std::move(yesSprite);
    data.BtnViewData.NoIcon = std::move(noSprite);
}

}
