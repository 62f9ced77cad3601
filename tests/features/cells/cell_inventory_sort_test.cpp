#include <gtest/gtest.h>

#include <algorithm>

#include "features/cells/screens/inventory/cell_inventory.h"

namespace Program::Presents::Helper {
namespace {

using Model::Domain::Type::CellGradeType;
using Model::Domain::Type::CellSpecialType;
using Model::Domain::Type::FamilyType;
using ShareData = CellInventory::ShareData;
using ViewData = CellInventory::ViewData;

struct Cell {
    int64_t code;
    CellGradeType grade = CellGradeType::Lv00;
    int32_t level = 1;
    int32_t count = 0;
    FamilyType family = FamilyType::Health;
    int32_t hp = 10, score = 10;
    bool owned = true, isNew = false, unfit = false, findable = false;
    int32_t chapter = 1;
    CellSpecialType special = CellSpecialType::Common;
};

Ref<ViewData> Placement(const Cell& cell) {
    const auto share = MakeRef<ShareData>();
    share->CellCode = cell.code;
    share->GradeType = cell.grade;
    share->SpecialType = cell.special;
    share->FamilyType = cell.family;
    share->Level = cell.level;
    share->Count = cell.count;
    share->Hp = cell.hp;
    share->Score = cell.score;
    share->IsOwned = cell.owned;
    share->IsNew = cell.isNew;
    share->IsFindable = cell.findable;
    share->UnlockChapter = cell.chapter;
    const auto placement = MakeRef<ViewData>(share);
    placement->IsUnfit = cell.unfit;
    return placement;
}

/// The codes in the order that the grid's sort gives them for that sort type.
List<int64_t> Sorted(CellInventory::SortType type, const List<Cell>& cells) {
    std::vector<CellInventory::Item> items;
    for (const Cell& cell : cells) items.push_back(Placement(cell));
    const CellInventory::Comparison comparison = CellInventory::ComparisonOf(static_cast<int32_t>(type));
    std::stable_sort(items.begin(), items.end(), [comparison](const auto& x, const auto& y) {
        return CellInventory::Less(comparison, x, y);
    });
    List<int64_t> codes;
    for (const auto& item : items) codes.Add(item.template As<ViewData>()->CellCode());
    return codes;
}

TEST(CellInventorySortTest, EachOrderFollowsItsKeys) {
    using enum CellInventory::SortType;
    // Codes tell what each cell stands for: 1xx owned, 2xx not owned.
    const List<Cell> owned{
        {.code = 105, .grade = CellGradeType::Lv01, .level = 3, .count = 1, .family = FamilyType::Lucky, .hp = 50, .score = 5},
        {.code = 104, .grade = CellGradeType::Lv03, .level = 1, .count = 0, .family = FamilyType::Score, .hp = 5, .score = 90},
        {.code = 103, .grade = CellGradeType::Lv01, .level = 3, .count = 4, .family = FamilyType::Normal, .hp = 20, .score = 20},
        {.code = 102, .grade = CellGradeType::Lv03, .level = 1, .count = 0, .family = FamilyType::Score, .hp = 5, .score = 90,
         .special = CellSpecialType::Bonus},
        {.code = 101, .grade = CellGradeType::Lv00, .level = 9, .count = 0, .family = FamilyType::Bonus, .hp = 30, .score = 30},
    };
    struct Case {
        CellInventory::SortType type;
        List<int64_t> order;
    };
    for (const Case& c : {
             // Grade, then common before bonus, level, count, family and code.
             Case{Grade, {104, 102, 103, 105, 101}},
             // Level first; the bonus mark counts for nothing, so the code decides between 102 and 104.
             Case{Level, {101, 103, 105, 102, 104}},
             // Family first, Normal (-1) before the rest and Bonus (99) last.
             Case{Family, {103, 102, 104, 105, 101}},
             Case{Hp, {105, 101, 103, 102, 104}},
             Case{Score, {102, 104, 101, 103, 105}},
         }) {
        EXPECT_EQ(Sorted(c.type, owned), c.order) << static_cast<int>(c.type);
    }
}

TEST(CellInventorySortTest, UnfitCellsGoLastAndNewOnesFirst) {
    const List<Cell> cells{
        {.code = 1, .grade = CellGradeType::Lv04, .unfit = true},
        {.code = 2, .grade = CellGradeType::Lv00},
        {.code = 3, .grade = CellGradeType::Lv00, .isNew = true},
        {.code = 4, .grade = CellGradeType::Lv02},
    };
    for (int type = 0; type <= 4; ++type) {
        const List<int64_t> order = Sorted(static_cast<CellInventory::SortType>(type), cells);
        EXPECT_EQ(order.First(), 3) << type;
        EXPECT_EQ(order.Last(), 1) << type;
    }
}

TEST(CellInventorySortTest, CellsToFindComeByWhetherTheyCanBeFoundThenByChapter) {
    const List<Cell> cells{
        {.code = 201, .owned = false, .chapter = 0},
        {.code = 202, .owned = false, .chapter = 3},
        {.code = 203, .owned = false, .chapter = 2},
        {.code = 204, .owned = false, .findable = true, .chapter = 5},
        {.code = 205, .grade = CellGradeType::Lv04, .owned = false, .chapter = 2},
    };
    // The one the player can find now, then the chapters in order (a higher grade first within one), the shop last.
    EXPECT_EQ(Sorted(CellInventory::SortType::Grade, cells), (List<int64_t>{204, 205, 203, 202, 201}));
}

TEST(CellInventorySortTest, TheOrderIsStrictWhateverTheCells) {
    // The comparisons rank an owned and an unowned cell equal and never call two cells equal; the sort's order must
    // still be strict: never both before the other, never before itself, and owned cells first.
    List<Ref<ViewData>> all;
    for (const Cell& cell : List<Cell>{{.code = 7}, {.code = 7}, {.code = 8, .owned = false},
                                       {.code = 8, .owned = false}, {.code = 9, .unfit = true}}) {
        all.Add(Placement(cell));
    }
    for (int type = 0; type <= 4; ++type) {
        const CellInventory::Comparison comparison = CellInventory::ComparisonOf(type);
        for (const Ref<ViewData>& x : all) {
            EXPECT_FALSE(CellInventory::Less(comparison, x, x));
            for (const Ref<ViewData>& y : all) {
                EXPECT_FALSE(CellInventory::Less(comparison, x, y) && CellInventory::Less(comparison, y, x));
                if (x->Share().IsOwned && !y->Share().IsOwned) EXPECT_TRUE(CellInventory::Less(comparison, x, y));
            }
        }
    }
    EXPECT_EQ(CellInventory::ComparisonOf(5), nullptr);
    EXPECT_EQ(CellInventory::ComparisonOf(-1), nullptr);
}

TEST(CellInventorySortTest, TheSortLabelFallsBackToGrade) {
    struct Case {
        int32_t type;
        Model::Domain::TextId label;
    };
    for (const Case& c : {Case{0, 40005001}, Case{2, 40005003}, Case{4, 40005005}, Case{-1, 40005001}, Case{5, 40005001}}) {
        EXPECT_EQ(CellInventory::GetFilterLocale(c.type).text.Code(), c.label) << c.type;
    }
}

}
}
