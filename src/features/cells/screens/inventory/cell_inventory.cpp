/*
 * Keeps the cell records that inventories share and turns them into the two grids of one screen,
 * the owned cells and the cells still to find. Open builds placements over the records with
 * InitData, lays the screen out with SetInventorySettings and binds the events; Close undoes this
 * and keeps or drops the records. Each placement wraps a shared record, while the show and hide
 * sets belong to one inventory. Changes reach the sets first, through deck events, hide and seek
 * calls or refreshes, and the grids are then filled from the sets and sorted.
 */
#include "features/cells/screens/inventory/cell_inventory.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "features/cells/screens/fusion/cell_mix_pop.h"
#include "features/cells/screens/popups/cell_info_pop.h"
#include "features/cells/screens/views/cell_focusing_view.h"
#include "features/cells/screens/views/cell_inventory_view.h"
#include "features/cells/screens/views/cell_sticker_view.h"
#include "features/player/model/account.h"
#include "core/app/app_impl.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "widgets/common/responsive/responsive_layout.h"

// The inventory's records, grids and their order, its refreshes, and opening and closing. The touch side is in
// cell_inventory_touch.cpp.

namespace Program::Presents::Helper {

using namespace Model::Service::Content;
using namespace View::Content::CellInventory;
using Core::GlobalEventManager;
using Core::GlobalEvents::AppSettingType;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::CellInfoType;
using Core::GlobalEvents::ShopType;
using DynamicGridUI::Scroller::DynamicGridLayout;
using Model::Domain::TextId;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;
using Extension::Lumo3D::CoroutineTaskManager;
using PopupController::CellInfoPop;
namespace Equip = Core::GlobalEvents;

namespace {

// Text with two places to fill: the owned count, already wrapped in its colour tag, and the total.
constexpr TextId OwnedCountText = 40004003;
}

// The function-local static is created on first use and is one object for all inventories, so a
// change made through one inventory is seen by the others.
CellInventory::Shared& CellInventory::Records() {
    static Shared records;
    return records;
}

// Assigns a fresh value into the same static object, so references from Records() stay valid but
// their contents are replaced. Placements made earlier still hold the old share data until their
// inventory runs InitData again.
void CellInventory::ForgetRecords() { Records() = Shared(); }

// Both lists exist from the start, so checks can be registered before Open. Close resets them to
// no value, which is why the Regist methods create a list when there is none.
CellInventory::CellInventory() : checkSelectableFuncs(List<Check>()), checkUnfitFuncs(List<Check>()) {}

// One check that returns true is enough to make the cell unfit; with no checks a cell is fit. The
// result is stored in the placement, so a check registered after InitData shows only after
// RefreshUnfit or another refresh.
bool CellInventory::IsUnfit(int64_t code) const {
    if (!checkUnfitFuncs) return false;
    for (const Check& check : *checkUnfitFuncs) {
        if (check && check(code)) return true;
    }
    return false;
}

// Unlike IsUnfit, the checks here must all agree: the first that returns false blocks the cell,
// and with no checks a cell is selectable.
bool CellInventory::CheckSelectable(int64_t code) const {
    if (!checkSelectableFuncs) return true;
    // Walks a copy of the list, so a check may register or unregister checks while it runs without
    // breaking the loop.
    for (const Check& check : List<Check>(*checkSelectableFuncs)) {
        if (check && !check(code)) return false;
    }
    return true;
}

void CellInventory::RegistCheckSelectable(const Check& check) {
    if (!checkSelectableFuncs) checkSelectableFuncs = List<Check>();
    checkSelectableFuncs->Add(check);
}

// The check is found by equality, so pass the same object and method that were registered. After
// Close has dropped the list this does nothing.
void CellInventory::UnregistCheckSelectable(const Check& check) {
    if (checkSelectableFuncs) checkSelectableFuncs->Remove(check);
}

void CellInventory::RegistCheckUnfit(const Check& check) {
    if (!checkUnfitFuncs) checkUnfitFuncs = List<Check>();
    checkUnfitFuncs->Add(check);
}

void CellInventory::UnregistCheckUnfit(const Check& check) {
    if (checkUnfitFuncs) checkUnfitFuncs->Remove(check);
}

// Logs a code that is not in the map and a code whose entry is null as two different errors.
// Callers for whom a missing cell is normal use dataMap.GetOrDefault instead, which logs nothing
// here.
Ref<CellViewData> CellInventory::GetData(int64_t code) const {
    const Ref<ViewData>* found = dataMap.Find(code);
    if (!found) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellInventory_GetDataR_Invalid_Code, code);
        return nullptr;
    }
    if (!*found) ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellInventory_GetDataR_Null_Data, code);
    return *found;
}

// Opening.

void CellInventory::Open(const Handle<CellInventoryView>& screen) {
    // A second Open without a Close is ignored, even with another screen, so the events are not
    // bound twice.
    if (isOpend) return;
    view = screen;
    // Must be set before InitData, which stops after the shared records when the inventory is not
    // open and would leave both grids without placements.
    isOpend = true;
    InitData();

    view->BindEvent(CellInventoryView::Event::Touch_Cancel, {this, &CellInventory::OnTouchCancel});
    view->BindEvent(CellInventoryView::Event::Touch_Mix, {this, &CellInventory::OnTouchMix});
    const Handle<CellInfoView> info = view->InfoView();
    info->BindEvent(CellInfoView::Event::Touch_Alignment, {this, &CellInventory::OnTouchAlignment});
    info->FoundedLayout()->BindEvent(DynamicGridLayout::Event::Resize, {this, &CellInventory::OnFoundedResize});
    SetInventorySettings();
    RegistPopupEvents();

    const Handle<CellFocusingView> focusing = view->FocusingView();
    focusing->CellSticker()->BindEvent(CellStickerView::Event::Touch, {this, &CellInventory::OnTouchFocusingSticker});
    focusing->BindEvent(CellFocusingView::Event::Info, {this, &CellInventory::OnFocusingInfo});
    focusing->BindEvent(CellFocusingView::Event::Select, {this, &CellInventory::OnFocusingSelect});
    view->SelectedSticker()->BindEvent(CellStickerView::Event::Touch, {this, &CellInventory::OnTouchSelectedSticker});
    view->SelectFadeImage()->GetNode()->SetActive(false);
    view->SelectedSticker()->GetNode()->SetActive(false);

    // Binds the stickers that the layout above has already made; the UpdateViews events below take
    // care of those made later.
    InitCellFounded();
    InitCellFinding();
    // The grids make views as they scroll: each new one is bound as it comes.
    info->FoundedLayout()->BindEvent(DynamicGridLayout::Event::UpdateViews, {this, &CellInventory::InitCellFounded});
    info->FindingLayout()->BindEvent(DynamicGridLayout::Event::UpdateViews, {this, &CellInventory::InitCellFinding});

    SetState(State::Default);
    CellInventoryManager::Regist(Ref(this));
}

// Separate from Open, so an inventory without a deck does not listen to deck events. The flag
// makes repeated calls harmless; it is cleared in UnregistEquipEvents, so the events have to be
// set up again after a Close.
void CellInventory::InitEquipEvents() {
    if (equipEvents) return;
    equipEvents = true;
    GlobalEventManager::Regist(Category::CellInfo, CellInfoType::Swap, {this, &CellInventory::OnCellInfoSwap});
    GlobalEventManager::Regist(Category::CellEquip, Equip::CellEquip::TouchDeck, {this, &CellInventory::OnEquipTouchDeck});
    GlobalEventManager::Regist(Category::CellEquip, Equip::CellEquip::HideSticker,
                               {this, &CellInventory::OnEquipHideSticker});
    GlobalEventManager::Regist(Category::CellEquip, Equip::CellEquip::SeekSticker,
                               {this, &CellInventory::OnEquipSeekSticker});
    GlobalEventManager::Regist(Category::CellEquip, Equip::CellEquip::ChangeDeckData,
                               {this, &CellInventory::OnEquipChangeDeckData});
    GlobalEventManager::Regist(Category::CellEquip, Equip::CellEquip::TouchCard, {this, &CellInventory::OnEquipTouchCard});
    GlobalEventManager::Regist(Category::CellEquip, Equip::CellEquip::EquipEnd, {this, &CellInventory::OnEquipEnd});
    GlobalEventManager::Regist(Category::CellEquip, Equip::CellEquip::SwapEnd, {this, &CellInventory::OnEquipSwapEnd});
    // Close drops the list of checks, so this one has to be added again each time the equip events
    // are set up.
    RegistCheckSelectable({this, &CellInventory::CheckSelectableForEquip});
}

// Close calls this whether or not InitEquipEvents ever ran. The check and the flag are cleared
// before the test of the event manager, so they are reset even when the manager is already gone.
// Keep the list in step with InitEquipEvents, or a handler stays registered after the close.
void CellInventory::UnregistEquipEvents() {
    UnregistCheckSelectable({this, &CellInventory::CheckSelectableForEquip});
    equipEvents = false;
    if (!GlobalEventManager::IsOpened()) return;
    GlobalEventManager::Unregist(Category::CellInfo, CellInfoType::Swap, {this, &CellInventory::OnCellInfoSwap});
    GlobalEventManager::Unregist(Category::CellEquip, Equip::CellEquip::TouchDeck,
                                 {this, &CellInventory::OnEquipTouchDeck});
    GlobalEventManager::Unregist(Category::CellEquip, Equip::CellEquip::HideSticker,
                                 {this, &CellInventory::OnEquipHideSticker});
    GlobalEventManager::Unregist(Category::CellEquip, Equip::CellEquip::SeekSticker,
                                 {this, &CellInventory::OnEquipSeekSticker});
    GlobalEventManager::Unregist(Category::CellEquip, Equip::CellEquip::ChangeDeckData,
                                 {this, &CellInventory::OnEquipChangeDeckData});
    GlobalEventManager::Unregist(Category::CellEquip, Equip::CellEquip::TouchCard,
                                 {this, &CellInventory::OnEquipTouchCard});
    GlobalEventManager::Unregist(Category::CellEquip, Equip::CellEquip::EquipEnd, {this, &CellInventory::OnEquipEnd});
    GlobalEventManager::Unregist(Category::CellEquip, Equip::CellEquip::SwapEnd, {this, &CellInventory::OnEquipSwapEnd});
}

void CellInventory::RegistPopupEvents() {
    GlobalEventManager::Regist(Category::CellInfo, CellInfoType::Select, {this, &CellInventory::OnCellInfoSelect});
    GlobalEventManager::Regist(Category::CellInfo, CellInfoType::Upgrade, {this, &CellInventory::OnCellInfoUpgrade});
    GlobalEventManager::Regist(Category::CellInfo, CellInfoType::Hide, {this, &CellInventory::OnCellInfoHide});
    GlobalEventManager::Regist(Category::Shop, ShopType::Open, {this, &CellInventory::OnShopOpen});
    GlobalEventManager::Regist(Category::AppSetting, AppSettingType::Show, {this, &CellInventory::OnAppSettingShow});
}

// Has to mirror RegistPopupEvents entry by entry; a handler missing here would go on being called
// after the inventory is closed.
void CellInventory::UnregistPopupEvents() {
    if (!GlobalEventManager::IsOpened()) return;
    GlobalEventManager::Unregist(Category::CellInfo, CellInfoType::Select, {this, &CellInventory::OnCellInfoSelect});
    GlobalEventManager::Unregist(Category::CellInfo, CellInfoType::Upgrade, {this, &CellInventory::OnCellInfoUpgrade});
    GlobalEventManager::Unregist(Category::CellInfo, CellInfoType::Hide, {this, &CellInventory::OnCellInfoHide});
    GlobalEventManager::Unregist(Category::Shop, ShopType::Open, {this, &CellInventory::OnShopOpen});
    GlobalEventManager::Unregist(Category::AppSetting, AppSettingType::Show, {this, &CellInventory::OnAppSettingShow});
}

// Binds touch on the grid's active and inactive views alike, since an inactive one can be shown
// later with another cell. A null view or one that is not a sticker is logged and ends the pass.
// The flag picks the handler: owned cells go to OnTouchFounded, the others to OnTouchFinding.
void CellInventory::BindStickers(const Handle<DynamicGridLayout>& grid, bool founded) {
    if (!grid) return;
    List<Handle<DynamicGridUI::Scroller::DynamicGridBaseView>> views(grid->ActiveList());
    views.AddRange(grid->DeactiveList());
    for (const auto& each : views) {
        if (!each)
            return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellInventory_InitCellEvent_Null_View);
        const Handle<CellStickerView> sticker = each.As<CellStickerView>();
        if (!sticker)
            return ClientErrorLogHandler::OnErrorLog(
                AnalystClientErrorCode::CellInventory_InitCellEvent_IsNot_CellSticker);
        sticker->BindEvent(CellStickerView::Event::Touch, {this, [this, sticker, founded] {
                               return founded ? OnTouchFounded(sticker) : OnTouchFinding(sticker);
                           }});
    }
}

void CellInventory::InitCellFounded() {
    if (view) BindStickers(view->InfoView()->FoundedLayout(), true);
}

void CellInventory::InitCellFinding() {
    if (view) BindStickers(view->InfoView()->FindingLayout(), false);
}

// The records.

void CellInventory::InitData() {
    Shared& records = Records();
    if (!records.hasRemainData) {
        records.foundedBonusCount = 0;
        records.findingBonusCount = 0;
        for (const Ref<CellItem>& item : CellItem::IsOpened() ? CellItem::Datas() : List<Ref<CellItem>>()) {
            if (!item) {
                ClientErrorLogHandler::OnErrorLog(
                    AnalystClientErrorCode::CellInventoryHelper_InitInventoryCellDatas_Null_CellItem);
                continue;
            }
            const Ref<ShareData> share = CreateShareViewData(*item, false, true);
            // A repeated cell code is skipped before anything is counted, so the bonus counts and
            // the sets agree with the map.
            if (!records.shareDataMap.TryAdd(share->CellCode, share)) continue;
            if (share->IsOwned) {
                records.foundedDataSet.Add(share);
                if (share->IsBonus()) ++records.foundedBonusCount;
            } else if (share->IsBonus()) {
                // A bonus cell the player does not own goes into the map and this count but not
                // into findingDataSet, so the grid of cells to find never lists it. An owned bonus
                // cell is in foundedDataSet and has its own count.
                ++records.findingBonusCount;
            } else {
                records.findingDataSet.Add(share);
            }
        }
        records.hasRemainData = true;
    }
    // A closed inventory only fills the shared records; its placements are made when Open calls
    // this again.
    if (!isOpend) return;
    dataMap.Clear();
    foundedStickerShowDataSet.Clear();
    foundedStickerHideDataSet.Clear();
    findingStickerShowDataSet.Clear();
    // Every record gets a placement, so an unowned bonus cell can still be found by code although
    // it is in none of the sets. Owned cells all start in the show set, so the ones in the deck
    // have to be hidden again after a rebuild.
    for (const auto& [code, share] : records.shareDataMap) {
        auto placement = MakeRef<ViewData>(share);
        placement->IsUnfit = IsUnfit(code);
        dataMap.Add(code, placement);
        if (share->IsOwned) {
            foundedStickerShowDataSet.Add(placement);
        } else if (!share->IsBonus()) {
            findingStickerShowDataSet.Add(placement);
        }
    }
}

// Full layout of the screen: fills and sorts both grids, writes the count, then measures the
// content and its background. Use it when the number of cells or their ownership changed; for
// order alone SortFounded is enough. Without a screen it does nothing.
void CellInventory::SetInventorySettings() {
    if (!view) return;
    const Shared& records = Records();
    const Handle<CellInfoView> info = view->InfoView();
    const int shown = foundedStickerShowDataSet.Count(), finding = records.findingDataSet.Count();
    // With nothing to show in either grid the whole panel is hidden and the rest skipped. The
    // panel comes back at the end of a later call that finds cells.
    if (shown <= 0 && finding <= 0) return info->GetNode()->SetActive(false);

    const int32_t sortType = Account::IsOpened() ? Account::Cache().InventoryFilterState() : 0;
    info->SetState(sortType, GetFilterLocale(sortType));
    if (shown > 0) {
        info->FoundedLayout()->ResetReferenceData(foundedStickerShowDataSet.ToList(), false);
        SortLayout(info->FoundedLayout(), info->CurrentState(), static_cast<int>(DynamicGridLayout::UpdateType::ImmediateLayout));
    } else {
        info->FoundedLayout()->ResetReferenceData({}, true);
    }
    // Bonus cells are left out of both numbers. With 12 owned records of which 2 are bonus, 30
    // records in all and 3 bonus cells not owned, owned is 12 - 2 = 10 and all is 30 - 2 - 3 = 25.
    // Cells hidden from the grid still count as owned, because the records are counted and not the
    // show set.
    const int owned = records.foundedDataSet.Count() - records.foundedBonusCount;
    const int all = records.shareDataMap.Count() - records.foundedBonusCount - records.findingBonusCount;
    info->SetHasCountTextData(View::UILocale::Data::Formatted(
        OwnedCountText, View::UILocale::Data::Formatted(std::string("<color=#f8ff3fff>{0}</color>"), owned).GetString(),
        all));
    if (finding > 0) {
        info->FindingLayout()->ResetReferenceData(findingStickerShowDataSet.ToList(), false);
        SortLayout(info->FindingLayout(), info->CurrentState(), static_cast<int>(DynamicGridLayout::UpdateType::ImmediateLayout));
    }
    info->FindingLayout()->GetNode()->SetActive(finding > 0);
    if (info->FindingTapStalker()) info->FindingTapStalker()->GetNode()->SetActive(finding > 0);
    // The header and the grid of cells to find have to be moved to their new places before the
    // heights below are read from them.
    OnFoundedResize();

    const Handle<DynamicGridLayout> last = finding > 0 ? info->FindingLayout() : info->FoundedLayout();
    const Handle<Engine::RectTransform> lastRect = last->Contents();
    // The content ends where the last visible grid ends. A grid 600 high at y -900 gives 600 + 900
    // = 1500.
    float height = lastRect->Height() - lastRect->AnchoredPosition().y;
    // When the grid of cells to find is hidden, its bottom padding is added here, so the content
    // keeps that space below the owned grid.
    if (finding <= 0) height += static_cast<float>(info->FindingLayout()->GetPadding().bottom);
    view->Contents()->SetSizeDelta({0, height});
    const float top = 0.75f * view->GetTransform()->Height();
    // With a view 1000 high, content 1500 high and the tap at y -300, top is 750 and bottom is
    // 1500 - 300 + 750 = 1950.
    const float bottom = height - std::abs(info->FoundedTap()->AnchoredPosition().y) + top;
    view->SetSize_OutBG(top, bottom);
    info->GetNode()->SetActive(true);
    info->FoundedLayout()->RefreshOnMove(true);
    info->FindingLayout()->RefreshOnMove(true);
}

void CellInventory::OnFoundedResize() {
    if (!view) return;
    // The header of the cells to find follows the owned grid, and their grid follows the header.
    const Handle<CellInfoView> info = view->InfoView();
    if (const Handle<View::Extensions::AnchorStalker> tap = info->FindingTapStalker()) tap->FunctionStalking();
    if (const Handle<View::Extensions::AnchorStalker> grid = info->FindingStalker()) grid->FunctionStalking();
}

// A sort type that has no comparison leaves the grid in the order it has. The comparison is
// captured by value, so the grid may keep the function after this call returns.
void CellInventory::SortLayout(const Handle<DynamicGridLayout>& grid, int32_t sortType, int updateType) {
    const Comparison comparison = ComparisonOf(sortType);
    if (!comparison || !grid) return;
    grid->Sort([comparison](const Item& x, const Item& y) { return Less(comparison, x, y); },
               static_cast<DynamicGridLayout::UpdateType>(updateType));
}

// The grid holds a list copied from the show set, so after a change of the set the list has to be
// handed over again before it is sorted.
void CellInventory::SortFounded(int updateType) {
    if (!view) return;
    const Handle<CellInfoView> info = view->InfoView();
    info->FoundedLayout()->ResetReferenceData(foundedStickerShowDataSet.ToList(), false);
    SortLayout(info->FoundedLayout(), info->CurrentState(), updateType);
}

void CellInventory::OnTouchAlignment(int32_t current) {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // Steps through the sort types 0 to 4 and starts over: 3 gives 4, and 4 gives 0.
    const int32_t next = current >= 4 ? 0 : current + 1;
    const Handle<CellInfoView> info = view->InfoView();
    info->SetState(next, GetFilterLocale(next));
    const int dynamic = static_cast<int>(DynamicGridLayout::UpdateType::Dynamic);
    SortLayout(info->FoundedLayout(), next, dynamic);
    SortLayout(info->FindingLayout(), next, dynamic);
    // The choice is saved in the account cache, from which SetInventorySettings reads it back.
    // Without that the next full layout would return to the former order.
    if (Account::IsOpened()) {
        Account::Cache().SetInventoryFilterState(next);
        Account::Cache().Save();
    }
}

void CellInventory::OnTouchMix() {
    // The popup is shown from the callback of the fade, and the fade in begins only after it is
    // shown.
    View::FadeHelper::ShowTipFade(0.35f, [] {
        PopupController::CellMixPop::Show();
        View::Fade::In(0.35f);
    });
}

// Membership.

void CellInventory::OnEquipHideSticker(const Core::EventValues& values) {
    if (values.IsEmpty() || !values[0].Is<int64_t>()) return;
    const Ref<ViewData> placement = dataMap.GetOrDefault(values[0].As<int64_t>());
    if (!placement) return;
    foundedStickerShowDataSet.Remove(placement);
    if (placement->Share().IsOwned) foundedStickerHideDataSet.Add(placement);
}

// Counterpart of OnEquipHideSticker, also without layout. The ownership test keeps a cell the
// player lacks out of the owned grid.
void CellInventory::OnEquipSeekSticker(const Core::EventValues& values) {
    if (values.IsEmpty() || !values[0].Is<int64_t>()) return;
    const Ref<ViewData> placement = dataMap.GetOrDefault(values[0].As<int64_t>());
    if (!placement) return;
    foundedStickerHideDataSet.Remove(placement);
    if (placement->Share().IsOwned) foundedStickerShowDataSet.Add(placement);
}

void CellInventory::OnEquipChangeDeckData(const Core::EventValues&) {
    if (view && view->InfoView()) SortFounded(static_cast<int>(DynamicGridLayout::UpdateType::ImmediateLayout));
}

// The cell enters the hide set only if it really left the show set, so hiding it twice, or hiding
// a cell that is not owned, changes nothing. Pass false for sortLayout when more changes follow,
// and lay out once after the last.
void CellInventory::HideFoundedSticker(int64_t code, bool sortLayout) {
    const int before = foundedStickerShowDataSet.Count();
    const Ref<ViewData> placement = dataMap.GetOrDefault(code);
    if (placement && foundedStickerShowDataSet.Remove(placement)) foundedStickerHideDataSet.Add(placement);
    if (sortLayout) RelayFounded(before);
}

void CellInventory::HideFoundedStickers(const List<int64_t>& codes, bool sortLayout) {
    // The count is taken before the first cell is hidden, so RelayFounded compares the state
    // before and after the whole batch and runs once.
    const int before = foundedStickerShowDataSet.Count();
    for (const int64_t code : codes) HideFoundedSticker(code, false);
    if (sortLayout) RelayFounded(before);
}

void CellInventory::SeekFoundedSticker(int64_t code, bool sortLayout) {
    const int before = foundedStickerShowDataSet.Count();
    const Ref<ViewData> placement = dataMap.GetOrDefault(code);
    // Only a cell that is in the hide set can return to the show set, which keeps cells that were
    // never hidden, or are not owned, out of the grid.
    if (placement && foundedStickerHideDataSet.Remove(placement)) foundedStickerShowDataSet.Add(placement);
    if (sortLayout) RelayFounded(before);
}

void CellInventory::SeekFoundedStickers(const List<int64_t>& codes, bool sortLayout) {
    const int before = foundedStickerShowDataSet.Count();
    for (const int64_t code : codes) SeekFoundedSticker(code, false);
    if (sortLayout) RelayFounded(before);
}

void CellInventory::RelayFounded(int shownBefore) {
    // A change of rows moves everything below the owned grid; within a row the grid alone re-sorts.
    if (shownBefore / 4 != foundedStickerShowDataSet.Count() / 4) return SetInventorySettings();
    SortFounded(static_cast<int>(DynamicGridLayout::UpdateType::ImmediateLayout));
}

// Evaluates the checks again for each placement and then does the full layout. Call it after a
// change to the checks or to what they depend on.
void CellInventory::RefreshUnfit() {
    for (const auto& [code, placement] : dataMap) {
        if (placement) placement->IsUnfit = IsUnfit(code);
    }
    SetInventorySettings();
}

// Refreshes.

bool CellInventory::HardRefresh(const List<int64_t>* codes) {
    if (codes && !codes->IsEmpty()) return Refresh(*codes);
    Refresh();
    return true;
}

// Rebuilds the records that all inventories share, but only this inventory's placements. The
// others still hold the old share data until SoftRefresh without codes is called on them.
void CellInventory::Refresh() {
    dataMap.Clear();
    foundedStickerShowDataSet.Clear();
    foundedStickerHideDataSet.Clear();
    ForgetRecords();
    InitData();
    SetInventorySettings();
}

// Works in two passes: the first brings the data of all cells up to date, the second moves their
// placements between the sets. The full layout follows only if ownership changed; otherwise
// rebinding the views is enough.
bool CellInventory::Refresh(const List<int64_t>& codes) {
    bool ownershipChanged = false;
    List<Ref<ViewData>> refreshed;
    for (const int64_t code : codes) {
        const Ref<ViewData> placement = GetData(code);
        if (!placement) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellInventory_Refresh_Null_ViewData, code);
            continue;
        }
        // Has to be read before RefreshViewData, which can change the ownership in the share data.
        const bool wasOwned = placement->Share().IsOwned;
        RefreshViewData(*placement, IsUnfit(code));
        if (wasOwned != placement->Share().IsOwned) ownershipChanged = true;
        refreshed.Add(placement);
    }
    const Shared& records = Records();
    for (const Ref<ViewData>& placement : refreshed) {
        if (!placement->ShareData()) continue;
        // The record set still tells where the cell was, while its share data already tells what
        // it is now. A cell just gained is not in the set yet, so it goes to RefreshFindingView,
        // which moves it to the owned side.
        if (records.foundedDataSet.Contains(placement->ShareData())) {
            RefreshFoundedView(placement);
        } else {
            RefreshFindingView(placement);
        }
    }
    if (!ownershipChanged) return false;
    SetInventorySettings();
    return true;
}

void CellInventory::RebindFounded(const Ref<ViewData>& placement) {
    if (view) view->InfoView()->FoundedLayout()->RefreshView(placement);
}

// Takes a cell from the owned side. If it is still owned, only its view is bound again; if it was
// lost, it leaves the owned record set and both sticker sets.
void CellInventory::RefreshFoundedView(const Ref<ViewData>& placement) {
    if (placement->Share().IsOwned) return RebindFounded(placement);
    // Only the placement this inventory holds for the code may change the sets; one left from
    // before a rebuild is ignored.
    if (dataMap.GetOrDefault(placement->CellCode()) != placement) return;
    Shared& records = Records();
    records.foundedDataSet.Remove(placement->ShareData());
    foundedStickerShowDataSet.Remove(placement);
    foundedStickerHideDataSet.Remove(placement);
    if (!placement->Share().IsBonus()) {
        records.findingDataSet.Add(placement->ShareData());
        findingStickerShowDataSet.Add(placement);
    } else {
        --records.foundedBonusCount;
        ++records.findingBonusCount;
    }
}

void CellInventory::RefreshFindingView(const Ref<ViewData>& placement) {
    // A refreshed cell only moves to the owned grid once the player really owns it.
    if (!placement->Share().IsOwned) return;
    Shared& records = Records();
    if (placement->Share().IsBonus()) {
        // Add is true only when the record is new to the set, so the two bonus counts move once
        // even if the same cell is refreshed again. Nothing is removed from the cells to find,
        // since InitData keeps bonus cells out of them.
        if (records.foundedDataSet.Add(placement->ShareData())) {
            --records.findingBonusCount;
            ++records.foundedBonusCount;
        }
        foundedStickerShowDataSet.Add(placement);
        return;
    }
    if (dataMap.GetOrDefault(placement->CellCode()) != placement) return;
    records.findingDataSet.Remove(placement->ShareData());
    findingStickerShowDataSet.Remove(placement);
    records.foundedDataSet.Add(placement->ShareData());
    foundedStickerShowDataSet.Add(placement);
}

// Brings this inventory in line with shared records that are already up to date, without reading
// the cell items for the given codes. With setLayout false it only binds the views again; with
// true it puts each cell into the set its ownership calls for, then lays out once.
void CellInventory::SoftRefresh(const List<int64_t>* codes, bool setLayout) {
    if (codes && !codes->IsEmpty()) {
        for (const int64_t code : *codes) {
            const Ref<ViewData> placement = dataMap.GetOrDefault(code);
            if (!placement) continue;
            if (!setLayout) {
                RebindFounded(placement);
                continue;
            }
            if (placement->Share().IsOwned) {
                // A cell hidden from the grid stays hidden; only an owned cell found in neither
                // set is new and gets shown.
                if (!foundedStickerShowDataSet.Contains(placement) && !foundedStickerHideDataSet.Contains(placement)) {
                    foundedStickerShowDataSet.Add(placement);
                }
                findingStickerShowDataSet.Remove(placement);
            } else {
                foundedStickerShowDataSet.Remove(placement);
                foundedStickerHideDataSet.Remove(placement);
                if (!placement->Share().IsBonus()) findingStickerShowDataSet.Add(placement);
            }
        }
        if (setLayout) SetInventorySettings();
        return;
    }
    // The records were built again: this inventory takes its placements from them anew.
    InitData();
    SetInventorySettings();
}

// Popup events.

void CellInventory::OnCellInfoUpgrade(const Core::EventValues& values) {
    if (values.IsEmpty() || !values[0].Is<int64_t>()) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellInventory_FunctionUpgrade_Invalid_Obj);
    }
    const Ref<ViewData> placement = dataMap.GetOrDefault(values[0].As<int64_t>());
    if (!placement)
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellInventory_FunctionUpgrade_Null_ViewData);
    RefreshViewData(*placement, IsUnfit(placement->CellCode()));
    // An owned cell is only bound again here and keeps its place in the grid. The sort follows in
    // OnCellInfoHide, when that event carries true.
    RefreshFoundedView(placement);
}

void CellInventory::OnCellInfoHide(const Core::EventValues& values) {
    if (values.IsEmpty() || !values[0].Is<bool>()) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellInventory_FunctionCancel_Invalid_Obj);
    }
    if (values[0].As<bool>() && view) {
        SortLayout(view->InfoView()->FoundedLayout(), view->InfoView()->CurrentState(),
                   static_cast<int>(DynamicGridLayout::UpdateType::Dynamic));
    }
}

// Closing.

void CellInventory::Close(bool clearData) {
    if (!isOpend) return;
    CellInventoryManager::Unregist(Ref(this));
    CoroutineTaskManager::RemoveTask(moveContents);
    CoroutineTaskManager::RemoveTask(selectAnimation);
    // If closing cuts a selection short, input is turned on here, because the tasks removed above
    // can no longer do it.
    if (selectAnimation || currentState == State::Select_1 || currentState == State::Select_2) {
        Model::Service::Implement::AppImpl::SetEnableInput(true);
    }
    checkSelectableFuncs.reset();
    checkUnfitFuncs.reset();
    isFusion = false;
    isOpend = false;
    currentState = State::Default;
    currentFocusingSticker = nullptr;
    view = nullptr;
    dataMap.Clear();
    foundedStickerShowDataSet.Clear();
    foundedStickerHideDataSet.Clear();
    findingStickerShowDataSet.Clear();
    UnregistEquipEvents();
    // The view is already null and the popup events are still registered at this point, so a Hide
    // event raised by closing the popup would skip the sort.
    CellInfoPop::Close();
    UnregistPopupEvents();
    Shared& records = Records();
    records.hasRemainData = !clearData;
    if (clearData) {
        // InitData only adds to these containers and skips codes already in the map, so they must
        // be empty before the next build. The bonus counts are set to zero there.
        records.foundedDataSet.Clear();
        records.findingDataSet.Clear();
        records.shareDataMap.Clear();
    }
}

}
