#include <gtest/gtest.h>

#include "features/cells/screens/inventory/cell_inventory.h"
#include "features/cells/screens/views/cell_inventory_view.h"
#include "tests/features/cells/cell_fixture.h"

namespace Program::Presents::Helper {
namespace {

using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::InventoryType;
using View::Content::CellInventory::CellInventoryView;

/// The lobby tab's inventory screen over the fixture's cells: 11 and 12 owned, 13, 14 and 15 still to find.
class CellInventoryTest : public CellFixture {
protected:
    CellInventoryTest() {
        Held(11, 1, 1);
        Held(12, 2, 0);
        CellInventoryManager::OnInitialize();
        screen = Open();
    }
    ~CellInventoryTest() override {
        CellInventoryManager::OnFinalize({});
    }

    Handle<CellInventoryView> Open() {
        const Handle<CellInventoryView> view = Load<CellInventoryView>(R"(<Use template="cells/inventory_page"/>)");
        inventory = MakeRef<CellInventory>();
        inventory->Open(view);
        Step();
        return view;
    }

    static void RefreshHoldings(std::optional<List<int64_t>> codes) {
        GlobalEventManager::Notify(Category::Inventory, InventoryType::Refresh,
                                   codes ? Core::EventValues{Any(*codes)} : Core::EventValues{});
    }

    int Owned() const { return screen->InfoView()->FoundedLayout()->DataCount(); }
    int ToFind() const { return screen->InfoView()->FindingLayout()->DataCount(); }

    Handle<CellInventoryView> screen;
    Ref<CellInventory> inventory;
};

TEST_F(CellInventoryTest, ARefreshedCellJoinsTheOwnedGridOnlyOnceItIsOwned) {
    ASSERT_EQ(Owned(), 2);
    ASSERT_EQ(ToFind(), 3);
    // A refresh that names a cell still not owned leaves it among the cells to find, also once a later refresh
    // lays the grids out again.
    RefreshHoldings(List<int64_t>{13});
    Held(14, 1, 1);
    RefreshHoldings(List<int64_t>{14});
    Step();
    EXPECT_EQ(Owned(), 3);
    EXPECT_EQ(ToFind(), 2);
    Held(13, 1, 1);
    RefreshHoldings(List<int64_t>{13});
    Step();
    EXPECT_EQ(Owned(), 4);
    EXPECT_EQ(ToFind(), 1);
}

TEST_F(CellInventoryTest, HoldingsThatChangeWhileTheTabIsClosedAreShownAfresh) {
    inventory->Close(false);
    Held(14, 1, 2);
    RefreshHoldings(List<int64_t>{14});
    screen->GetNode()->Parent()->Destroy();
    Step();
    screen = Open();
    EXPECT_EQ(Owned(), 3);
    EXPECT_EQ(ToFind(), 2);
}

TEST_F(CellInventoryTest, AClosedTabKeepsItsRecordsWhenNothingChanged) {
    inventory->Close(false);
    // Changed without telling anyone: the next opening shows the kept records, as it reads no holding again.
    Held(14, 1, 2);
    screen->GetNode()->Parent()->Destroy();
    Step();
    screen = Open();
    EXPECT_EQ(Owned(), 2);
}

}
}
