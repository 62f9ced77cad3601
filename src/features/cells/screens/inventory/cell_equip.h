#pragma once

#include <map>

#include "core/events/global_event_manager.h"
#include "features/cells/model/cell_deck.h"
#include "features/cells/screens/views/cell_view_data.h"

namespace Program::View::Content::CellInventory {
class CellEquippedInfoView;
}

namespace Program::Presents::Helper {

/// Drives the panels of the equipped deck, which all show the same four cards: it changes the deck when a tab is
/// touched, equips a chosen cell into a slot or swaps two slots through the server, and tells the inventory which cells
/// entered or left the deck. A closed one is not opened again.
class CellEquip : public Object {
public:
    using ViewData = View::Content::CellInventory::CellViewData;
    using Check = Delegate<bool(int64_t)>;

    CellEquip();

    void Open(const Handle<View::Content::CellInventory::CellEquippedInfoView>& view);
    /// Panels added after Initialize are not bound.
    void AddView(const Handle<View::Content::CellInventory::CellEquippedInfoView>& view);
    void BindCardEvent(int viewIndex, Delegate<void(int32_t)> action);
    void UnbindCardEvent(int viewIndex);
    void ClearCardEvent();
    void RegistCheckUnfit(const Check& check);
    void UnregistCheckUnfit(const Check& check);
    void Initialize();
    void RefreshUnfit();
    bool HasUnfitCell() const;
    void Close();

    bool IsOpen() const { return isOpen; }
    /// The placements of the deck's slots, in slot order; none where a slot has no holding.
    const List<Ref<ViewData>>& Placements() const { return equippedViewDatas; }

    /// A placement for the cell, or none when it has no holding.
    Ref<ViewData> CreateViewData(int64_t code) const;

private:
    bool IsUnfit(int64_t code) const;
    void SetCardView(int slot, const Ref<ViewData>& placement);
    void OnTouchDeck(int viewIndex, int32_t seq);
    void OnTouchCard(int viewIndex, int32_t slot);
    void OnTouchCancel();
    void OnInventoryEquip(const Core::EventValues& values);
    void OnInventorySwap(const Core::EventValues& values);
    void OnInventoryRefresh(const Core::EventValues& values);
    void OnCellInfoUpgrade(const Core::EventValues& values);
    void OnInventorySelect(const Core::EventValues& values);
    void OnInventorySelectCancel(const Core::EventValues& values);
    void RefreshSlot(int slot);
    void SetEquippedCellsData(const Ref<Model::Service::Content::CellDeck>& deck,
                              const Ref<Model::Service::Content::CellDeck>& previous);
    void SwapFunction(int target, int selected);
    List<Handle<View::Content::CellInventory::CellEquippedInfoView>> LiveViews() const;

    List<Handle<View::Content::CellInventory::CellEquippedInfoView>> equippedViews;
    List<Ref<ViewData>> equippedViewDatas;
    bool isOpen = false;
    bool init = false;
    std::optional<std::map<int32_t, Delegate<void(int32_t)>>> cardEvents;
    std::optional<List<Check>> checkUnfitFuncs;
};

}
