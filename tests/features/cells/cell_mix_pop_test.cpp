#include <gtest/gtest.h>

#include "features/cells/screens/fusion/cell_mix_pop.h"
#include "features/cells/screens/inventory/cell_inventory.h"
#include "tests/features/cells/cell_fixture.h"
#include "tests/support/app_test.h"

namespace Program::Presents::PopupController {
namespace {

using Helper::CellInventoryManager;

/// The mix on a blank page over the fixture's cells, of which the player holds none: their pictures are not there to
/// be shown.
class CellMixPopTest : public AppTest {
protected:
    CellMixPopTest() {
        Start();
        Helper::OpenCellRows();
        CellInventoryManager::OnInitialize();
    }
    ~CellMixPopTest() override {
        CellMixPop::Close();
        CellInventoryManager::OnFinalize({});
        Helper::CloseCellRows();
    }
};

// The popup holds its inventory, which holds the popup's check of the cells that may be chosen: that must not keep a
// closed popup alive, however far it had come.
TEST_F(CellMixPopTest, AClosedMixGoesWithItsInventoryWhereverItWasClosed) {
    struct Case {
        std::string when;
        std::function<void(Driver::Session&)> before;
    };
    const Case cases[] = {
        {"shown", [](Driver::Session& game) { game.Wait(1); }},
        {"still appearing", [](Driver::Session& game) { game.Step(); }},
        {"shown twice before it had appeared", [](Driver::Session& game) {
             game.Step();
             CellMixPop::Show();
             game.Wait(1);
         }},
        {"in the fade of its hide", [](Driver::Session& game) {
             game.Wait(1);
             CellMixPop::Hide();
             game.Step(3);
         }},
        {"hidden", [](Driver::Session& game) {
             game.Wait(1);
             CellMixPop::Hide();
             game.Wait(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        ASSERT_TRUE(CellMixPop::Show());
        const Handle<CellMixPopInstance> popup = CellMixPop::Current();
        const Handle<Helper::CellInventory> inventory = popup->Inventory();
        ASSERT_TRUE(inventory);
        c.before(game);
        CellMixPop::Close();
        StepSeconds(1);
        EXPECT_FALSE(popup);
        EXPECT_FALSE(inventory);
    }
    // The fixture has none of the mix's pictures, which the content reports once as damaged.
    EXPECT_LE(TakeLog("EXCEPT:DIALOG"), 1);
}

}
}
