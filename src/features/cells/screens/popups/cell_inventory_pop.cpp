/*
 * Runs the deck picker popup: an instance that holds an inventory from CreatePop to DestroyPop,
 * and a static holder that passes calls on to the current instance. Init binds the inventory to
 * the popup's view and, if a deck presenter was given, adds the popup's deck panel to it. Open has
 * to come before Init and before checks are registered, since those do nothing while no popup is
 * open.
 */
#include "features/cells/screens/popups/cell_inventory_pop.h"

#include "core/app/app_impl.h"
#include "features/cells/screens/views/cell_inventory_view.h"

namespace Program::View::Pop::Content {

REGISTER_COMPONENT(CellInventoryPopView, inventoryView);

void CellInventoryPopView::OnDestroy() {
    inventoryView = nullptr;
    Base::OnDestroy();
}

}

namespace Program::Presents::PopupController {

using Helper::CellInventory;
using Model::Service::Implement::AppImpl;

bool CellInventoryPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    inven = MakeRef<CellInventory>();
    return true;
}

// The inventory is closed with the flag that the holder's Close stored, before its reference is
// dropped and the base tears the popup down.
void CellInventoryPopInstance::DestroyPop() {
    if (inven) inven->Close(perfectly);
    inven = nullptr;
    equip = nullptr;
    GenericBasePop::DestroyPop();
}

bool CellInventoryPopInstance::Show() {
    // However often the marks were dirtied since the last show, the inventory refreshes once;
    // without an inventory the flag stays set.
    if (isDirty && inven) {
        isDirty = false;
        inven->RefreshUnfit();
    }
    return GenericBasePop::Show();
}

void CellInventoryPopInstance::Hide() {
    GenericBasePop::Hide();
    // The next show starts on the grids, whatever was focused or being carried when the popup went.
    const Handle<View::Pop::Content::CellInventoryPopView>& view = CastedView();
    if (view && view->InventoryView() && inven && inven->IsOpend()) inven->SetStateInit(false);
}

void CellInventoryPopInstance::Back() {
    if (!AppImpl::EnableInput()) return;
    if (inven && (inven->IsState(CellInventory::State::Select_1) || inven->IsState(CellInventory::State::Select_2))) {
        return inven->SetStateInit(true);
    }
    GenericBasePop::Back();
}

void CellInventoryPop::Open(const Ref<Helper::CellEquip>& equip) {
    if (!IsOpened()) StaticPop::Open(false, false);
    if (Current()) Current()->equip = equip;
}

void CellInventoryPop::Init() {
    if (!IsOpened()) return;
    const Ref<Instance> pop = Current();
    const Handle<View::Pop::Content::CellInventoryPopView>& view = pop->CastedView();
    // Without a view or an inventory nothing is bound, and the deck presenter is left untouched as
    // well.
    if (!view || !view->InventoryView() || !pop->inven) return;
    pop->inven->Open(view->InventoryView());
    pop->inven->InitEquipEvents();
    if (!pop->equip) return;
    pop->equip->AddView(view->InventoryView()->EquippedInfoView());
    pop->equip->Initialize();
}

void CellInventoryPop::Close(bool perfectly) {
    // Stored before the base close, because DestroyPop reads it from the instance.
    if (Current()) Current()->perfectly = perfectly;
    StaticPop::Close();
}

void CellInventoryPop::SetDirtyUnfit() {
    if (!IsOpened()) return;
    if (Current()->equip) Current()->equip->RefreshUnfit();
    Current()->isDirty = true;
}

void CellInventoryPop::RegistCheckSelectable(const Check& check) {
    if (IsOpened() && Current()->inven) Current()->inven->RegistCheckSelectable(check);
}

void CellInventoryPop::UnregistCheckSelectable(const Check& check) {
    if (IsOpened() && Current()->inven) Current()->inven->UnregistCheckSelectable(check);
}

void CellInventoryPop::RegistCheckUnfit(const Check& check) {
    if (IsOpened() && Current()->inven) Current()->inven->RegistCheckUnfit(check);
}

void CellInventoryPop::UnregistCheckUnfit(const Check& check) {
    if (IsOpened() && Current()->inven) Current()->inven->UnregistCheckUnfit(check);
}

}
