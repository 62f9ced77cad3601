#include <gtest/gtest.h>

#include "features/cells/screens/inventory/cell_inventory.h"
#include "tests/features/cells/cell_fixture.h"

namespace Program::Presents::Helper {
namespace {

using CellViewDataTest = CellFixture;

TEST_F(CellViewDataTest, TheStatusLineTellsCopiesOrWhereTheCellIsFound) {
    Held(11, 1, 1);
    ASSERT_TRUE(Held(12, 3, 4)->IsMaxLevel());
    struct Case {
        int64_t code;
        bool isOnlyInfo;
        std::string line;
    };
    for (const Case& c : {
             Case{11, false, "40003001:1,1"},  // owned: copies held and needed
             Case{11, true, "40003001:1,1"},   // the shop's own view changes nothing for an owned cell
             Case{12, false, "40003002"},      // owned at the highest level
             Case{13, true, "120005005"},      // not owned, in the shop's daily offer
             Case{13, false, "40011002:4"},    // not owned, its chapter still ahead
             Case{14, false, "40011002:2"},    // a row without an unlock text reads 0, which names none
             Case{15, false, "40011003"},      // not owned, of no chapter: found in the shop
         }) {
        const Ref<CellInventory::ShareData> share =
            CellInventory::CreateShareViewData(*CellItem::GetData(c.code), c.isOnlyInfo, true);
        EXPECT_EQ(Line(share->HasData), c.line) << c.code << (c.isOnlyInfo ? " only info" : "");
    }
    // A cell not owned yet (level 1, no copy) shows its definition's own text, even with its chapter reached.
    Held(11, 1, 0);
    EXPECT_EQ(Line(CellInventory::CreateShareViewData(*CellItem::GetData(11), false, true)->HasData), "41900001");
    // Without the status asked for, the line stays empty.
    EXPECT_EQ(CellInventory::CreateShareViewData(*CellItem::GetData(11), false, false)->HasData.text.Code(), 0);
}

TEST_F(CellViewDataTest, ARefreshRewritesTheSharedRecordForEveryPlacement) {
    Held(11, 1, 1);
    const Ref<CellInventory::ViewData> first = CellInventory::CreateViewData(*CellItem::GetData(11), false, true);
    const auto second = MakeRef<CellInventory::ViewData>(first->ShareData());
    EXPECT_EQ(first->Share().NeedUpgradeCost, 100);
    Held(11, 3, 2);
    CellInventory::RefreshViewData(*second, true);
    // Both placements show the new level; the unfit mark is the refreshed one's own.
    EXPECT_EQ(first->Share().Level, 3);
    EXPECT_EQ(first->Share().Hp, 15);
    EXPECT_TRUE(second->IsUnfit);
    EXPECT_FALSE(first->IsUnfit);
    // At the highest level the copies and the cost needed are no longer there.
    EXPECT_TRUE(first->Share().IsMaxLevel);
    EXPECT_EQ(first->Share().NeedUpgradeCount, -1);
    EXPECT_EQ(first->Share().NeedUpgradeCost, -1);
    EXPECT_EQ(Line(first->Share().HasData), "40003002");
}

}
}
