/*
 * Runs the inventory tab by opening the cell inventory and, a frame later, the deck presenter on
 * the same page element, and closes both in OnFinalize while the page is still held.
 */
#include "features/lobby/screens/pages/inventory_page.h"

#include "engine/ui/controls/scroll_view.h"
#include "features/cells/screens/views/cell_inventory_view.h"

namespace Program::Presents::LobbyPage {

void InventoryPage::OnOpen(const Handle<View::Common::BasePageElement>& element) {
    page = element.As<View::Content::Lobby::InventoryPageElement>();
    inven = MakeRef<Helper::CellInventory>();
    equip = MakeRef<Helper::CellEquip>();
}

void InventoryPage::OnClose() { page = nullptr; }

Task InventoryPage::OnInitialize() {
    if (!page) co_return;
    inven->Open(page->CellInventoryView());
    inven->InitEquipEvents();
    co_await NextFrame();
    // The tab may have been closed during the frame waited, so page is tested again before it is
    // used.
    if (!page) co_return;
    equip->Open(page->CellInventoryView()->EquippedInfoView());
    equip->Initialize();
}

void InventoryPage::OnEnter() {
    if (page) page->ScrollRect()->SetVertical(true);
}

void InventoryPage::OnExit() {
    if (page) page->ScrollRect()->SetVertical(false);
    if (inven && inven->IsOpend()) inven->SetStateInit(true);
}

void InventoryPage::OnFinalize() {
    if (inven) inven->Close(false);
    if (equip) equip->Close();
}

}
