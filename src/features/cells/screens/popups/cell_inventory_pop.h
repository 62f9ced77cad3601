#pragma once

#include "features/cells/screens/inventory/cell_equip.h"
#include "features/cells/screens/inventory/cell_inventory.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Program::View::Content::CellInventory {
class CellInventoryView;
}

namespace Program::View::Pop::Content {

/// The deck picker shows nothing of its own beyond the cell screen.
struct CellInventoryPopViewData : Presents::PopupController::BasePopViewData {};

/// The deck picker: the whole cell screen over a briefing, with a way back.
class CellInventoryPopView : public Presents::PopupController::GenericBasePopView<CellInventoryPopViewData> {
    COMPONENT(CellInventoryPopView, Presents::PopupController::GenericBasePopView<CellInventoryPopViewData>);

public:
    void OnDestroy() override;
    /// Empty once the view is gone.
    const Handle<View::Content::CellInventory::CellInventoryView>& InventoryView() const { return inventoryView; }

private:
    Handle<View::Content::CellInventory::CellInventoryView> inventoryView;
};

}

namespace Program::Presents::PopupController {

/// The presenter behind the deck picker: its own inventory on the popup's cell screen, and the page's deck presenter,
/// which drives the briefing's deck and the popup's deck panel alike, so that a change made here shows there at once.
class CellInventoryPopInstance
    : public GenericBasePop<View::Pop::Content::CellInventoryPopView, View::Pop::Content::CellInventoryPopViewData> {
public:
    bool Show() override;
    void Hide() override;
    /// Drops a cell being carried to a card first; only the next back key hides the popup.
    void Back() override;

    const Ref<Helper::CellInventory>& Inventory() const { return inven; }
    const Ref<Helper::CellEquip>& Equip() const { return equip; }
    bool IsDirty() const { return isDirty; }

protected:
    std::string TemplatePath() const override { return "cells/popup/cell_inventory_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    friend class CellInventoryPop;

    Ref<Helper::CellInventory> inven;
    Ref<Helper::CellEquip> equip;
    bool perfectly = false;
    bool isDirty = false;
};

/// The one deck picker of a page. The page opens it with its deck presenter when it enters the briefing, shows it
/// from the deck's cards (the holder's Show), and closes it when it closes.
class CellInventoryPop : public StaticPop<CellInventoryPopInstance> {
public:
    using Instance = CellInventoryPopInstance;
    using Check = Helper::CellInventory::Check;

    /// Makes the popup and its inventory when there is none; the deck presenter is taken in either case.
    static void Open(const Ref<Helper::CellEquip>& equip);
    /// Fills the inventory, lets it edit the deck, and adds the popup's deck panel to the deck presenter.
    static void Init();
    /// With `perfectly` the records that the inventories keep between openings go too.
    static void Close(bool perfectly);
    /// The deck's marks at once, the inventory's at the next show.
    static void SetDirtyUnfit();
    /// Checks registered while the popup is closed are lost.
    static void RegistCheckSelectable(const Check& check);
    static void UnregistCheckSelectable(const Check& check);
    static void RegistCheckUnfit(const Check& check);
    static void UnregistCheckUnfit(const Check& check);
};

}
