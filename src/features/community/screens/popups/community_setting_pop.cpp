/*
 * Lets the player edit the description, badge, tendency and open type of their club and send the
 * changes together. Events are bound once in OpenTask, while ShowTask copies the club's current
 * values into the view data at each showing. Edits are compared with those values to set one dirty
 * flag per setting, and the flags decide whether Apply is enabled. TryApply sends the values under
 * a lock and OnEdited releases it; on success the applied values become the new basis for
 * comparison.
 */
#include "features/community/screens/popups/community_setting_pop.h"

#include "content/domain/code/locale_code.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/community/screens/community_text.h"
#include "features/community/screens/popups/community_badge_select_pop.h"
#include "features/community/screens/popups/community_create_pop.h"
#include "features/player/model/badges/badge.h"
#include "runtime/text/utf8.h"
#include "view/overlays/toast.h"
#include "widgets/toolkit/controls/check_button_group.h"

namespace Program::View::Pop::Content::Community {

using Extension::Lumo3D::UI::CheckButtonGroup;
using Model::Domain::Type::CommunityOpenType;
using Model::Domain::Type::CommunityTendencyType;

REGISTER_COMPONENT(CommunitySettingPopView, nameText, applyButton, applyBtnDisableMask);

// The mask itself holds the state: the button counts as interactable exactly when the mask is
// inactive, so no separate flag has to be kept in step.
bool CommunitySettingPopView::ApplyBtnInteractable() const { return !applyBtnDisableMask->IsActiveSelf(); }
void CommunitySettingPopView::SetApplyBtnInteractable(bool value) { applyBtnDisableMask->SetActive(!value); }

void CommunitySettingPopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(applyButton, Event::onClick_Apply);
    RaiseOnClick(badgeChangeBtn, Event::onClick_BadgeChange);
    descInputField->OnValueChanged().Add(
        {this, [this](const std::string& text) { DoEvent(Event::onValueChange_Descriptions, text); }});
    descInputField->OnEndEdit().Add(
        {this, [this](const std::string& text) { DoEvent(Event::onEndEdit_Descriptions, text); }});
    openTypeCbtnGroup->BindEvent(CheckButtonGroup::Event::OnValueChanged,
                                 {this, [this] { DoEvent(Event::onValueChange_OpenType); }});
    tendencyCbtnGroup->BindEvent(CheckButtonGroup::Event::OnValueChanged, {this, [this] {
                                     // The icon boxes are brought up to date before the event goes
                                     // out, so handlers find the view already matching the new
                                     // choice.
                                     RefreshTendencyIconBoxes();
                                     DoEvent(Event::onValueChange_TendencyType);
                                 }});
}

void CommunitySettingPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<CommunitySettingPopViewData>& shown = ViewData();
    if (!shown) return;
    nameText->SetText(shown->Name);
    SetDesc(shown->Desc);
    SetBadge(shown->BadgeId, shown->BadgeSprite);
    SelectChoices(shown->TendencyType, shown->OpenType);
    // Comes last, so a new showing starts with Apply disabled whatever filling the controls did to
    // it.
    SetApplyBtnInteractable(false);
}

}

namespace Program::Presents::PopupController::Community {

using Model::Service::Content::Badge;
using View::Content::Community::ClubText;
using View::Pop::Content::Community::CommunitySettingPopView;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using Event = CommunitySettingPopView::Event;

namespace {

// Gives null when the badge content is not open or does not know the id, so callers must accept a
// missing picture.
Ref<Engine::Sprite> BadgePicture(int64_t badgeId) {
    const Ref<Badge> badge = Badge::IsOpened() ? Badge::GetContent(badgeId) : nullptr;
    return badge ? badge->Sprite() : nullptr;
}

void ShowToast(const std::string& text) { View::Toast::Show(text, nullptr, 1, true); }

}

// Opens the popup if necessary, so a caller can subscribe before it has ever been shown. Null if
// no instance came of it.
Ref<PopEvent> CommunitySettingPop::OnApplyEvent() {
    if (!IsOpened()) Open(false, false, false);
    return Current() ? Current()->OnApplyEvent() : nullptr;
}

std::vector<Task> CommunitySettingPopInstance::OpenTasks() {
    std::vector<Task> tasks;
    tasks.push_back(OpenTask());
    return tasks;
}

std::vector<Task> CommunitySettingPopInstance::ShowTasks() {
    std::vector<Task> tasks;
    tasks.push_back(ShowTask());
    return tasks;
}

Task CommunitySettingPopInstance::OpenTask() {
    msgBoxTitle = ClubText(Codes::FAMILY_INFO_SET, "소모임 설정");
    BindEvent(Event::onClick_Apply, {this, &CommunitySettingPopInstance::TryApply});
    BindEvent(Event::onClick_BadgeChange, {this, [this] {
                  // Passes -1 as the current badge when there is no view data.
                  CommunityBadgeSelectPop::Show(CastedData() ? CastedData()->BadgeId : -1);
                  if (const Ref<PopEvent> hidden = CommunityBadgeSelectPop::OnHideEvent()) {
                      // Listens for one hiding only: OnHideBadgePopup removes itself when it runs,
                      // so repeated badge changes do not stack up handlers.
                      hidden->Add({this, &CommunitySettingPopInstance::OnHideBadgePopup});
                  }
              }});
    BindEvent(Event::onValueChange_Descriptions, {this, [this](const std::string& text) {
                  // Only filters while the player types; the dirty flag for the description waits
                  // until editing ends.
                  if (CastedView()) CastedView()->SetDesc(CommunityCreatePopInstance::FilterDesc(text));
              }});
    BindEvent(Event::onEndEdit_Descriptions, {this, [this](const std::string& text) {
                  if (!CastedView() || !CastedData()) return;
                  CastedView()->SetDesc(CommunityCreatePopInstance::FinishDesc(text));
                  // Compared after FinishDesc has cleaned the text, so an edit that cleaning
                  // reduces to the old description does not count as a change.
                  dirtyDesc = CastedView()->Desc() != CastedData()->Desc;
                  RefreshApplyBtnDisableMask();
              }});
    BindEvent(Event::onValueChange_OpenType, {this, [this] {
                  if (!CastedView() || !CastedData()) return;
                  // Compares with the stored value instead of just marking a change, so going back
                  // to the first choice clears the flag and can disable Apply again. The tendency
                  // handler works alike.
                  dirtyOpenType = CastedData()->OpenType != CastedView()->OpenType();
                  RefreshApplyBtnDisableMask();
              }});
    BindEvent(Event::onValueChange_TendencyType, {this, [this] {
                  if (!CastedView() || !CastedData()) return;
                  dirtyTendencyType = CastedData()->TendencyType != CastedView()->TendencyType();
                  RefreshApplyBtnDisableMask();
              }});
    co_return;
}

// Takes the club's values as the basis for later comparisons. Without a club or data the old
// values stay, but the dirty flags are reset in either case.
Task CommunitySettingPopInstance::ShowTask() {
    const Ref<Item> mine = Item::MyData();
    const Ref<View::Pop::Content::Community::CommunitySettingPopViewData>& data = CastedData();
    if (data && mine) {
        data->Name = mine->Name();
        data->Desc = mine->Desc();
        data->BadgeId = mine->BadgeId();
        data->BadgeSprite = BadgePicture(mine->BadgeId());
        data->TendencyType = mine->TendencyType();
        data->OpenType = mine->OpenType();
        // Cleared first because this runs at every showing; otherwise the second one would leave
        // six messages instead of three.
        data->tendencyMessages.Clear();
        data->tendencyMessages.Add(ClubText(Codes::FAMILY_SET_DIRECTION_DESC_GAME));
        data->tendencyMessages.Add(ClubText(Codes::FAMILY_SET_DIRECTION_DESC_SHARE));
        data->tendencyMessages.Add(ClubText(Codes::FAMILY_SET_DIRECTION_DESC_SOCIAL));
    }
    dirtyDesc = dirtyBadge = dirtyOpenType = dirtyTendencyType = false;
    co_return;
}

void CommunitySettingPopInstance::RefreshApplyBtnDisableMask() {
    if (CastedView()) CastedView()->SetApplyBtnInteractable(IsDirty());
}

// Takes over the badge picked in the selection popup. The choice overwrites the view data at once,
// so the dirty check has to use the club's own badge: with club badge 7, picking 9 marks a change,
// and picking 7 again clears it.
void CommunitySettingPopInstance::OnHideBadgePopup() {
    if (const Ref<PopEvent> hidden = CommunityBadgeSelectPop::OnHideEvent()) {
        hidden->Remove({this, &CommunitySettingPopInstance::OnHideBadgePopup});
    }
    if (!CastedData()) return;
    const int64_t chosen = CommunityBadgeSelectPop::SelectedBadgeId();
    CastedData()->BadgeId = chosen;
    CastedData()->BadgeSprite = BadgePicture(chosen);
    if (CastedView()) CastedView()->SetBadge(chosen, CastedData()->BadgeSprite);
    const Ref<Item> mine = Item::MyData();
    dirtyBadge = mine && chosen != mine->BadgeId();
    RefreshApplyBtnDisableMask();
}

// Ignores the tap if nothing changed or a request is still open. From the moment applyLock is set,
// each way out must release it: the short-description branch does so itself, the others go through
// OnEdited.
void CommunitySettingPopInstance::TryApply() {
    if (!IsDirty() || applyLock || !CastedView()) return;
    applyLock = true;
    const Handle<CommunitySettingPopView>& view = CastedView();
    if (dirtyDesc) {
        if (Utf16Length(view->Desc()) < Item::MinDescLength) {
            View::Toast::Clear(true);
            ShowToast(ClubText(Codes::FAMILY_SET_FAIL_DESC_SHORT, "소개를 한 글자 이상 써 주세요."));
            applyLock = false;
            return;
        }
        // Apply can be reached with text that has not gone through the end-of-edit cleaning, so it
        // is done here before sending.
        view->SetDesc(CommunityCreatePopInstance::FinishDesc(view->Desc()));
    }
    // Declined unanswered while another club request runs: that is the lock's answer.
    if (!Item::Edit(view->Desc(), static_cast<int32_t>(view->BadgeId()), view->TendencyType(), view->OpenType(),
                    {this, &CommunitySettingPopInstance::OnEdited})) {
        // Without this call applyLock would stay set and each later tap on Apply would be ignored.
        OnEdited(Item::Result::RequestLocked, nullptr);
    }
}

void CommunitySettingPopInstance::OnEdited(Item::Result result, Ref<Item>) {
    applyLock = false;
    if (result == Item::Result::OK) {
        ShowToast(ClubText(Codes::FAMILY_SET_CHANGE_SUCCESS, "소모임 설정을 바꿨어요."));
        if (CastedView() && CastedData()) {
            // The popup stays open after a success, so the applied values are stored as the new
            // basis; otherwise the next edit would be compared with settings that no longer hold.
            CastedData()->Desc = CastedView()->Desc();
            CastedData()->BadgeId = CastedView()->BadgeId();
            CastedData()->TendencyType = CastedView()->TendencyType();
            CastedData()->OpenType = CastedView()->OpenType();
            CastedData()->BadgeSprite = BadgePicture(CastedData()->BadgeId);
        }
        dirtyDesc = dirtyBadge = dirtyOpenType = dirtyTendencyType = false;
        RefreshApplyBtnDisableMask();
        // Raised last, so listeners find the data, flags and button already settled.
        onApplyEvent->Raise();
        return;
    }
    // A refusal for lack of permission gets its own text, any other failure the general one. The
    // dirty flags are left as they were, so the player can try again.
    ShowToast(result == Item::Result::PermissionDenied ? Item::ResultToString(result)
                                                        : ClubText(Codes::FAMILY_SET_CHANGE_FAIL, "소모임 설정을 바꾸지 못했어요."));
}

}
