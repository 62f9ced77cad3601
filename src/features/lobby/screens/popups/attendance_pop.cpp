/*
 * Runs the daily attendance popup, from reading the board to stamping today's cell. The static
 * Show opens the popup if needed and hands over to the instance, which fetches the board when it
 * is not cached, attends when that is possible, loads the pictures, fills the view data and only
 * then shows the view. While a stamp waits to be taken, the close button and the back key are
 * locked together. Taking it starts a coroutine that stamps the cell and unlocks both after a
 * short delay. The flag attendEffect decides between this flow and a board that can only be looked
 * at.
 */
#include "features/lobby/screens/popups/attendance_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/events/global_event_manager.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/controls/button.h"
#include "content/services/locale.h"
#include "features/player/model/daily/attendance.h"
#include "features/player/model/item.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/utility/view_utility.h"

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Model::Domain::TextId;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::ItemType;
using View::UILocale;
using View::Extensions::ViewUtility;

// The names are the class's own members, so renaming a field means changing it here too. Those
// marked Optional may be unset and are tested before use.
REGISTER_COMPONENT(AttendanceRewardItem, goEnable, goDisable, fx, fxIcon, icon, Optional(goFinalEffect),
                   Optional(iconFinal), iconCover, localeDescEnable, localeDescDisable, localeDay, Optional(anim));
REGISTER_COMPONENT(AttendancePopView, buttonClose, imageCloseCover, localeTitle, localeMessage, buttonFullArea,
                   buttonTake, Optional(animTake), imageTakeCover, localeTake, attendanceRewardItems);

// Draws one day from its data. A past day (complete, not get) shows only the enabled node, a day
// still to come shows only the disabled one, and a day just taken (complete and get) shows both.
void AttendanceRewardItem::Refresh(const Data* data) {
    if (!data) return;
    goEnable->SetActive(data->complete);
    goDisable->SetActive(!data->complete || data->get);
    // The glow starts hidden and is switched on by the picture's callback, so it does not appear
    // before its own picture has been set.
    fx->SetActive(false);
    if (data->icon) {
        // Copied out because the callback may run after the data is gone: SetOnShowTask passes the
        // address of a local variable.
        const bool get = data->get;
        fxIcon->Set(data->icon, {this, [this, get](bool) {
                                     if (fx) fx->SetActive(get);
                                 }});
        icon->Set(data->icon);
        if (iconFinal) iconFinal->Set(data->icon);
        iconCover->Set(data->icon);
    } else {
        // Without a picture no callback will come, so the glow is set directly.
        fx->SetActive(data->get);
    }
    if (goFinalEffect) goFinalEffect->SetActive(true);
    localeDay->SetDatas(data->localeDay);
    localeDescEnable->SetDatas(data->localeDescription);
    localeDescDisable->SetDatas(data->localeDescription);
}

void AttendanceRewardItem::ShowArrived() {
    if (!anim) return;
    anim->GetNode()->SetActive(true);
    anim->Stop();
    anim->SetEnabled(true);
    anim->Play("Icon_Attendance_In");
}

void AttendancePopViewData::Close() {
    // Only the sprite references are dropped; the texts and flags remain until the next fill.
    for (AttendanceRewardItem::Data& reward : rewards) reward.icon = nullptr;
}

void AttendancePopView::OnCreate() {
    Base::OnCreate();
    buttonClose->OnClick().Add({this, [this] {
                                    // The close button obeys the same switch as the back key, so
                                    // neither can leave the board during the stamp.
                                    if (ViewUtility::IsEnableBack()) DoEvent(Event::ClickButtonCancel);
                                }});
    // A touch anywhere on the full area counts as a touch on the take button, with the same sound
    // and event.
    for (const Handle<Engine::Button>& button : {buttonFullArea, buttonTake}) {
        button->OnClick().Add({this, [this] {
                                   BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                   DoEvent(Event::ClickButtonTake);
                               }});
    }
}

// Keeps the button, its cover and the back switch in step. Changing one of them alone would let
// the player leave by one way and not the other.
void AttendancePopView::SetCloseUsable(bool usable) {
    buttonClose->SetInteractable(usable);
    imageCloseCover->SetActive(!usable);
    ViewUtility::SetIsEnableBack(usable);
}

// Puts the view into its starting state: first all texts and days, then today's cell as not yet
// stamped, and last the buttons for either taking or viewing.
void AttendancePopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<AttendancePopViewData>& shown = ViewData();
    // A negative step is the default of view data that was never filled, so there is no board to
    // draw.
    if (!shown || shown->attendEffectStep < 0) return;
    localeTitle->SetDatas(shown->localeTitle);
    localeMessage->SetDatas(shown->localeMessage);
    localeTake->SetDatas(shown->localeGotoMessenger);
    // Bounded by both the cells in the template and the seven rewards, so neither list is read
    // past its end.
    for (int day = 0; day < attendanceRewardItems.Count() && day < StepMax; ++day) {
        if (attendanceRewardItems[day]) attendanceRewardItems[day]->Refresh(&shown->rewards[day]);
    }
    // Keeps the index below within the array: a step of 0 becomes 1 and a step of 9 becomes 7. The
    // result is written back to the view data.
    shown->attendEffectStep = std::clamp(shown->attendEffectStep, 1, StepMax);
    const int step = shown->attendEffectStep;
    // A copy, so that showing the day as waiting leaves the stored reward alone. With step 3 this
    // is rewards[2].
    AttendanceRewardItem::Data waiting = shown->rewards[step - 1];
    waiting.complete = false;
    const Handle<AttendanceRewardItem> today = attendanceRewardItems.GetOrDefault(step - 1);
    if (today) today->Refresh(&waiting);

    // An effect left from an earlier showing would otherwise unlock the close button in the middle
    // of this one.
    StopAttendEffect();
    SetCloseUsable(false);
    buttonFullArea->GetNode()->SetActive(true);
    buttonTake->SetInteractable(true);
    imageTakeCover->SetActive(false);
    // The stamp is waiting: the board stays locked until TakeEffect has run.
    if (shown->attendEffect) return;
    // Only viewed: nothing to take, and the day shows as arrived.
    buttonFullArea->GetNode()->SetActive(false);
    buttonTake->SetInteractable(false);
    imageTakeCover->SetActive(true);
    SetCloseUsable(true);
    if (today) today->ShowArrived();
}

void AttendancePopView::OnTakeEffect() {
    // Ends a running effect first, so at most one coroutine is tracked by the handle.
    StopAttendEffect();
    effect = Extension::Lumo3D::CoroutineTaskManager::AddTask(TakeEffect());
}

void AttendancePopView::StopAttendEffect() {
    if (effect) Extension::Lumo3D::CoroutineTaskManager::RemoveTask(effect);
    effect = nullptr;
}

// The touch areas are switched off before anything else, so a second touch cannot start the effect
// again. The data is used only before the wait, and the stamp is written to the stored reward
// itself, unlike the copy used while waiting.
Task AttendancePopView::TakeEffect() {
    buttonFullArea->GetNode()->SetActive(false);
    buttonTake->SetInteractable(false);
    imageTakeCover->SetActive(true);
    if (animTake) animTake->SetEnabled(false);
    const Ref<AttendancePopViewData>& shown = ViewData();
    if (shown) {
        const int step = std::clamp(shown->attendEffectStep, 1, StepMax);
        AttendanceRewardItem::Data& today = shown->rewards[step - 1];
        today.complete = true;
        today.get = true;
        if (const Handle<AttendanceRewardItem> cell = attendanceRewardItems.GetOrDefault(step - 1)) {
            cell->Refresh(&today);
            cell->ShowArrived();
        }
    }
    BuiltInAudio::Play(BuiltInAudio::Attendance_Get);
    co_await Seconds(TakeEffectSeconds);
    SetCloseUsable(true);
    // The coroutine is at its end, so the handle is cleared and a later StopAttendEffect has
    // nothing to remove.
    effect = nullptr;
}

bool AttendancePopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(AttendancePopView::Event::ClickButtonCancel, {this, [this] { Hide(); }});
    BindEvent(AttendancePopView::Event::ClickButtonTake, {this, [this] {
                                                              // The view is looked up when the event arrives, not
                                                              // when it is bound.
                                                              if (CastedView()) CastedView()->OnTakeEffect();
                                                          }});
    return true;
}

void AttendancePopInstance::DestroyPop() {
    indicator.Close();
    // The back key must not stay switched off by a board that went away mid-effect.
    ViewUtility::SetIsEnableBack(true);
    GenericBasePop::DestroyPop();
}

// A cached board goes straight to the attendance check; otherwise it is read first, with the
// indicator up during the request.
void AttendancePopInstance::Show(bool didGetBoard, bool force) {
    if (didGetBoard) return CheckAttendable(force);
    indicator.Show();
    Attendance::HttpGetBoard({this, [this, force](Attendance::HttpResult result, Any) {
                                  indicator.Hide();
                                  if (result == Attendance::HttpResult::OK) CheckAttendable(force);
                              }});
}

namespace {

/// A board that was never stamped has not been attended today, whatever its last change says.
bool AttendedToday() { return Attendance::Cache().Step() > 0 && Attendance::IsTodayAttended(); }

}

// Decides between three outcomes: attend and show with a stamp to take, show for viewing only, or
// show nothing because today is done and nobody forced it.
void AttendancePopInstance::CheckAttendable(bool force) {
    if (!AttendedToday() && Attendance::IsAttendable()) {
        indicator.Show();
        Attendance::HttpAttend({this, [this](Attendance::HttpResult result, Any) {
                                    indicator.Hide();
                                    if (result != Attendance::HttpResult::OK) return;
                                    // Set before the view data is filled, since SetViewData copies
                                    // it and the view picks its mode from that copy.
                                    attendEffect = true;
                                    PreloadAndShow();
                                    Core::GlobalEventManager::Notify(
                                        Core::GlobalEvents::Category::UpdateBadge,
                                        Core::GlobalEvents::BadgeType::RefreshLobbyMessengerNewIcon, {Any(true)});
                                }});
        return;
    }
    if (!force) return;
    attendEffect = false;
    PreloadAndShow();
}

// The order matters: the view reads its data while being shown, so the data is filled first, once
// the download has called back.
void AttendancePopInstance::PreloadAndShow() {
    Attendance::CdnDownloadImages({this, [this] {
                                       SetViewData();
                                       BasePop::Show();
                                       BuiltInAudio::Play(BuiltInAudio::Attendance_Appear);
                                   }});
}

void AttendancePopInstance::SetViewData() {
    const Ref<Model::Domain::Asset::AttendanceData> board = Attendance::GetData(Attendance::Cache().AttendanceId());
    if (!board) {
        // With no board row the error is logged and the view data keeps what it held before.
        Model::Service::Implement::ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::AttendancePop_SetViewData_attendanceData);
        return;
    }
    const Ref<AttendancePopViewData>& data = CastedData();
    data->localeTitle = UILocale::Data(TextId(70000001));
    data->localeMessage = UILocale::Data(TextId(70000002));
    data->localeGotoMessenger = UILocale::Data(TextId(70001000));
    const int32_t step = Attendance::Cache().Step();
    data->attendEffectStep = step;
    data->attendEffect = attendEffect;
    for (int day = 1; day <= AttendancePopView::StepMax; ++day) {
        AttendanceRewardItem::Data reward;
        // Today is left out on purpose of the stamped days: with step 4, days 1 to 3 are complete
        // and day 4 is stamped by TakeEffect.
        reward.complete = day < step;
        reward.localeDay = UILocale::Data::Formatted(TextId(70002004), Format("{0}", day));
        const Ref<Item> item = Item::GetData(Attendance::GetRewardItem(*board, day));
        const std::string quantity = Format("{0}", Attendance::GetRewardQuantity(*board, day));
        // A reward without an item row keeps its day label but has no picture or description.
        if (item) {
            reward.icon = item->GetCdnSprite();
            switch (item->Type()) {
                case ItemType::Gold: reward.localeDescription = UILocale::Data::Formatted(TextId(70002001), quantity); break;
                case ItemType::Cash: reward.localeDescription = UILocale::Data::Formatted(TextId(70002000), quantity); break;
                case ItemType::Cell:
                case ItemType::Clothes:
                // These are described by name alone, while the currency and ticket kinds show a
                // quantity.
                case ItemType::EventBox: reward.localeDescription = UILocale::Data(item->GetLocaleName()); break;
                case ItemType::ParcelBox: {
                    reward.localeDescription =
                        UILocale::Data::Formatted(TextId(70002003), Locale::Get(item->GetLocaleName(), std::string()), quantity);
                    break;
                }
                case ItemType::Ticket: reward.localeDescription = UILocale::Data::Formatted(TextId(70002002), quantity); break;
                case ItemType::RankTicket:
                    reward.localeDescription = UILocale::Data::Formatted(TextId(70002005), quantity);
                    break;
                case ItemType::FashionCoupon:
                    reward.localeDescription = UILocale::Data::Formatted(TextId(70002006), quantity);
                    break;
                // Other kinds keep an empty description, though their picture is already set.
                default: break;
            }
        }
        data->rewards[day - 1] = reward;
    }
}

void AttendancePop::Show(bool force) {
    const bool didGetBoard = Attendance::DidGetBoard();
    // Leaves before opening anything when the cached board says today is done and the caller does
    // not insist.
    if (didGetBoard && AttendedToday() && !force) return;
    if (!IsOpened()) Open(false, false, false);
    if (const Ref<AttendancePopInstance>& instance = Current()) instance->Show(didGetBoard, force);
}

}
