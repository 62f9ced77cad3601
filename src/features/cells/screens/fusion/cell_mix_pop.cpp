/*
 * Runs the cell fusion popup from choosing materials to handing out the reward. A touched cell
 * becomes selectedItem; the gauge button plays the add animation, OnAdd moves the cell into
 * materialList, and CalculateEnergy derives gauge, grade data and cost from the list. With no cell
 * chosen, the same button opens the confirmation, whose Mix event sends the request; OnFusion
 * keeps the reward in `items` until OnCompose shows it. The view's Action_ events link the
 * animated steps, and input is off while they play. Reset returns to an empty mix.
 */
#include "features/cells/screens/fusion/cell_mix_pop.h"

#include <algorithm>

#include "audio/builtin/bgm_manager.h"
#include "audio/builtin/built_in_audio.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "content/domain/type/analyst_reasons.h"
#include "content/services/locale.h"
#include "core/analytics/analyst.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/app/app_impl.h"
#include "core/pages/present.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "features/cells/screens/fusion/cell_mix_confirm_pop.h"
#include "features/cells/screens/fusion/cell_mix_guide_pop.h"
#include "features/cells/screens/inventory/cell_inventory.h"
#include "features/cells/screens/views/cell_inventory_view.h"
#include "features/cells/screens/views/cell_sticker_view.h"
#include "features/player/model/account.h"
#include "features/player/model/buffs/buff_item.h"
#include "features/player/screens/obtaining_item_pop.h"
#include "features/shop/screens/need_more_currency_pop.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/except_handler.h"
#include "play/rules/skill.h"
#include "view/base/present_view.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"

namespace Program::View::Content::CellMix {

using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Content::BuiltInAudio;
using Model::Service::Implement::ClientErrorLogHandler;

REGISTER_COMPONENT(CellMixPopView, inventoryView, mixInfoView, selectedSticker, selectedGroup, fx_Extinction);

namespace {

// Smooth start and stop between 0 and 1: 0.25 gives 0.0625 * 2.5 = 0.15625, and 0.5 gives 0.5.
// Values outside the range are clamped, so callers need not check theirs.
float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}

void CellMixPopView::OnCreate() {
    Base::OnCreate();
    fx_Extinction->SetActive(false);
    // The panel's events are raised again as this view's own, so the popup instance binds to this
    // view alone.
    mixInfoView->BindEvent(CellMixInfoView::Event::Touch_Guide, {this, [this] { DoEvent(Event::Touch_Guide); }});
    mixInfoView->BindEvent(CellMixInfoView::Event::Touch_Mix, {this, [this] { DoEvent(Event::Touch_Mix); }});
    mixInfoView->BindEvent(CellMixInfoView::Event::Action_Absorb, {this, [this] { DoEvent(Event::Action_Absorb); }});
    mixInfoView->BindEvent(CellMixInfoView::Event::Action_Compose, {this, [this] { DoEvent(Event::Action_Compose); }});
}

void CellMixPopView::OnDestroy() {
    // Stopped before the handles are cleared, so the animation cannot resume and raise Action_Add
    // on a view being torn down.
    CoroutineTaskManager::RemoveTask(add);
    inventoryView = nullptr;
    mixInfoView = nullptr;
    selectedSticker = nullptr;
    selectedGroup = nullptr;
    fx_Extinction = nullptr;
    Base::OnDestroy();
}

void CellMixPopView::SetCurrentState(State value) {
    currentState = value;
    Refresh();
}

void CellMixPopView::SetIsMixable(bool value) {
    isMixable = value;
    Refresh();
}

void CellMixPopView::SetCost(int value) {
    if (mixInfoView) mixInfoView->SetCost(value);
}

void CellMixPopView::SetActiveDiscount(bool value) {
    if (mixInfoView) mixInfoView->SetActiveDiscount(value);
}

// Brings currentState and isMixable to the panel together, and runs after a change of either. The
// gauge answers when a cell waits to be added or when the list can be mixed; with one material and
// no choice it stays off.
void CellMixPopView::Refresh() {
    if (!mixInfoView) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixPopView_Refresh_Null_InfoView);
    mixInfoView->SetActiveCostBox(isMixable);
    const bool select = currentState == State::Select;
    // SetIsSelected starts a fade whenever it is called, so it is called on a real change only;
    // otherwise SetIsMixable, which also comes through here, would restart it.
    if (mixInfoView->IsSelected() != select) mixInfoView->SetIsSelected(select);
    mixInfoView->SetEnergyInteractable(select || isMixable);
}

void CellMixPopView::Initialize() {
    initialized = true;
    isMixable = false;
    currentState = State::Default;
    // The panel is reset before Refresh: its selected flag is then already false, and Refresh
    // starts no fade.
    if (mixInfoView) mixInfoView->Initialize();
    Refresh();
    SetCost(0);
}

void CellMixPopView::SetConditions(const List<float>& list) {
    if (mixInfoView) mixInfoView->SetConditions(list);
}

void CellMixPopView::SetDiscount(int rate, int originCost, int discountedCost) {
    if (mixInfoView) mixInfoView->SetDiscount(rate, originCost, discountedCost);
}

// Cancels an add and puts the sticker back to full size, white and opaque, the look from which Add
// starts. With the task removed, Action_Add is not raised for the cancelled cell.
void CellMixPopView::InitAdd() {
    CoroutineTaskManager::RemoveTask(add);
    if (fx_Extinction) fx_Extinction->SetActive(false);
    if (!selectedSticker) return;
    selectedSticker->GetTransform()->SetLocalScale({1, 1, 1});
    selectedSticker->SetIconColor(Engine::Color32{255, 255, 255, 255});
    if (selectedGroup) selectedGroup->SetAlpha(1);
}

void CellMixPopView::PlayAdd() {
    CoroutineTaskManager::RemoveTask(add);
    add = CoroutineTaskManager::AddTask(Add());
}

void CellMixPopView::PlayAbsorb(float targetGauge) {
    if (mixInfoView) mixInfoView->PlayAbsorb(targetGauge);
}

void CellMixPopView::PlayGenerate(int grade, const Ref<Model::Service::Content::CdnHelper::CdnSprite>& sprite) {
    if (mixInfoView) mixInfoView->PlayGenerate(grade, sprite);
}

// Swells the chosen sticker, then shrinks it while it darkens and fades out, holds for AddHold and
// raises Action_Add. The popup instance takes the cell into the mix on that event, not at the
// touch.
Task CellMixPopView::Add() {
    const Handle<CellInventory::CellStickerView> sticker = selectedSticker;
    const Vector3 from{1, 1, 1}, middle{1.2f, 1.2f, 1.2f}, target{0.35f, 0.35f, 0.35f};
    float elapsed = 0;
    bool extinction = false;
    if (sticker && fx_Extinction) fx_Extinction->GetTransform()->SetPosition(sticker->GetTransform()->Position());
    BuiltInAudio::Play(BuiltInAudio::Fusion_Add);
    co_await NextFrame();
    while (elapsed < AddSeconds) {
        elapsed += Engine::FrameTime::Delta();
        const float rate = std::clamp(elapsed / AddSeconds, 0.0f, 1.0f);
        // Two eased legs meet at AddMiddleSeconds, each running over its own 0 to 1. Halfway
        // through the first the scale is 1.1, between 1 and 1.2; halfway through the second it is
        // 0.775, between 1.2 and 0.35.
        const Vector3 scale = elapsed < AddMiddleSeconds
                                  ? Vector3::Lerp(from, middle, Ease(elapsed / AddMiddleSeconds))
                                  : Vector3::Lerp(middle, target, Ease((elapsed - AddMiddleSeconds) /
                                                                       (AddSeconds - AddMiddleSeconds)));
        if (sticker) {
            sticker->GetTransform()->SetLocalScale(scale);
            // Shade and alpha follow the whole duration, not the legs: at half time Ease(0.5) is
            // 0.5, and 127.5 is cut to a shade of 127.
            const auto shade = static_cast<uint8_t>(255 * (1 - Ease(rate)));
            sticker->SetIconColor(Engine::Color32{shade, shade, shade, 255});
        }
        if (selectedGroup) selectedGroup->SetAlpha(1 - Ease(rate));
        // The flag switches the effect on once, in the first frame past AddExtinctionAt.
        if (!extinction && elapsed > AddExtinctionAt && fx_Extinction) {
            extinction = true;
            fx_Extinction->SetActive(true);
        }
        if (elapsed < AddSeconds) co_await NextFrame();
    }
    if (sticker) {
        sticker->GetTransform()->SetLocalScale(target);
        sticker->SetIconColor(Engine::Color32{0, 0, 0, 255});
    }
    if (selectedGroup) selectedGroup->SetAlpha(0);
    co_await Seconds(AddHold);
    if (fx_Extinction) fx_Extinction->SetActive(false);
    // Cleared before the event, so a handler that calls InitAdd or PlayAdd does not remove the
    // task that is still running it.
    add = nullptr;
    DoEvent(Event::Action_Add);
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Core::ExceptHandler;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Extension::Lumo3D::CoroutineTaskManager;
using Helper::CellInventory;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::CellGradeType;
using Model::Domain::Type::CellSpecialType;
using Model::Service::Implement::AppImpl;
using Model::Service::Implement::ClientErrorLogHandler;
namespace Events = Core::GlobalEvents;
using MixRow = View::Pop::Content::CellMix::ViewData;
using MixRows = View::Pop::Content::CellMix::ViewDatas;

namespace {

constexpr Model::Domain::TextId ToastOneCopy = 40022200, ToastFull = 40022201, ToastTooFew = 40022202,
                                ToastTopGrade = 40022203, ToastNoCell = 40022204, ToastNoList = 40022205;
constexpr float HideFadeSeconds = 0.35f;

void ShowToast(Model::Domain::TextId id) { View::Toast::Show(Locale::Get(id, ""), nullptr, 1.0f, true); }

void SetInput(bool value) { AppImpl::SetEnableInput(value); }

}

CellMixPopInstance::CellMixPopInstance() : viewConditions(ViewConditions) {}

// Carries a gauge from the scale of `conditions` to the marks in `views`, in a straight line
// between neighbours. With conditions 0.2 and 0.6 and views 0.25 and 0.5, a gauge of 0.4 gives
// 0.25 + 0.25 * 0.2 / 0.4 = 0.375. Empty lists or lists of unequal length give no value.
std::optional<float> CellMixPopInstance::ConvertViewGauge(float gauge, const List<float>& conditions,
                                                          const List<float>& views) {
    if (conditions.Count() != views.Count() || conditions.IsEmpty()) return std::nullopt;
    for (int i = 0; i < conditions.Count(); ++i) {
        if (gauge >= conditions[i]) continue;
        // Below the first condition the line starts from 0: with the same lists, 0.1 gives 0.25 *
        // 0.1 / 0.2 = 0.125. The test keeps a first condition of 0 or less out of the division.
        if (i == 0) return conditions[0] > 0 ? views[0] * gauge / conditions[0] : views[0];
        // The gauge has passed conditions[i - 1] and lies below conditions[i], so the divisor is
        // above 0 here.
        return views[i - 1] + (views[i] - views[i - 1]) * (gauge - conditions[i - 1]) / (conditions[i] - conditions[i - 1]);
    }
    // At or beyond the last condition the gauge stays on the last mark.
    return views[views.Count() - 1];
}

// Used for both the gauge's total and the sort order, so the two rate a cell alike.
int32_t CellMixPopInstance::MaterialPoint(const CellItem& item) {
    return CellFusion::CalculatePoint(item.GradeType(), item.Level(), item.Count());
}

// Orders by grade, then points, then code, all descending. Points are worked out once per cell up
// front, not at each comparison, and the code settles ties, so cells equal in grade and points
// always come in the same order.
void CellMixPopInstance::SortMaterials(List<Ref<CellItem>>& materials) {
    OrderedMap<int64_t, int32_t> points;
    for (const Ref<CellItem>& item : materials) {
        if (item) points.Set(item->Code(), MaterialPoint(*item));
    }
    materials.Sort([&points](const Ref<CellItem>& x, const Ref<CellItem>& y) {
        // Null entries go to the end. Two nulls count as equal, which keeps the comparison the
        // strict order that sorting needs.
        if (!x || !y) return static_cast<bool>(x) && !y;
        if (x->GradeType() != y->GradeType()) return x->GradeType() > y->GradeType();
        const int32_t px = points.GetOrDefault(x->Code()), py = points.GetOrDefault(y->Code());
        if (px != py) return px > py;
        return x->Code() > y->Code();
    });
}

// Creation and teardown.

bool CellMixPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    const Handle<PopView>& view = CastedView();
    inven = MakeRef<CellInventory>();
    inven->Open(view->InventoryView());
    inven->SetIsFusion(true);
    // The inventory keeps the check, and the popup keeps the inventory: the check only observes the popup.
    selectableCheck = [popup = Handle<CellMixPopInstance>(this)](int64_t code) {
        return popup && popup->CheckSelectable(code);
    };
    inven->RegistCheckSelectable(selectableCheck);
    materialList.Clear();
    view->SetConditions(viewConditions);
    // Registered until DestroyPop, so these handlers can also be called while the popup is hidden;
    // OnSelect, OnSelectCancel and OnBuffExpiration test for that themselves.
    RegistEvents(true);
    BindEvent(PopView::Event::Touch_Guide, {this, [] { CellMixGuidePop::Show(); }});
    BindEvent(PopView::Event::Touch_Mix, {this, &CellMixPopInstance::OnTouchMix});
    BindEvent(PopView::Event::Action_Add, {this, &CellMixPopInstance::OnAdd});
    BindEvent(PopView::Event::Action_Absorb, {this, &CellMixPopInstance::OnAbsorb});
    BindEvent(PopView::Event::Action_Compose, {this, &CellMixPopInstance::OnCompose});
    view->Initialize();
    // The rate may have been read before there was a view to show it on.
    view->SetActiveDiscount(discountRate > 0);
    return true;
}

void CellMixPopInstance::DestroyPop() {
    CellMixConfirmPop::Close();
    CellMixGuidePop::Close();
    RegistEvents(false);
    if (inven) {
        // Unregistering needs the same callback that was registered, so selectableCheck is cleared
        // only after this.
        inven->UnregistCheckSelectable(selectableCheck);
        inven->Close(false);
        inven = nullptr;
    }
    selectableCheck = nullptr;
    // The popup may be destroyed in the middle of an add or a mix, before the step that would turn
    // input back on. Without this the app would stay without input.
    if (inputOff) SetInput(true);
    inputOff = false;
    viewConditions.Clear();
    materialList.Clear();
    selectedItem = nullptr;
    gaugeData = nullptr;
    items = nullptr;
    GenericBasePop::DestroyPop();
}

// Registers or unregisters from one list, so that the two sets of events cannot drift apart.
void CellMixPopInstance::RegistEvents(bool on) {
    if (!GlobalEventManager::IsOpened()) return;
    const auto change = [on](Category category, auto type, Core::CallbackGlobalEvent callback) {
        if (on) {
            GlobalEventManager::Regist(category, type, callback);
        } else {
            GlobalEventManager::Unregist(category, type, callback);
        }
    };
    change(Category::Shop, Events::ShopType::Open, {this, &CellMixPopInstance::OnShopOpen});
    change(Category::CellMixConfirm, Events::CellMixConfirm::Reset, {this, &CellMixPopInstance::OnReset});
    change(Category::Inventory, Events::InventoryType::Select, {this, &CellMixPopInstance::OnSelect});
    change(Category::Inventory, Events::InventoryType::SelectCancel, {this, &CellMixPopInstance::OnSelectCancel});
    change(Category::CellMixConfirm, Events::CellMixConfirm::Mix, {this, &CellMixPopInstance::OnMix});
    change(Category::Buff, Events::BuffType::Expiration, {this, &CellMixPopInstance::OnBuffExpiration});
}

// Showing and hiding.

bool CellMixPopInstance::Show() {
    if (IsShown()) return false;
    // The page below is switched off while the mix is shown; FinishHide switches it on again, so
    // the two have to stay paired.
    if (const Ref<Core::Present> page = Core::Present::CurrentPresent(); page && page->AbstractView()) {
        page->AbstractView()->GetNode()->SetActive(false);
    }
    selectedItem = nullptr;
    materialList.Clear();
    // A cell touched before the mix was left is no longer raised over the list when it comes back.
    if (inven) inven->SetStateInit(false);
    BgmManager::Stop(false);
    BgmManager::Play(Model::Domain::Type::AudioPathType::Builtin, BuiltInAudio::NUVO_Fusion, true);
    const Ref<BuffItem> buff = BuffItem::IsOpened()
                                   ? BuffItem::GetBiggestBuffItem(Model::Domain::Type::BuffType::Cell_Fusion_Price_Down_X_Per)
                                   : nullptr;
    // Read afresh at each Show, because OnBuffExpiration ignores what runs out while the popup is
    // hidden. No buff means a rate of 0.
    SetDiscountRate(buff ? buff->Value() : 0);
    return BasePop::Show();
}

// Only starts the fade; the popup counts as shown until FinishHide is called back. Meanwhile
// `hiding` turns away further calls here and in Back, which would start a second fade.
void CellMixPopInstance::Hide() {
    if (!IsShown() || hiding) return;
    hiding = true;
    View::FadeHelper::ShowTipFade(HideFadeSeconds, {this, &CellMixPopInstance::FinishHide});
}

void CellMixPopInstance::FinishHide() {
    hiding = false;
    // The mix is emptied and the page switched on again before Fade::In, so both changes fall
    // between the two fades.
    Reset();
    if (const Ref<Core::Present> page = Core::Present::CurrentPresent(); page && page->AbstractView()) {
        page->AbstractView()->GetNode()->SetActive(true);
    }
    GlobalEventManager::Notify(Category::CellMix, Events::CellMix::Hide);
    BasePop::Hide();
    View::Fade::In(HideFadeSeconds);
}

// With a cell chosen, the first step back only returns the inventory to its initial state, and the
// next one leaves the popup. While input is off nothing happens, so an add or a mix cannot be left
// halfway.
void CellMixPopInstance::Back() {
    if (!AppImpl::EnableInput() || hiding) return;
    if (inven && inven->IsState(CellInventory::State::Select_1)) return inven->SetStateInit(true);
    BasePop::Back();
}

// Choosing.

bool CellMixPopInstance::CheckSelectable(int64_t code) {
    // The first rule that fails decides. In each refusal the comma operator shows the toast and
    // then yields false.
    const Ref<CellItem> item = CellItem::GetData(code);
    if (!item) return ShowToast(ToastNoCell), false;
    // Of the Lv04 cells only the Common ones are refused; those of another special type pass.
    if (item->GradeType() == CellGradeType::Lv04 && item->SpecialType() == CellSpecialType::Common) {
        return ShowToast(ToastTopGrade), false;
    }
    // A full gauge refuses more cells from two materials on. One cell that fills it alone must
    // still leave room for a second, since the mix opens only with more than one.
    if (prevGauge >= 1.0f && materialList.Count() >= 2) return ShowToast(ToastFull), false;
    // The last copy of a level 1 cell is kept back, unless it is a Bonus cell. Level 1 with 2
    // copies passes, and so does level 2 with 1.
    if (item->Level() == 1 && item->Count() == 1 && item->SpecialType() != CellSpecialType::Bonus) {
        return ShowToast(ToastOneCopy), false;
    }
    return true;
}

void CellMixPopInstance::OnSelect(const Core::EventValues& values) {
    const Handle<PopView>& view = CastedView();
    // The event is global, so it can arrive while this view is not active. That is ignored
    // quietly, and only a missing view is logged.
    if (!view || !view->GetNode()->IsActiveInHierarchy()) {
        if (!view) ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixPop_FunctionSelect_Null_View);
        return;
    }
    if (values.IsEmpty() || !values[0].Is<int64_t>()) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixPop_FunctionSelect_Invalid_Param);
    }
    const int64_t code = values[0].As<int64_t>();
    const Ref<CellItem> item = CellItem::GetData(code);
    if (!item) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixPop_FunctionSelect_Null_CellItem,
                                                 Format("Cell Code : {0}", code));
    }
    // The cell is only remembered here; it joins materialList in OnAdd, once the add animation has
    // ended.
    selectedItem = item;
    view->SetCurrentState(PopView::State::Select);
    BuiltInAudio::Play(BuiltInAudio::Fusion_Select);
}

void CellMixPopInstance::OnSelectCancel(const Core::EventValues&) {
    const Handle<PopView>& view = CastedView();
    if (view && !view->GetNode()->IsActiveInHierarchy()) return;
    if (!view) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixPop_FunctionSelectCancel_Null_View);
    if (!inven) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixPop_FunctionSelectCancel_Null_Inventory);
    }
    selectedItem = nullptr;
    // Stops an add that may have begun; otherwise its Action_Add would reach OnAdd after
    // selectedItem was cleared.
    view->InitAdd();
    view->SetCurrentState(PopView::State::Default);
}

// The gauge button.

void CellMixPopInstance::OnTouchMix() {
    const Handle<PopView>& view = CastedView();
    if (!view) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixPop_FunctionTouchMix_Null_View);
    // One button has two meanings: with a cell chosen it adds that cell, otherwise it asks for the
    // mix.
    if (view->CurrentState() == PopView::State::Select) {
        if (!selectedItem) {
            return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixPop_FunctionTouchMix_Invalid_Access2);
        }
        // Input stays off from here until the gauge has taken the cell in.
        SetInput(false);
        // Records that this popup switched the input off, so DestroyPop gives it back in that case
        // only.
        inputOff = true;
        view->PlayAdd();
        return;
    }
    OnTouchMixRequest();
}

void CellMixPopInstance::OnAdd() {
    const Handle<PopView>& view = CastedView();
    if (!selectedItem) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixPop_FunctionAdd_Null_SelectedItem);
    } else if (!inven) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixPop_FunctionAdd_Null_Inventory);
    } else if (!view) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixPop_FunctionAdd_Null_View);
    } else {
        inven->HideFoundedSticker(selectedItem->Code(), true);
        // A cell already in the list is not added twice, so its points count once.
        if (!materialList.Contains(selectedItem)) materialList.Add(selectedItem);
        selectedItem = nullptr;
        view->SetIsMixable(materialList.Count() > 1);
    }
    // Also called after a logged failure: as long as there is a view, the absorb animation it
    // starts leads to OnAbsorb, which turns input back on.
    CalculateEnergy();
}

void CellMixPopInstance::CalculateEnergy() {
    const Handle<PopView>& view = CastedView();
    if (!view) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixPop_CalculateEnergy_Null_View);
    // Summed in 64 bits, so adding up many 32-bit point values cannot overflow before the clamp.
    int64_t total = 0;
    for (const Ref<CellItem>& item : materialList) {
        if (item) total += MaterialPoint(*item);
    }
    const int32_t maximum = CellFusion::MaximumPoint();
    // Points beyond the maximum are lost: with a maximum of 1000, a total of 1300 becomes 1000 and
    // the gauge 1. The upper bound is held at 0 or more because std::clamp needs its bounds in
    // order.
    total = std::clamp<int64_t>(total, 0, std::max(maximum, 0));
    prevGauge = maximum > 0 ? std::clamp(static_cast<float>(total) / static_cast<float>(maximum), 0.0f, 1.0f) : 0.0f;
    const std::optional<List<float>>& conditions = CellFusion::Conditions();
    // prevGauge keeps the true share for CheckSelectable; the converted value is for drawing only.
    const std::optional<float> drawn = ConvertViewGauge(prevGauge, conditions ? *conditions : List<float>(), viewConditions);
    // A failed conversion is reported but does not stop the step: the gauge is drawn at 0, and the
    // animation that ends in OnAbsorb still plays.
    if (!drawn) ExceptHandler::SystemExcept(AnalystClientErrorCode::CellMixPop_ConvertViewGauge_Invalid_Conditions);
    view->PlayAbsorb(drawn.value_or(0.0f));
    // The total was clamped to a 32-bit range above, so this cast loses nothing.
    gaugeData = CellFusion::CalculateData(static_cast<int32_t>(total));
    if (!gaugeData) ExceptHandler::SystemExcept(AnalystClientErrorCode::CellMixPop_CalculateEnergy_Null_CellFusionGauge);
    RefreshCost();
}

void CellMixPopInstance::OnAbsorb() {
    if (!inven) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixPop_Absorb_Null_Inventory);
    } else {
        inven->SetStateInit(true);
    }
    // Done even without an inventory, or a failed add would leave the input off.
    SetInput(true);
    inputOff = false;
}

// Mixing.

void CellMixPopInstance::OnTouchMixRequest() {
    if (materialList.Count() < CellFusion::MinimumCellCount) return ShowToast(ToastTooFew);
    if (!gaugeData) return ExceptHandler::SystemExcept(AnalystClientErrorCode::CellMixPop_TouchMix_Null_CellFusionGauge);
    BuiltInAudio::Play(BuiltInAudio::Fusion_Add_Finish);
    // Sorts materialList itself, so the codes that OnMix sends later follow the same order as the
    // rows shown.
    SortMaterials(materialList);
    List<Ref<MixRow>> rows;
    for (const Ref<CellItem>& item : materialList) {
        // One null entry calls off the whole confirmation, and no partial list is shown.
        if (!item) return ExceptHandler::SystemExcept(AnalystClientErrorCode::CellMixPop_Touch_Mix_Null_CellItem);
        auto row = MakeRef<MixRow>();
        row->Code = item->Code();
        row->CellViewData = {.Icon = item->CdnSpriteLarge(),
                             .GradeType = item->GradeType(),
                             .FamilyType = item->FamilyType(),
                             .Level = item->Level()};
        row->LocaleName = ::Program::View::UILocale::Data(item->NameCode());
        row->Count = static_cast<uint32_t>(std::max(item->Count(), 0));
        rows.Add(row);
    }
    CellMixConfirmPop::Show(MakeRef<MixRows>(rows), gaugeData->GradeLocale());
}

// Without gauge data there is no price, which differs from a price of 0. The formula and the rate
// are those of RefreshCost, so the result matches the drawn cost.
std::optional<int32_t> CellMixPopInstance::ShownCost() const {
    if (!gaugeData) return std::nullopt;
    return CellFusionGauge::DiscountedPrice(gaugeData->Price(), discountRate);
}

void CellMixPopInstance::OnMix(const Core::EventValues&) {
    if (!gaugeData) return ExceptHandler::SystemExcept(AnalystClientErrorCode::CellMixPop_FunctionMix_Null_CellFusionGauge);
    // The gold is weighed against the cost on screen, which is also what the server takes.
    const int32_t cost = ShownCost().value_or(0);
    // Gold equal to the cost is enough. With too little, nothing is sent and the materials stay in
    // the list.
    if (Account::Gold() < cost) return NeedMoreCurrencyPop::Show(Model::Domain::Type::ItemType::Gold);
    if (!CastedView()) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixPop_FunctionMix_Null_View);
    List<int64_t> codes;
    for (const Ref<CellItem>& item : materialList) {
        if (!item) return ExceptHandler::SystemExcept(AnalystClientErrorCode::CellMixPop_FunctionMix_Null_Codes);
        codes.Add(item->Code());
    }
    ::Program::View::SimpleIndicatorView::Show(1.5f);
    // Codes and cost are captured as they were sent, so OnFusion works with them even if the list
    // or the discount has changed by the time the answer comes.
    CellFusion::HttpFusion(codes, {this, [this, codes, cost](CellFusion::HttpResult result, Ref<CellFusionBox> box) {
                                       OnFusion(result, std::move(box), codes, cost);
                                   }});
}

void CellMixPopInstance::OnFusion(CellFusion::HttpResult result, Ref<CellFusionBox> box, List<int64_t> codes,
                                  int32_t cost) {
    ::Program::View::SimpleIndicatorView::Hide(false);
    using Result = CellFusion::HttpResult;
    switch (result) {
    case Result::OK: {
        // Logged as soon as the result is OK, before the checks on box and reward, so the spent
        // gold is recorded even if one of them is missing.
        Model::Service::Implement::Analyst::UseGold(Model::Domain::Type::AnalystSpentReason::Fusion, cost);
        if (!box) return ExceptHandler::SystemExcept(AnalystClientErrorCode::CellMixPop_FunctionMix_Null_Box);
        // The reward is taken now but held back until the generate animation has ended in
        // OnCompose.
        items = ObtainingItem::Pop();
        if (!items) return ExceptHandler::SystemExcept(AnalystClientErrorCode::CellMixPop_FunctionMix_Null_Items);
        SetInput(false);
        inputOff = true;
        CellItem::SetInitItems(codes);
        if (const Handle<PopView>& view = CastedView()) {
            view->PlayGenerate(static_cast<int>(box->GradeType()), box->CdnSpritePack());
        }
        // Leaves without Reset, which would clear `items` before OnCompose could show them.
        return;
    }
    case Result::NULL_LIST: ShowToast(ToastNoList); break;
    case Result::ILLEGAL_FUSION_CELL_POLICY: ShowToast(ToastTopGrade); break;
    case Result::ILLEGAL_FUSION_CELL_COUNT_POLICY: ShowToast(ToastTooFew); break;
    case Result::NOT_ENOUGH_CELL: ShowToast(ToastOneCopy); break;
    case Result::NOT_ENOUGH_GOLD: NeedMoreCurrencyPop::Show(Model::Domain::Type::ItemType::Gold); break;
    default: break;
    }
    // Refusals and results without a case of their own all end here: the mix is emptied, and the
    // cells have to be chosen again.
    Reset();
}

void CellMixPopInstance::OnCompose() {
    // Taken out before Reset, which sets `items` to null. The exchange also means that a second
    // Action_Compose finds no reward to show.
    const Ref<ObtainingItem::ObtainTransaction> reward = std::exchange(items, nullptr);
    Reset();
    SetInput(true);
    inputOff = false;
    if (reward) ObtainingItemPop::Show(reward);
}

// Resetting and the price.

void CellMixPopInstance::OnReset(const Core::EventValues&) { Reset(); }

void CellMixPopInstance::OnShopOpen(const Core::EventValues&) { Reset(); }

void CellMixPopInstance::Reset() {
    const Handle<PopView>& view = CastedView();
    // Both parts are tested before anything changes, so Reset either does all its steps or none.
    if (!view) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixPop_FunctionReset_Null_View);
    if (!inven) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellMixPop_FunctionReset_Null_Inventory);
    // Gathered before materialList is cleared, since the inventory has to be told which stickers
    // OnAdd had it hide.
    List<int64_t> codes;
    for (const Ref<CellItem>& item : materialList) {
        if (item) codes.Add(item->Code());
    }
    inven->SeekFoundedStickers(codes, true);
    materialList.Clear();
    view->Initialize();
    // The discount rate is left alone, because it follows the running buffs and not the mix.
    prevGauge = 0;
    gaugeData = nullptr;
    items = nullptr;
}

// An unchanged rate stops here, so the discount view and the cost are redrawn on a real change
// only.
void CellMixPopInstance::SetDiscountRate(double rate) {
    if (rate == discountRate) return;
    if (const Handle<PopView>& view = CastedView()) view->SetActiveDiscount(rate > 0);
    // Stored before RefreshCost, which reads it from the member.
    discountRate = rate;
    RefreshCost();
}

void CellMixPopInstance::RefreshCost() {
    const Handle<PopView>& view = CastedView();
    // With no materials there is no price to draw; the stored rate takes effect at the next
    // CalculateEnergy.
    if (!gaugeData || !view) return;
    const int32_t origin = gaugeData->Price();
    const int32_t discounted = CellFusionGauge::DiscountedPrice(origin, discountRate);
    view->SetCost(discounted);
    // The rate is a fraction and is shown as a whole percentage: 0.25 becomes 25.
    view->SetDiscount(static_cast<int>(discountRate * 100), origin, discounted);
}

void CellMixPopInstance::OnBuffExpiration(const Core::EventValues& values) {
    if (!IsShown()) return;
    using Model::Domain::Type::BuffType;
    // Only an event that names another buff type is skipped. One without a readable type passes,
    // and the rate is simply read again.
    if (!values.IsEmpty() && values[0].Is<BuffType>() && values[0].As<BuffType>() != BuffType::Cell_Fusion_Price_Down_X_Per) {
        return;
    }
    // Another buff of this type may still be running: if 0.3 ends while 0.1 remains, the rate
    // falls to 0.1, and with none left to 0.
    const Ref<BuffItem> buff = BuffItem::GetBiggestBuffItem(BuffType::Cell_Fusion_Price_Down_X_Per);
    SetDiscountRate(buff ? buff->Value() : 0);
}

// Returns false when no instance could be opened or when the popup is already shown.
bool CellMixPop::Show() {
    if (!IsOpened()) Open(false, false, false);
    const Ref<CellMixPopInstance>& instance = Current();
    return instance && instance->Show();
}

}
