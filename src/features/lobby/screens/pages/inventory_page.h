#pragma once

#include "features/cells/screens/inventory/cell_equip.h"
#include "features/cells/screens/inventory/cell_inventory.h"
#include "features/lobby/screens/pages/lobby_tab.h"
#include "features/lobby/screens/views/inventory_page_element.h"

namespace Program::Presents::LobbyPage {

/// The cells and their decks: the inventory and the deck presenter on the tab's screen.
class InventoryPage : public ILobbyPage {
public:
    using CellInventoryState = Helper::CellInventory::State;

    void OnOpen(const Handle<View::Common::BasePageElement>& element) override;
    void OnClose() override;
    Task OnInitialize() override;
    void OnFinalize() override;
    void OnEnter() override;
    void OnExit() override;

    /// Whether the cell inventory is in that state; false without one.
    bool IsState(CellInventoryState state) const { return inven && inven->IsState(state); }
    /// Leaves any selection or focusing of the cell inventory.
    void SetStateInit(bool playAction) {
        if (inven) inven->SetStateInit(playAction);
    }
    const Handle<View::Content::Lobby::InventoryPageElement>& Page() const { return page; }
    const Ref<Helper::CellInventory>& Inventory() const { return inven; }

private:
    Handle<View::Content::Lobby::InventoryPageElement> page;
    Ref<Helper::CellInventory> inven;
    Ref<Helper::CellEquip> equip;
};

}
