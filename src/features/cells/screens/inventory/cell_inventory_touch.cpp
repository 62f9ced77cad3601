/*
 * Runs what happens when the player touches the inventory: a cell is focused, then shown in a
 * popup or chosen for a deck card, and the choice ends by a cancel or by the deck's answer.
 * Changes of mode go through SetState or SetStateInit, while the event bus carries the chosen cell
 * and the touched slot to the deck. Two coroutines move the screen, one scrolling to a focused
 * cell and one fading for a choice; each is stopped before its like starts. The registry at the
 * end passes refreshes and resets on to the open inventories.
 */
#include "features/cells/screens/inventory/cell_inventory.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/app/app_impl.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/image.h"
#include "features/cells/model/cell_deck.h"
#include "features/cells/screens/popups/cell_info_pop.h"
#include "features/cells/screens/views/cell_focusing_view.h"
#include "features/cells/screens/views/cell_inventory_view.h"
#include "features/cells/screens/views/cell_sticker_view.h"
#include "features/player/model/account.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "view/overlays/toast.h"
#include "widgets/common/topbar/top_view.h"

// The inventory's touch side: focusing an owned cell, choosing a cell for a deck card, and the deck's answers.

namespace Program::Presents::Helper {

using namespace Model::Service::Content;
using namespace View::Content::CellInventory;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::InventoryType;
using DynamicGridUI::Scroller::DynamicGridLayout;
using Engine::Color32;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::AppImpl;
using Model::Service::Implement::ClientErrorLogHandler;
using PopupController::CellInfoPop;

namespace {

constexpr float MoveSeconds = 0.15f, SelectSeconds = 0.15f;
constexpr Color32 FadeShown{0, 0, 0, 60}, FadeHidden{0, 0, 0, 0};

}

// The focusing states are stored here, but the two choices store theirs in their own methods,
// since SetStateSelect1 can turn the request down and leave the state as it was.
void CellInventory::SetState(State s) {
    switch (s) {
    case State::Default:
        // Stored before the focus is closed, because SetFocusingOff returns early when there is no
        // view.
        currentState = State::Default;
        SetFocusingOff();
        break;
    case State::FocusingFoundedCell:
    case State::FocusingFindingCell:
        currentState = s;
        EnterFocusing();
        break;
    case State::Select_1: SetStateSelect1(); break;
    case State::Select_2: SetStateSelect2(); break;
    }
}

// Undoes whatever the current state has put on screen, then settles in Default. A focus is just
// closed; a choice is also announced as cancelled, and ends with a fade or at once.
void CellInventory::SetStateInit(bool playAction) {
    if (currentState == State::FocusingFoundedCell || currentState == State::FocusingFindingCell) SetFocusingOff();
    if ((currentState == State::Select_1 || currentState == State::Select_2) && view) {
        GlobalEventManager::Notify(Category::Inventory, InventoryType::SelectCancel);
        // The state goes in by value, because SetState below turns currentState to Default while
        // the fade may still be running.
        if (playAction) {
            StartSelectAnimation(false, currentState);
        } else {
            // Sets by hand what the fade back would have reached. Input must be enabled here too:
            // the removed task may have been a choice that had switched it off and would have
            // switched it on at its end.
            CoroutineTaskManager::RemoveTask(selectAnimation);
            view->SelectedSticker()->GetNode()->SetActive(false);
            view->InfoView()->FoundedLayout()->Scroll()->SetVertical(true);
            view->InfoView()->Group()->SetAlpha(1);
            view->SelectFadeImage()->GetNode()->SetActive(false);
            AppImpl::SetEnableInput(true);
        }
    }
    SetState(State::Default);
}

void CellInventory::OnTouchFounded(const Handle<CellStickerView>& sticker) {
    BuiltInAudio::Play(BuiltInAudio::CellsSelect);
    // Must precede SetState, since EnterFocusing scrolls by the position that this call gives the
    // focus.
    SetFocusing(sticker, sticker->IsUpgradable());
    SetState(State::FocusingFoundedCell);
}

void CellInventory::OnTouchFinding(const Handle<CellStickerView>& sticker) {
    BuiltInAudio::Play(BuiltInAudio::CellsSelect);
    const Ref<CellItem> item = CellItem::GetData(sticker->Code());
    if (!item) return;
    // Opens the popup straight away, without focusing the cell or changing the state.
    CellInfoPop::Show({.CellItem = item, .IsOnlyInfo = true, .IsFusion = isFusion});
}

void CellInventory::OnTouchFocusingSticker() {
    BuiltInAudio::Play(BuiltInAudio::CellsSelect);
    SetState(State::Default);
}

void CellInventory::OnFocusingInfo() {
    const Handle<CellStickerView> shown = view->FocusingView()->CellSticker();
    const Ref<CellItem> item = CellItem::GetData(shown->Code());
    if (!item) return SetState(State::Default);
    // Read before Confirm, because the popup is told below whether the cell was new when touched.
    const bool wasNew = item->IsNew();
    if (wasNew) {
        item->Confirm();
        if (const Ref<ViewData> placement = dataMap.GetOrDefault(item->Code())) {
            // The record holds its own copy of the flag, so confirming the item does not change
            // it; the sticker is then bound again to show it.
            placement->Share().IsNew = false;
            RebindFounded(placement);
        }
    }
    CellInfoPop::Show({.CellItem = item, .Alter = wasNew, .BuffInfo = true, .IsFusion = isFusion});
    SetState(State::Default);
}

void CellInventory::OnFocusingSelect() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // A cell still to be found cannot be chosen, so its button just closes the focus.
    SetState(currentState == State::FocusingFindingCell ? State::Default : State::Select_1);
}

void CellInventory::OnTouchSelectedSticker() {
    BuiltInAudio::Play(BuiltInAudio::CellsSelect);
    SetStateInit(true);
}

void CellInventory::OnTouchCancel() { SetStateInit(true); }

// Focusing.

void CellInventory::SetFocusing(const Handle<CellStickerView>& sticker, bool upgradable) {
    const Ref<ViewData> placement = sticker->Data();
    if (!placement) return;
    const Handle<CellFocusingView> focusing = view->FocusingView();
    // Its images take their sprites when first activated, so it must be live before it is given a cell.
    if (!focusing->GetNode()->IsActiveSelf()) focusing->GetNode()->SetActive(true);
    focusing->CellSticker()->SetView(*placement);
    const View::UILocale::Data label(upgradable ? CellFocusingView::UpgradableText : CellFocusingView::InfoText);
    // Brings back the sticker hidden by the previous focus. Without this, touching a second cell
    // would leave a gap where the first one stood.
    if (currentFocusingSticker && currentFocusingSticker != sticker) currentFocusingSticker->GetNode()->SetActive(true);
    sticker->GetNode()->SetActive(false);
    // Remembered so that SetFocusingOff can show it again and SetStateSelect1 can start from its
    // place.
    currentFocusingSticker = sticker;
    const Handle<Engine::RectTransform> trans = focusing->GetTransform();
    // The focus stands on the sticker's top edge, centred over it, a little raised.
    const auto corners = sticker->GetTransform()->WorldCorners();
    trans->SetPosition((corners[1] + corners[2]) * 0.5f);
    trans->SetAnchoredPosition(trans->AnchoredPosition() + Vector2(0, 25));
    const int32_t cost = placement->Share().NeedUpgradeCost;
    // Without an account gold is 0, so a cost of 500 is out of reach, while the -1 that
    // RefreshViewData stores for a maxed cell passes.
    const int32_t gold = Account::IsOpened() ? Account::Gold() : 0;
    focusing->SetView(label, upgradable, gold >= cost, cost);
}

// Scrolls the contents just far enough to bring the focus into the visible part. It relies on
// SetFocusing having placed the focus already.
void CellInventory::EnterFocusing() {
    const Handle<CellFocusingView> focusing = view->FocusingView();
    if (!focusing->GetNode()->IsActiveSelf()) focusing->GetNode()->SetActive(true);
    if (focusing->UIAnim()) focusing->UIAnim()->Play();
    const Handle<Engine::RectTransform> contents = view->Contents(), trans = focusing->GetTransform();
    // Room left under the focus, with 230 units of the height set aside. Height 1600, contents at
    // 0, focus at -1300 and 300 tall: 1600 - 230 - 1600 = -230, so the contents move up by 230.
    const float below = view->GetTransform()->Height() + contents->AnchoredPosition().y - 230 -
                        (std::abs(trans->AnchoredPosition().y) + trans->Height());
    if (below < 0) return MoveContents({0, -below});
    // How far the focus reaches under the top bar. Bar 200, contents at 500, focus at -600: 200 +
    // 500 - 600 = 100, so the contents move down by 100.
    const float above =
        View::Common::TopView::Height() + std::abs(contents->AnchoredPosition().y) - std::abs(trans->AnchoredPosition().y);
    if (above > 0) MoveContents({0, -above});
}

// An inactive focus view means there is nothing to undo, so repeated calls do no more. It leaves
// currentState alone; a caller that wants Default uses SetState.
void CellInventory::SetFocusingOff() {
    if (!view) return;
    const Handle<CellFocusingView> focusing = view->FocusingView();
    if (!focusing->GetNode()->IsActiveSelf()) return;
    focusing->GetNode()->SetActive(false);
    if (currentFocusingSticker) currentFocusingSticker->GetNode()->SetActive(true);
    currentFocusingSticker = nullptr;
}

// Called on each step when code moves the contents, so that both grids follow the new position.
void CellInventory::RefreshGridWindows(bool forward) {
    view->InfoView()->FoundedLayout()->RefreshOnMove(forward);
    view->InfoView()->FindingLayout()->RefreshOnMove(forward);
}

void CellInventory::MoveContents(Vector2 delta) {
    // Two moves at once would both write the contents' position, so the running one is dropped
    // first.
    CoroutineTaskManager::RemoveTask(moveContents);
    moveContents = CoroutineTaskManager::AddTask(MoveContentsTask(delta));
}

// Moves by a distance, measured from where the contents stand when the task begins.
Task CellInventory::MoveContentsTask(Vector2 delta) {
    const Handle<Engine::RectTransform> contents = view->Contents();
    const Vector2 start = contents->AnchoredPosition(), finish = start + delta;
    float clock = 0;
    co_await FixedStep();
    // The contents are tested on each round, as the view may go away during a wait.
    while (clock < MoveSeconds && contents) {
        clock += Engine::FrameTime::FixedDelta;
        // The clamp makes the last step land exactly on the finish: with a step of 0.02 the clock
        // ends at 0.16, past 0.15, and the rate is held at 1.
        contents->SetAnchoredPosition(Vector2::LerpUnclamped(start, finish, std::min(clock / MoveSeconds, 1.0f)));
        if (view) RefreshGridWindows(finish.y > start.y);
        co_await FixedStep();
    }
    moveContents = nullptr;
}

// Choosing a cell for the deck.

void CellInventory::SetStateSelect1() {
    if (!view || !view->GetNode()->IsActiveInHierarchy()) return;
    const Handle<CellStickerView> shown = view->FocusingView()->CellSticker();
    const Ref<ViewData> placement = dataMap.GetOrDefault(shown->Code());
    // Taken before SetFocusingOff, which clears the field; the chosen sticker starts from this
    // place.
    const Handle<CellStickerView> focused = currentFocusingSticker;
    const Vector3 from = focused ? focused->GetTransform()->Position() : shown->GetTransform()->Position();
    SetFocusingOff();
    // The focus is closed by now even if the cell is refused, but no state is stored and no choice
    // announced.
    if (!placement || !CheckSelectable(placement->CellCode())) return;
    currentState = State::Select_1;
    const Handle<CellStickerView> selected = view->SelectedSticker();
    selected->GetNode()->SetActive(true);
    // Must be set before the animation starts, which reads this position as its starting point.
    selected->GetTransform()->SetPosition(from);
    selected->SetView(*placement);
    StartSelectAnimation(true, State::Select_1);
    GlobalEventManager::Notify(Category::Inventory, InventoryType::Select, {Any(placement->CellCode())});
}

// Expects the selected sticker to carry its cell already, as OnCellInfoSwap arranges, and asks no
// selectable check.
void CellInventory::SetStateSelect2() {
    currentState = State::Select_2;
    StartSelectAnimation(true, State::Select_2);
    GlobalEventManager::Notify(Category::Inventory, InventoryType::Select, {Any(view->SelectedSticker()->Code())});
}

// Expects the cell's code as an int64 in the first value. Anything else is logged; a code without
// a placement in this inventory is passed over silently.
void CellInventory::OnCellInfoSwap(const Core::EventValues& values) {
    if (values.IsEmpty() || !values[0].Is<int64_t>()) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellInventory_FunctionSwap_Invalid_Obj);
    }
    if (!view) return;
    const Ref<ViewData> placement = dataMap.GetOrDefault(values[0].As<int64_t>());
    if (!placement) return;
    // Comes before SetState, which reads the code back from this sticker to announce it.
    view->SelectedSticker()->SetView(*placement);
    SetState(State::Select_2);
}

Vector2 CellInventory::GetSelectCellPoint() const {
    const float viewHeight = view->GetTransform()->Height();
    // Halfway between 860 and the view's height, taken down from half the contents' height.
    // Contents 2000, view 1660, padding 40: 1000 - (400 + 860) + 40 = -220.
    return {0, view->Contents()->Height() * 0.5f - ((viewHeight - 860) * 0.5f + 860) + view->SelectBottomPadding()};
}

void CellInventory::StartSelectAnimation(bool select, State state) {
    CoroutineTaskManager::RemoveTask(selectAnimation);
    // Of the two choices, Select_1 alone has its sticker travel, since it starts from a cell in
    // the grid.
    selectAnimation = CoroutineTaskManager::AddTask(SelectAnimation(select, state == State::Select_1, state));
}

// Serves both directions with one loop: a choice darkens the screen, hides the grids and brings
// the contents to the top, and the way back reverses the fade but leaves the contents where they
// are.
Task CellInventory::SelectAnimation(bool select, bool moveSticker, State state) {
    const Handle<CellInventoryView> screen = view;
    const Handle<Engine::Image> fade = screen->SelectFadeImage();
    const Handle<CellStickerView> sticker = screen->SelectedSticker();
    const Handle<Engine::RectTransform> contents = screen->Contents();
    const Handle<Engine::ScrollView> scroll = screen->InfoView()->FoundedLayout()->Scroll();
    const Handle<Engine::CanvasGroup> group = screen->InfoView()->Group();
    const Vector2 point = GetSelectCellPoint();
    if (select) {
        // With no sticker in the grid to start from, it appears at its final place.
        if (!moveSticker) {
            sticker->GetNode()->SetActive(true);
            sticker->GetTransform()->SetAnchoredPosition(point);
        }
        fade->GetNode()->SetActive(true);
        // Stays off until the end of the choice. Whoever removes this task midway has to switch
        // input on again, as SetStateInit does.
        AppImpl::SetEnableInput(false);
        scroll->StopMovement();
        // Clamped for the length of the move, so that the scroll view's spring does not pull
        // against the positions set here; Elastic returns at the end.
        scroll->SetMovement(Engine::ScrollView::Movement::Clamped);
    } else {
        sticker->GetNode()->SetActive(false);
    }
    // Read after the setup above, so that a sticker placed directly counts its new place as the
    // start.
    const Vector2 stickerFrom = sticker->GetTransform()->AnchoredPosition(), contentsFrom = contents->AnchoredPosition();
    float clock = 0;
    while (true) {
        const float rate = std::min(clock / SelectSeconds, 1.0f);
        // At clock 0.03 the rate is 0.2: a choice has the fade at 0.2 and the grids at alpha 0.8,
        // the way back has 0.8 and 0.2.
        const float shown = select ? rate : 1 - rate;
        fade->SetColor(Engine::Color::Lerp(FadeHidden, FadeShown, shown));
        group->SetAlpha(1 - shown);
        if (select) {
            if (moveSticker) sticker->GetTransform()->SetAnchoredPosition(Vector2::LerpUnclamped(stickerFrom, point, rate));
            contents->SetAnchoredPosition(Vector2::LerpUnclamped(contentsFrom, Vector2(0, 0), rate));
            RefreshGridWindows(false);
        }
        // Tested after drawing, so that the frame at rate 1 is shown before the loop ends.
        if (clock >= SelectSeconds) break;
        co_await FixedStep();
        clock += Engine::FrameTime::FixedDelta;
    }
    if (select) {
        AppImpl::SetEnableInput(true);
        // Scrolling stays locked while the choice lasts; the way back, or SetStateInit without a
        // fade, unlocks it.
        scroll->SetVertical(false);
        scroll->SetMovement(Engine::ScrollView::Movement::Elastic);
        contents->SetAnchoredPosition({0, 0});
    } else {
        scroll->SetVertical(true);
        fade->GetNode()->SetActive(false);
    }
    selectAnimation = nullptr;
    if (!select && state == State::Select_1) SetState(State::Default);
}

// Refuses a bonus cell and a code with no holding, each with its own toast text.
bool CellInventory::CheckSelectableForEquip(int64_t code) {
    const Ref<CellItem> item = CellItem::GetData(code);
    if (item && item->SpecialType() != Model::Domain::Type::CellSpecialType::Bonus) return true;
    View::Toast::Show(Locale::Get(item ? 40008902 : 40008904, ""), nullptr, 1.0f, true);
    return false;
}

// The event bus.

void CellInventory::OnCellInfoSelect(const Core::EventValues&) { SetState(State::Select_1); }

// Ends a choice at once, without the fade.
void CellInventory::OnShopOpen(const Core::EventValues&) { SetStateInit(false); }

void CellInventory::OnAppSettingShow(const Core::EventValues&) { SetStateInit(true); }

// Closes the focus but leaves a choice standing, so that a touch on the deck does not cancel it.
void CellInventory::OnEquipTouchDeck(const Core::EventValues&) { SetFocusingOff(); }

// The same touch means two things. During a choice the slot and the chosen cell are sent to the
// deck, and the state stays until OnEquipEnd or OnEquipSwapEnd leaves it; otherwise the popup of
// the slot's cell opens.
void CellInventory::OnEquipTouchCard(const Core::EventValues& values) {
    if (!view || !view->GetNode()->IsActiveInHierarchy() || values.IsEmpty() || !values[0].Is<int32_t>()) return;
    const int32_t slot = values[0].As<int32_t>();
    if (currentState == State::Select_1 || currentState == State::Select_2) {
        // A choice made from a focus equips, while one begun by OnCellInfoSwap swaps.
        const InventoryType type = currentState == State::Select_1 ? InventoryType::Equip : InventoryType::Swap;
        GlobalEventManager::Notify(Category::Inventory, type, {Any(slot), Any(view->SelectedSticker()->Code())});
        return;
    }
    const Ref<CellDeck> deck = CellDeck::IsOpened() ? CellDeck::EquippedDeck() : nullptr;
    // A slot without a cell has nothing to show.
    if (const Ref<CellItem> item = deck ? deck->GetSlot(static_cast<int>(slot)) : nullptr) {
        CellInfoPop::Show({.CellItem = item, .IsEquipped = true, .BuffInfo = true});
    }
    SetFocusingOff();
}

void CellInventory::OnEquipEnd(const Core::EventValues&) {
    SetStateInit(true);
    // Sorted at once, without waiting for the fade back; the end of a swap asks for no sort.
    SortFounded(static_cast<int>(DynamicGridLayout::UpdateType::Immediate));
}

void CellInventory::OnEquipSwapEnd(const Core::EventValues&) { SetStateInit(true); }

// The registry.

void CellInventoryManager::OnInitialize() {
    // A visit to the title comes back here: the old registrations go first, so that none runs twice.
    if (Core::GlobalEventManager::IsOpened()) {
        GlobalEventManager::Unregist(Category::System, Core::GlobalEvents::SystemType::Reset, &CellInventoryManager::OnFinalize);
        GlobalEventManager::Unregist(Category::Inventory, InventoryType::Refresh, &CellInventoryManager::Refresh);
    }
    // Until this list exists, Regist ignores its calls and IsInitialized answers false.
    registeredInvens = List<Ref<CellInventory>>();
    GlobalEventManager::Regist(Category::System, Core::GlobalEvents::SystemType::Reset, &CellInventoryManager::OnFinalize);
    GlobalEventManager::Regist(Category::Inventory, InventoryType::Refresh, &CellInventoryManager::Refresh);
}

// Drops the event handlers first, then closes the inventories, and forgets the shared records
// last, when no open inventory needs them.
void CellInventoryManager::OnFinalize(const Core::EventValues&) {
    if (Core::GlobalEventManager::IsOpened()) {
        GlobalEventManager::Unregist(Category::System, Core::GlobalEvents::SystemType::Reset, &CellInventoryManager::OnFinalize);
        GlobalEventManager::Unregist(Category::Inventory, InventoryType::Refresh, &CellInventoryManager::Refresh);
    }
    if (registeredInvens) {
        // Walks a copy, so that an inventory taken off the list while closing does not disturb the
        // loop; the last registered closes first.
        const List<Ref<CellInventory>> open(*registeredInvens);
        for (int index = open.Count() - 1; index >= 0; --index) {
            if (open[index]) open[index]->Close(true);
        }
    }
    registeredInvens.reset();
    CellInventory::ForgetRecords();
}

void CellInventoryManager::Regist(const Ref<CellInventory>& inven) {
    // A second registration is ignored, so that one refresh does not reach the same inventory
    // twice.
    if (!inven || !registeredInvens || registeredInvens->Contains(inven)) return;
    registeredInvens->Add(inven);
}

void CellInventoryManager::Unregist(const Ref<CellInventory>& inven) {
    if (inven && registeredInvens) registeredInvens->Remove(inven);
}

// Brings the open inventories up to date, for the codes in the first value or with null when it
// holds no list of codes.
void CellInventoryManager::Refresh(const Core::EventValues& values) {
    std::optional<List<int64_t>> list;
    if (!values.IsEmpty() && values[0].Is<List<int64_t>>()) list = values[0].As<List<int64_t>>();
    // Points into the local copy above, which outlives the loop below.
    const List<int64_t>* codes = list ? &*list : nullptr;
    if (!registeredInvens || registeredInvens->IsEmpty()) {
        // Nothing shows the records now: they are built afresh at the next opening rather than shown stale.
        CellInventory::ForgetRecords();
        return;
    }
    bool first = true, layout = false;
    for (const Ref<CellInventory>& inven : List<Ref<CellInventory>>(*registeredInvens)) {
        if (!inven) continue;
        if (first) {
            // The records are shared, so the first inventory does the hard refresh and its answer
            // tells the others whether to lay out again. With three open, the first is refreshed
            // hard and the other two softly.
            layout = inven->HardRefresh(codes);
            first = false;
        } else {
            inven->SoftRefresh(codes, layout);
        }
    }
}

}
