#include <gtest/gtest.h>

#include "features/cells/screens/popups/cell_inventory_pop.h"
#include "tests/features/cells/cell_fixture.h"
#include "tests/support/app_test.h"

namespace Program::Presents::Helper {
namespace {

using PopupController::CellInventoryPop;

/// The deck picker on a blank page over the fixture's cells, 11 and 12 owned, never shown (the cells have no pictures
/// on this stand-in). It is opened without a deck presenter: the deck's side, the back key and the hide have their
/// journey.
class CellInventoryPopTest : public AppTest {
protected:
    CellInventoryPopTest() {
        Start();
        OpenCellRows();
        Held(11, 1, 1);
        Held(12, 2, 0);
        CellInventoryManager::OnInitialize();
    }
    ~CellInventoryPopTest() override {
        CellInventoryPop::Close(true);
        CellInventoryManager::OnFinalize({});
        CloseCellRows();
    }

    static void OpenPicker() {
        CellInventoryPop::Open(nullptr);
        CellInventoryPop::Init();
    }
    static Ref<CellInventory> Inventory() {
        return CellInventoryPop::Current() ? CellInventoryPop::Current()->Inventory() : nullptr;
    }

    std::shared_ptr<bool> unfit = std::make_shared<bool>(false);
    CellInventory::Check everyCellUnfit{[flag = unfit](int64_t) { return *flag; }};
};

TEST_F(CellInventoryPopTest, NothingHappensBeforeTheOpenAndAPredicateGivenThenIsLost) {
    *unfit = true;
    CellInventoryPop::Init();
    CellInventoryPop::SetDirtyUnfit();
    CellInventoryPop::RegistCheckUnfit(everyCellUnfit);
    EXPECT_FALSE(CellInventoryPop::Current());
    EXPECT_FALSE(CellInventoryPop::Show());

    OpenPicker();
    ASSERT_TRUE(Inventory() && Inventory()->IsOpend());
    EXPECT_EQ(Inventory()->FoundedShown().Count(), 2);
    EXPECT_FALSE(Inventory()->GetData(11)->IsUnfit);
    EXPECT_FALSE(CellInventoryPop::Current()->IsDirty());
}

TEST_F(CellInventoryPopTest, StaleUnfitMarksWaitForTheShowAndAPredicateTakenAwayMarksNothing) {
    CellInventoryPop::Open(nullptr);
    CellInventoryPop::RegistCheckUnfit(everyCellUnfit);
    CellInventoryPop::Init();
    EXPECT_FALSE(Inventory()->GetData(11)->IsUnfit);
    *unfit = true;
    CellInventoryPop::SetDirtyUnfit();
    // While hidden the marks wait for the show.
    EXPECT_TRUE(CellInventoryPop::Current()->IsDirty());
    EXPECT_FALSE(Inventory()->GetData(11)->IsUnfit);
    // Closed and opened again, the picker asks its predicates afresh, and one taken away is gone.
    CellInventoryPop::UnregistCheckUnfit(everyCellUnfit);
    CellInventoryPop::Close(true);
    OpenPicker();
    EXPECT_FALSE(CellInventoryPop::Current()->IsDirty());
    EXPECT_FALSE(Inventory()->GetData(11)->IsUnfit);
}

TEST_F(CellInventoryPopTest, OnlyAPerfectCloseDropsTheRecordsThatTheNextOpeningReads) {
    struct Case {
        bool perfectly;
        int ownedAfter;
    };
    // A holding that changed without a refresh: kept records still show it as before, fresh ones as it is.
    for (const Case c : {Case{false, 2}, Case{true, 3}}) {
        SCOPED_TRACE(c.perfectly);
        Held(13, 0, 0);
        OpenPicker();
        Held(13, 1, 1);
        CellInventoryPop::Close(c.perfectly);
        EXPECT_FALSE(CellInventoryPop::Current());
        EXPECT_EQ(CellInventoryManager::Count(), 0);
        OpenPicker();
        EXPECT_EQ(Inventory()->FoundedShown().Count(), c.ownedAfter);
        CellInventoryPop::Close(true);
    }
}

}
}
