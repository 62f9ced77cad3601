/*
 * Keeps the cards of the equipped cells in step with the deck in use, on one or more views at
 * once. Touches and inventory events come in, changes of deck or slot go to CellDeck as requests,
 * and an accepted one updates equippedViewDatas, then the views, then the listeners through
 * CellEquip events. equippedViewDatas runs index for index with the deck's slots, and the handlers
 * rely on that. The order of calls is Open, AddView for further views, Initialize, and Close at
 * the end.
 */
#include "features/cells/screens/inventory/cell_equip.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/cells/screens/inventory/cell_inventory.h"
#include "features/cells/screens/views/cell_inventory_view.h"
#include "net/except_handler.h"
#include "play/rules/skill.h"
#include "runtime/enum_names.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"

namespace Program::Presents::Helper {

using namespace Model::Service::Content;
using namespace View::Content::CellInventory;
using Core::ExceptHandler;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::CellInfoType;
using Core::GlobalEvents::InventoryType;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;
using View::SimpleIndicatorView;
namespace Events = Core::GlobalEvents;

namespace {

void Send(Events::CellEquip type, const Core::EventValues& values = {}) {
    GlobalEventManager::Notify(Category::CellEquip, type, values);
}

}

// Both optionals start filled, so bindings and checks are taken even before Open, which leaves
// them alone.
CellEquip::CellEquip() : cardEvents(std::map<int32_t, Delegate<void(int32_t)>>()), checkUnfitFuncs(List<Check>()) {}

// A second Open before Close is ignored together with its view. Touches are not bound here but in
// Initialize.
void CellEquip::Open(const Handle<CellEquippedInfoView>& view) {
    if (isOpen) return;
    equippedViews = {};
    equippedViewDatas = {};
    isOpen = true;
    AddView(view);
}

// The position in equippedViews is the view index that BindCardEvent expects. A view added after
// Initialize gets card updates, but its touches are not bound.
void CellEquip::AddView(const Handle<CellEquippedInfoView>& view) {
    if (isOpen) equippedViews.Add(view);
}

void CellEquip::BindCardEvent(int viewIndex, Delegate<void(int32_t)> action) {
    if (cardEvents) (*cardEvents)[viewIndex] = std::move(action);
}

void CellEquip::UnbindCardEvent(int viewIndex) {
    if (cardEvents) cardEvents->erase(viewIndex);
}

void CellEquip::ClearCardEvent() {
    if (cardEvents) cardEvents->clear();
}

// Makes the list again if Close took it away. Cells already shown are not checked anew until
// RefreshUnfit or a refresh of their slot.
void CellEquip::RegistCheckUnfit(const Check& check) {
    if (!checkUnfitFuncs) checkUnfitFuncs = List<Check>();
    checkUnfitFuncs->Add(check);
}

void CellEquip::UnregistCheckUnfit(const Check& check) {
    if (checkUnfitFuncs) checkUnfitFuncs->Remove(check);
}

bool CellEquip::IsUnfit(int64_t code) const {
    if (!checkUnfitFuncs) return false;
    for (const Check& check : *checkUnfitFuncs) {
        if (check && check(code)) return true;
    }
    return false;
}

// Gives null when the cell data is not opened or has no item for the code, so callers must test
// the result.
Ref<CellViewData> CellEquip::CreateViewData(int64_t code) const {
    const Ref<CellItem> item = CellItem::IsOpened() ? CellItem::GetData(code) : nullptr;
    if (!item) return nullptr;
    auto placement = MakeRef<ViewData>(CellInventory::CreateShareViewData(*item, false, true));
    placement->IsUnfit = IsUnfit(code);
    return placement;
}

// Leaves out empty handles, so positions here can differ from equippedViews and must not serve as
// a view index.
List<Handle<CellEquippedInfoView>> CellEquip::LiveViews() const {
    List<Handle<CellEquippedInfoView>> live;
    for (const auto& view : equippedViews) {
        if (view) live.Add(view);
    }
    return live;
}

void CellEquip::SetCardView(int slot, const Ref<ViewData>& placement) {
    if (!placement) return;
    for (const auto& view : LiveViews()) view->SetCardView(slot, *placement);
}

void CellEquip::Initialize() {
    if (!isOpen || init) return;
    const Ref<CellDeck> deck = CellDeck::IsOpened() ? CellDeck::EquippedDeck() : nullptr;
    if (!deck) {
        ExceptHandler::SystemExcept(AnalystClientErrorCode::CellInventory_InitDecks_EquippedDeck_Null);
    } else {
        // With no previous deck, every filled slot sends HideSticker, and ChangeDeckData follows;
        // whoever needs these has to listen before Initialize is called.
        SetEquippedCellsData(deck, nullptr);
        for (const auto& view : LiveViews()) view->SetState(static_cast<int32_t>(deck->Sequnce()));
        // Walks equippedViews itself rather than LiveViews, because the captured index must match
        // the one given to BindCardEvent.
        for (int index = 0; index < equippedViews.Count(); ++index) {
            const Handle<CellEquippedInfoView> view = equippedViews[index];
            if (!view) continue;
            view->BindEvent(CellEquippedInfoView::Event::Touch_Cancel, {this, &CellEquip::OnTouchCancel});
            view->BindEvent(CellEquippedInfoView::Event::Touch_Card,
                            {this, [this, index](int32_t slot) { OnTouchCard(index, slot); }});
            view->BindEvent(CellEquippedInfoView::Event::Touch_Deck,
                            {this, [this, index](int32_t seq) { OnTouchDeck(index, seq); }});
        }
    }
    // Registered even when no deck was found, so a later Refresh can still fill the cards.
    GlobalEventManager::Regist(Category::Inventory, InventoryType::Equip, {this, &CellEquip::OnInventoryEquip});
    GlobalEventManager::Regist(Category::Inventory, InventoryType::Swap, {this, &CellEquip::OnInventorySwap});
    GlobalEventManager::Regist(Category::Inventory, InventoryType::Refresh, {this, &CellEquip::OnInventoryRefresh});
    GlobalEventManager::Regist(Category::CellInfo, CellInfoType::Upgrade, {this, &CellEquip::OnCellInfoUpgrade});
    GlobalEventManager::Regist(Category::Inventory, InventoryType::Select, {this, &CellEquip::OnInventorySelect});
    GlobalEventManager::Regist(Category::Inventory, InventoryType::SelectCancel,
                               {this, &CellEquip::OnInventorySelectCancel});
    init = true;
}

void CellEquip::OnTouchCancel() { Send(Events::CellEquip::EquipEnd); }

void CellEquip::OnTouchDeck(int viewIndex, int32_t seq) {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // Taken before the request for two later uses: the difference between the decks on success,
    // and the tab to go back to on refusal.
    const Ref<CellDeck> previous = CellDeck::EquippedDeck();
    const int32_t previousSeq = previous ? static_cast<int32_t>(previous->Sequnce()) : -1;
    if (seq == previousSeq) return;
    SimpleIndicatorView::Show(1.5f);
    CellDeck::Use(static_cast<CellDeck::SeqType>(seq), {this, [this, viewIndex, seq, previous, previousSeq](CellDeck::HttpResult result) {
                      SimpleIndicatorView::Hide(false);
                      // Looked up again by index, since the views may have gone while the request
                      // was under way.
                      const Handle<CellEquippedInfoView> touched = equippedViews.GetOrDefault(viewIndex);
                      if (result == CellDeck::HttpResult::OK) {
                          if (touched) touched->SetState(seq);
                          SetEquippedCellsData(CellDeck::EquippedDeck(), previous);
                          for (const auto& view : LiveViews()) view->SetState(seq);
                          Send(Events::CellEquip::TouchDeck);
                          return;
                      }
                      if (result == CellDeck::HttpResult::MAX_CELL_DECK_REACHED) {
                          View::Toast::Show(Locale::Get(40008903, ""), nullptr, 1.0f, true);
                      }
                      // A refused change leaves the deck in use, so the tabs must show it again.
                      for (const auto& view : LiveViews()) view->SetState(previousSeq);
                  }});
}

// An action bound for this view takes the touch for itself; without one, or with an empty one,
// TouchCard goes to the listeners instead.
void CellEquip::OnTouchCard(int viewIndex, int32_t slot) {
    if (cardEvents) {
        const auto found = cardEvents->find(viewIndex);
        if (found != cardEvents->end() && found->second) return found->second(slot);
    }
    Send(Events::CellEquip::TouchCard, {Any(slot)});
}

// Expects the slot, counted from 0, as int32 and the cell code as int64; other values are ignored.
// Slot types count from 1, so slot 2 is sent as type 3.
void CellEquip::OnInventoryEquip(const Core::EventValues& values) {
    if (values.Count() < 2 || !values[0].Is<int32_t>() || !values[1].Is<int64_t>()) return;
    const int32_t slot = values[0].As<int32_t>();
    const int64_t code = values[1].As<int64_t>();
    const Ref<CellDeck> deck = CellDeck::EquippedDeck();
    if (!deck) return;
    SimpleIndicatorView::Show(1.5f);
    CellDeck::Equip(deck->Sequnce(), static_cast<CellDeck::SlotType>(slot + 1), code,
                    {this, [this, slot, code](CellDeck::HttpResult result) {
                         SimpleIndicatorView::Hide(false);
                         // A refusal leaves cards and data as they are and sends no event. Two of
                         // the results also get a toast, and each one is logged.
                         if (result != CellDeck::HttpResult::OK) {
                             if (result == CellDeck::HttpResult::CANT_EQUIP_SAME_SKILL_GROUP) {
                                 View::Toast::Show(View::UILocale::Data(Model::Domain::TextId(40008901)), nullptr, 1.0f, true);
                             } else if (result == CellDeck::HttpResult::CAN_NOT_EQUIP_INGREDIENT_TYPE) {
                                 View::Toast::Show(View::UILocale::Data(Model::Domain::TextId(40008902)), nullptr, 1.0f, true);
                             }
                             ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellInventory_Equip_Invalid_Result,
                                                               static_cast<int32_t>(result));
                             return;
                         }
                         // Read before the new data overwrites it, because SeekSticker needs the
                         // old code. A slot without view data gives -1, which is sent as well.
                         const Ref<ViewData> old = equippedViewDatas.GetOrDefault(slot);
                         const int64_t oldCode = old ? old->CellCode() : -1;
                         const Ref<ViewData> placement = CreateViewData(code);
                         SetCardView(slot, placement);
                         if (equippedViewDatas.HasIndex(slot)) equippedViewDatas[slot] = placement;
                         // HideSticker carries the code just equipped and SeekSticker the one it
                         // replaced. Both go out before EquipEnd and Equip, when the card already
                         // shows the new cell.
                         Send(Events::CellEquip::HideSticker, {Any(code)});
                         Send(Events::CellEquip::SeekSticker, {Any(oldCode)});
                         Send(Events::CellEquip::EquipEnd);
                         Send(Events::CellEquip::Equip);
                     }});
}

// target counts from 0, but selected from 1, so that 0 can mean not found. With target 1 and the
// cell at index 3, selected becomes 4, the request swaps types 2 and 4, and SwapFunction gets 1
// and 3.
void CellEquip::OnInventorySwap(const Core::EventValues& values) {
    if (values.Count() < 2 || !values[0].Is<int32_t>() || !values[1].Is<int64_t>()) return;
    const int32_t target = values[0].As<int32_t>();
    const int64_t code = values[1].As<int64_t>();
    const Ref<CellDeck> deck = CellDeck::EquippedDeck();
    int selected = 0;
    if (deck) {
        for (int index = 0; index < deck->SlotCount(); ++index) {
            const Ref<CellItem> item = deck->GetSlot(index);
            if (!item) {
                ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellInventory_Swap_Null_Slot, index);
                continue;
            }
            if (item->Code() == code) selected = index + 1;
        }
    }
    // A cell outside the deck, a missing deck or the cell's own slot as target needs no request,
    // yet SwapEnd still goes out for those who wait for it.
    if (selected == 0 || selected == target + 1) return Send(Events::CellEquip::SwapEnd);
    SimpleIndicatorView::Show(1.5f);
    CellDeck::Swap(deck->Sequnce(), static_cast<CellDeck::SlotType>(target + 1), static_cast<CellDeck::SlotType>(selected),
                   {this, [this, target, selected](CellDeck::HttpResult result) {
                        SimpleIndicatorView::Hide(false);
                        if (result == CellDeck::HttpResult::OK) return SwapFunction(target, selected - 1);
                        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellInventory_Swap_Invalid_Result,
                                                          static_cast<int32_t>(result));
                        Send(Events::CellEquip::SwapEnd);
                    }});
}

// Runs once the swap is accepted. It exchanges the existing view data instead of building new, so
// both indexes, counted from 0, are first tested against the deck and against equippedViewDatas.
void CellEquip::SwapFunction(int target, int selected) {
    const Ref<CellDeck> deck = CellDeck::EquippedDeck();
    if (!deck) return ExceptHandler::SystemExcept(AnalystClientErrorCode::CellInventory_SwapFunction_Null_EquippedDeck);
    const int count = deck->SlotCount();
    if (target < 0 || selected < 0 || target >= count || selected >= count || !equippedViewDatas.HasIndex(target) ||
        !equippedViewDatas.HasIndex(selected)) {
        return ExceptHandler::SystemExcept(AnalystClientErrorCode::CellInventory_SwapFunction_Invalid_Index);
    }
    std::swap(equippedViewDatas[target], equippedViewDatas[selected]);
    if (!equippedViewDatas[target] || !equippedViewDatas[selected]) {
        return ExceptHandler::SystemExcept(AnalystClientErrorCode::CellInventory_SwapFunction_Null_ViewData);
    }
    for (const auto& view : equippedViews) {
        if (!view) return ExceptHandler::SystemExcept(AnalystClientErrorCode::CellInventory_SwapFunction_Null_EquippedView);
        view->SetCardView(selected, *equippedViewDatas[selected]);
        view->SetCardView(target, *equippedViewDatas[target]);
    }
    Send(Events::CellEquip::SwapEnd);
}

void CellEquip::RefreshSlot(int slot) {
    const Ref<ViewData> placement = equippedViewDatas.GetOrDefault(slot);
    if (!placement) return;
    CellInventory::RefreshViewData(*placement, IsUnfit(placement->CellCode()));
    SetCardView(slot, placement);
}

void CellEquip::OnInventoryRefresh(const Core::EventValues& values) {
    // Without a list of codes the whole deck is read again, which also sends the sticker events
    // and ChangeDeckData. With a list, just the slots holding those codes are redrawn, and codes
    // that are not equipped are passed over.
    if (values.IsEmpty() || !values[0].Is<List<int64_t>>()) {
        if (const Ref<CellDeck> deck = CellDeck::EquippedDeck()) SetEquippedCellsData(deck, nullptr);
        return;
    }
    std::map<int64_t, int> slots;
    for (int index = 0; index < equippedViewDatas.Count(); ++index) {
        if (equippedViewDatas[index]) slots.emplace(equippedViewDatas[index]->CellCode(), index);
    }
    for (const int64_t code : values[0].As<List<int64_t>>()) {
        if (const auto found = slots.find(code); found != slots.end()) RefreshSlot(found->second);
    }
}

void CellEquip::OnCellInfoUpgrade(const Core::EventValues& values) {
    if (values.IsEmpty() || !values[0].Is<int64_t>()) {
        if (const Ref<CellDeck> deck = CellDeck::EquippedDeck()) SetEquippedCellsData(deck, nullptr);
        return;
    }
    const int64_t code = values[0].As<int64_t>();
    for (int index = 0; index < equippedViewDatas.Count(); ++index) {
        if (equippedViewDatas[index] && equippedViewDatas[index]->CellCode() == code) return RefreshSlot(index);
    }
}

void CellEquip::OnInventorySelect(const Core::EventValues& values) {
    if (values.IsEmpty() || !values[0].Is<int64_t>()) return;
    const Ref<CellItem> chosen = CellItem::GetData(values[0].As<int64_t>());
    const Ref<CellDeck> deck = CellDeck::EquippedDeck();
    if (!chosen || !deck) return;
    // An item without a cell or skill gets group 0, so two such items count as the same group.
    const auto groupOf = [](const CellItem& item) {
        const Ref<Cell> cell = item.Cell();
        return cell && cell->Skill() ? cell->Skill()->Group() : 0;
    };
    List<int> sameGroup;
    for (int index = 0; index < deck->SlotCount(); ++index) {
        const Ref<CellItem> item = deck->GetSlot(index);
        if (item && groupOf(*item) == groupOf(*chosen)) sameGroup.Add(index);
    }
    for (const auto& view : LiveViews()) {
        if (view->GetNode()->IsActiveInHierarchy()) view->PlaySelecting(sameGroup);
    }
}

// Stops hidden views as well, though the start skips them: a view may have been hidden since.
void CellEquip::OnInventorySelectCancel(const Core::EventValues&) {
    for (const auto& view : LiveViews()) view->StopSelecting();
}

// To be called when the answer of a check may have changed. Slots whose flag stays the same are
// left alone, and the others get SetUnfit rather than a whole new card.
void CellEquip::RefreshUnfit() {
    for (int index = 0; index < equippedViewDatas.Count(); ++index) {
        const Ref<ViewData>& placement = equippedViewDatas[index];
        if (!placement) continue;
        const bool unfit = IsUnfit(placement->CellCode());
        if (unfit == placement->IsUnfit) continue;
        placement->IsUnfit = unfit;
        for (const auto& view : LiveViews()) view->SetUnfit(index, *placement);
    }
}

// Reads the stored flags and runs no check, so it is as fresh as the last RefreshUnfit,
// RefreshSlot or rebuild.
bool CellEquip::HasUnfitCell() const {
    for (const Ref<ViewData>& placement : equippedViewDatas) {
        if (placement && placement->IsUnfit) return true;
    }
    return false;
}

// Rebuilds the view data from deck and reports the difference from previous. Codes are matched
// whatever their slot: going from 11, 12, 13 to 12, 14, 13 leaves 11 removed and 14 added, so
// HideSticker 14 and SeekSticker 11 are sent, and nothing for 12, which just moved.
void CellEquip::SetEquippedCellsData(const Ref<CellDeck>& deck, const Ref<CellDeck>& previous) {
    List<int64_t> removed, added;
    if (previous) {
        for (const Ref<CellItem>& item : previous->Slots()) removed.Add(item ? item->Code() : -1);
    }
    List<Ref<ViewData>> placements;
    for (int index = 0; index < deck->SlotCount(); ++index) {
        const Ref<CellItem> item = deck->GetSlot(index);
        const int64_t code = item ? item->Code() : -1;
        // One entry goes for each match, so repeated values, such as -1 for several empty slots,
        // are counted correctly.
        if (const int at = removed.IndexOf(code); at >= 0) {
            removed.RemoveAt(at);
        } else {
            added.Add(code);
        }
        placements.Add(CreateViewData(code));
    }
    equippedViewDatas = placements;
    for (int index = 0; index < equippedViewDatas.Count(); ++index) SetCardView(index, equippedViewDatas[index]);
    // A match takes one from removed and keeps one out of added, so the lengths differ just when
    // the decks have different numbers of slots. The cards are already replaced by then, but no
    // event is sent.
    if (previous && removed.Count() != added.Count()) {
        return ExceptHandler::SystemExcept(AnalystClientErrorCode::CellInventory_SetEquippedCellsData_DataCount_Invalid);
    }
    for (int index = 0; index < deck->SlotCount(); ++index) {
        // The lists pair up by position, not by slot, with -1 past the end. After the matching no
        // code is in both, so equal values mean -1 on both sides.
        const int64_t r = removed.GetOrDefault(index, -1), a = added.GetOrDefault(index, -1);
        if (r == a) continue;
        if (a != -1) Send(Events::CellEquip::HideSticker, {Any(a)});
        if (r != -1) Send(Events::CellEquip::SeekSticker, {Any(r)});
    }
    Send(Events::CellEquip::ChangeDeckData);
}

void CellEquip::Close() {
    equippedViews.Clear();
    equippedViewDatas.Clear();
    cardEvents.reset();
    checkUnfitFuncs.reset();
    isOpen = false;
    // Clears the flag but keeps its old value, so the handlers are taken off only if Initialize
    // put them on, and a second Close does not try again.
    const bool wasInit = std::exchange(init, false);
    if (!wasInit || !GlobalEventManager::IsOpened()) return;
    // These pairs mirror those in Initialize. A handler added there has to be added here too, or
    // it would stay registered after Close.
    GlobalEventManager::Unregist(Category::Inventory, InventoryType::Equip, {this, &CellEquip::OnInventoryEquip});
    GlobalEventManager::Unregist(Category::Inventory, InventoryType::Swap, {this, &CellEquip::OnInventorySwap});
    GlobalEventManager::Unregist(Category::Inventory, InventoryType::Refresh, {this, &CellEquip::OnInventoryRefresh});
    GlobalEventManager::Unregist(Category::CellInfo, CellInfoType::Upgrade, {this, &CellEquip::OnCellInfoUpgrade});
    GlobalEventManager::Unregist(Category::Inventory, InventoryType::Select, {this, &CellEquip::OnInventorySelect});
    GlobalEventManager::Unregist(Category::Inventory, InventoryType::SelectCancel,
                                 {this, &CellEquip::OnInventorySelectCancel});
}

}
