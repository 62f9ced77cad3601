/*
 * Runs the cell services over tables built by hand in memory, from the upgrade, stat and skill
 * rows through holdings and decks to the rewards that a fusion or an event box gives. Row builders
 * fill the tables, the base fixture opens the services on them, and the reward fixture adds the
 * items on top. Held writes a holding's state directly, while AddItem also registers its id, which
 * lookups by id depend on. The services are reached through static calls, so each test opens them
 * afresh and closes them when it ends.
 */
#include <gtest/gtest.h>

#include "content/images/folder.h"
#include "core/data/model.h"
#include "tests/features/cells/sheet_rows.h"
#include "core/events/global_event_manager.h"
#include "features/cells/model/cell_deck.h"
#include "features/cells/model/cell_fusion.h"
#include "features/cells/model/cell_stat.h"
#include "features/cells/model/cell_upgrade.h"
#include "features/player/model/item.h"
#include "features/player/model/obtaining_item.h"
#include "play/rules/skill.h"

namespace Program::Model::Service::Content {
namespace {

using namespace Domain::Asset;
using namespace Domain::Type;
using Domain::Entity::CellEntity;
using Domain::Entity::DeckEntity;
using Domain::Entity::ItemTransactionEntity;
using Kind = ObtainingItem::ObtainItemType;
using Tag = ItemTransactionTagType;

// Writes the copies from level 1 upwards and leaves the later fields at the row's own defaults.
// Costs follow the position, not the copies: the third step costs 300 even where its copies are 0.
// At most 14 entries fit, as the pointer arrays hold one for each step.
Ref<CellUpgradeData> Upgrades(int64_t code, std::initializer_list<int32_t> materials) {
    const auto row = MakeRef<CellUpgradeData>();
    row->code = code;
    int32_t* material[] = {&row->materialLv1, &row->materialLv2, &row->materialLv3, &row->materialLv4,
                           &row->materialLv5, &row->materialLv6, &row->materialLv7, &row->materialLv8,
                           &row->materialLv9, &row->materialLv10, &row->materialLv11, &row->materialLv12,
                           &row->materialLv13, &row->materialLv14};
    int32_t* cost[] = {&row->costLv1,  &row->costLv2,  &row->costLv3,  &row->costLv4,  &row->costLv5,
                       &row->costLv6,  &row->costLv7,  &row->costLv8,  &row->costLv9,  &row->costLv10,
                       &row->costLv11, &row->costLv12, &row->costLv13, &row->costLv14};
    int level = 0;
    for (const int32_t copies : materials) {
        *material[level] = copies;
        *cost[level] = 100 * (level + 1);
        ++level;
    }
    return row;
}

// The line ends inside the timing and the effect matter: the check for SctNoteJudgeHpAfter passes
// only if reading strips them.
Ref<SkillData> SkillRow(int64_t code, FamilyType family, int32_t group) {
    const auto row = MakeRef<SkillData>();
    row->code = code;
    row->family = family;
    row->group = group;
    row->skillCheckTiming = "SctNote\nJudgeHpAfter";
    row->skillCondition = "ScAlwaysTrue";
    row->skillEffect = "StHp|Sa\nIncrease#10";
    return row;
}

// Each cell uses upgrade table 1 and stat table 1, so its highest level is 5; the skill code
// decides its family.
Ref<CellData> CellRow(int64_t code, CellGradeType grade, int64_t skill, CellSpecialType special = CellSpecialType::Common) {
    const auto row = MakeRef<CellData>();
    row->code = code;
    row->grade = grade;
    row->specialType = special;
    row->skill = skill;
    row->upgradeRule = 1;
    row->stat = 1;
    row->imageSmall = "c.svg";
    row->imageLarge = "c.svg";
    return row;
}

/// The cell services over a few hand-made rows: cells 11 to 14 of the four families and a bonus cell 15.
class CellTablesTest : public ::testing::Test {
protected:
    // Rows go in before the service that reads them opens, and cells, holdings and decks open
    // after the tables they refer to. The event manager has to be open before the refresh handler
    // is registered on it at the end.
    CellTablesTest() {
        Core::GlobalEventManager::Open();
        OpenRows<FolderData>({});
        Folder::Open();
        const auto stat = MakeRef<CellStatData>();
        stat->code = 1;
        stat->hpLv1 = 10;
        stat->hpLv15 = 150;
        stat->scoreLv1 = 5;
        OpenRows<CellStatData>({stat});
        // Table 2 has a 0 as its third step, with 5 copies after it, to show that reading stops at
        // the gap.
        OpenRows<CellUpgradeData>({Upgrades(1, {1, 2, 4, 4}), Upgrades(2, {1, 2, 0, 5})});
        OpenRows<SkillData>({SkillRow(1, FamilyType::Health, 1), SkillRow(2, FamilyType::Score, 2),
                             SkillRow(3, FamilyType::Convert, 3), SkillRow(4, FamilyType::Lucky, 4)});
        // Out of order.
        OpenRows<CellData>({CellRow(14, CellGradeType::Lv03, 4), CellRow(12, CellGradeType::Lv01, 2),
                            CellRow(13, CellGradeType::Lv02, 3), CellRow(11, CellGradeType::Lv00, 1),
                            CellRow(15, CellGradeType::Lv00, 1, CellSpecialType::Bonus)});
        CellStat::Open();
        CellUpgrade::Open();
        Skill::Open();
        Cell::Open();
        CellItem::Open();
        CellDeck::Open();
        Core::GlobalEventManager::Regist(Core::GlobalEvents::Category::Inventory,
                                         Core::GlobalEvents::InventoryType::Refresh,
                                         {refreshes, &Refreshes::OnRefresh});
    }
    // The cell services close in the reverse of their opening order, decks first, and the event
    // manager and the folder only after them.
    ~CellTablesTest() override {
        CellDeck::Close();
        CellItem::Close();
        Cell::Close();
        Skill::Close();
        CellUpgrade::Close();
        CellStat::Close();
        Core::GlobalEventManager::Close();
        Folder::Close();
        MVC::ModelDisposer::CloseAll();
    }

    // Keeps one list of cell codes for each refresh, so a test sees both how many were raised and
    // which cells each named.
    struct Refreshes : Object {
        void OnRefresh(const Core::EventValues& values) { lists.Add(values[0].As<List<int64_t>>()); }
        List<List<int64_t>> lists;
    };

    // Replaces the holding's whole entity, in the object that GetData gives out. The id is not
    // registered here: a test that looks it up calls AddItem with a quantity of 0 afterwards.
    static Ref<CellItem> Held(int64_t code, int32_t level, int32_t count, int64_t id = 0) {
        const Ref<CellItem> held = CellItem::GetData(code);
        CellEntity entity;
        entity.objectId = id;
        entity.cellId = code;
        entity.level = level;
        entity.count = count;
        held->SetCellItemEntity(entity);
        return held;
    }

    Ref<Refreshes> refreshes = MakeRef<Refreshes>();
};

TEST_F(CellTablesTest, UpgradeTablesEndAtTheFirstStepWithoutCopies) {
    // Steps of 1 and 2 copies come before the 0, so the table ends at level 3 and the sum is 3;
    // the 5 behind the gap counts for nothing. Level 0 is read as level 1, and the last level has
    // no step, hence -1.
    const Ref<CellUpgrade> gap = CellUpgrade::GetData(2);
    EXPECT_EQ(gap->MaxLv(), 3);
    EXPECT_EQ(gap->GetMaterial(0), gap->GetMaterial(1));
    EXPECT_EQ(gap->GetMaterial(2), 2);
    EXPECT_EQ(gap->GetMaterial(3), -1);
    EXPECT_EQ(gap->GetCost(2), 200);
    EXPECT_EQ(gap->SumMaterialFromLevel(0), 3);
    EXPECT_EQ(gap->SumMaterialFromLevel(gap->MaxLv()), 0);

    OpenRows<CellUpgradeData>({Upgrades(9, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})});
    CellUpgrade::Open();
    // Fourteen steps lead to fifteen levels, the longest table that a row can hold.
    EXPECT_EQ(CellUpgrade::GetData(9)->MaxLv(), 15);
    EXPECT_EQ(CellUpgrade::GetData(9)->SumMaterialFromLevel(1), 14);
}

TEST_F(CellTablesTest, StatsGiveMinusOneOutsideTheFifteenLevels) {
    const Ref<CellStat> stat = CellStat::GetData(1);
    EXPECT_EQ(stat->GetHp(1), 10);
    EXPECT_EQ(stat->GetHp(15), 150);
    for (const int level : {0, 16}) EXPECT_EQ(stat->GetHp(level), -1) << level;
    EXPECT_EQ(stat->GetScore(-1), -1);
}

TEST_F(CellTablesTest, CellsAreListedOnceInCodeOrderWithTheirTables) {
    List<int64_t> codes;
    for (const Ref<Cell>& cell : Cell::Datas()) codes.Add(cell->Code());
    EXPECT_EQ(codes, (List<int64_t>{11, 12, 13, 14, 15}));
    EXPECT_EQ(Cell::GetData(13)->GradeType(), CellGradeType::Lv02);
    EXPECT_EQ(Cell::GetDataAtIndex(5), nullptr);
    EXPECT_EQ(Cell::GetData(12)->Skill()->FamilyType(), FamilyType::Score);
    // The texts lose their line ends before they are read.
    EXPECT_EQ(Cell::GetData(11)->Skill()->CheckTiming(), SkillCheckTimingType::SctNoteJudgeHpAfter);
    EXPECT_EQ(Cell::GetData(11)->Skill()->GetSkillEffect().Effects().Count(), 1);
    EXPECT_EQ(Cell::GetData(11)->CdnSpriteSmall()->UniqueKey(), "s.11");
    EXPECT_EQ(Cell::GetData(11)->DownloadContent()->Objects().Count(), 2);
    EXPECT_EQ(Cell::GetGradeLocaleCode(CellGradeType::Lv04), 40001005);
    EXPECT_EQ(Cell::GetGradeLocaleCode(CellGradeType::Lock), -1);
    EXPECT_EQ(Skill::GetFamilyLocaleCode(FamilyType::Lucky), 40002004);
    EXPECT_EQ(Skill::GetFamilyLocaleCode(FamilyType::Rainbow), -1);
}

TEST_F(CellTablesTest, HoldingsTellOwnershipAndWhatTheNextLevelNeeds) {
    EXPECT_EQ(CellItem::DataCount(), 5);
    struct Case {
        int32_t level, count;
        bool owned, upgradable, maxMaterial;
    };
    // Table 1 needs 1, 2, 4 and 4 copies: 11 in all, up to level 5.
    const Case cases[] = {
        {1, 0, false, false, false}, {1, 1, true, true, false}, {2, 0, true, false, false},
        {3, 3, true, false, false},  {3, 4, true, true, false},  {3, 8, true, true, true},
        {5, 0, true, false, true},   {5, 20, true, false, true},
    };
    // At level 3 the next step takes 4 copies, so 3 are too few and 4 enough. Reaching level 5
    // takes 4 + 4, so 8 also set the maximum. Level 1 without copies is not owned, while level 2
    // without copies is.
    for (const Case& c : cases) {
        const Ref<CellItem> held = Held(11, c.level, c.count);
        EXPECT_EQ(held->IsOwned(), c.owned) << c.level << "/" << c.count;
        EXPECT_EQ(held->IsUpgradalbe(), c.upgradable) << c.level << "/" << c.count;
        EXPECT_EQ(held->IsMaxMaterial(), c.maxMaterial) << c.level << "/" << c.count;
    }
    const Ref<CellItem> held = Held(11, 1, 0);
    EXPECT_EQ(held->MaxLevel(), 5);
    EXPECT_EQ(held->GetHp(), 10);
    // GetMaterialNext looks one step beyond the current one: from level 1 it gives the 2 copies of
    // level 2, while GetCost gives the current step's 100.
    EXPECT_EQ(held->GetMaterialNext(), 2);
    EXPECT_EQ(held->GetCost(), 100);
}

TEST_F(CellTablesTest, RewardsFindTheirHoldingByIdThenByCode) {
    Held(12, 2, 3, 700);
    CellItem::AddItem(CellItem::GetData(12), 0); // registers 700
    ASSERT_TRUE(CellItem::HasDataAtId(700));
    // The id decides first: 700 belongs to cell 12, so the code 11 is ignored. An unknown id falls
    // back on the code, and where neither is known an item with that id comes back at level 1,
    // without being added to the cells that GetData finds.
    EXPECT_EQ(CellItem::GetItem(700, 11), CellItem::GetData(12));
    EXPECT_EQ(CellItem::GetItem(999, 13), CellItem::GetData(13));
    const Ref<CellItem> stranger = CellItem::GetItem(999, 77);
    EXPECT_EQ(stranger->Id(), 999);
    EXPECT_EQ(stranger->Level(), 1);
    EXPECT_EQ(CellItem::GetData(77), nullptr);

    const Ref<CellItem> obtained = CellItem::CreateZeroItem(13);
    EXPECT_EQ(obtained->Id(), -1);
    obtained->SetIsNew(true);
    // What is obtained shows on the holding that GetData gives for 13: its count, and its new
    // mark, which stays until Confirm.
    CellItem::AddItem(obtained, 2);
    EXPECT_EQ(CellItem::GetData(13)->Count(), 2);
    EXPECT_TRUE(CellItem::GetData(13)->IsNew());
    CellItem::GetData(13)->Confirm();
    EXPECT_FALSE(CellItem::GetData(13)->IsNew());
}

TEST_F(CellTablesTest, AFusionResetLeavesOneCopyOfACommonCellAndNoneOfABonusCell) {
    Held(11, 4, 9);
    Held(15, 3, 2);
    ASSERT_TRUE(CellItem::SetInitItems({11, 15}));
    EXPECT_EQ(CellItem::GetData(11)->Level(), 1);
    EXPECT_EQ(CellItem::GetData(11)->Count(), 1);
    EXPECT_FALSE(CellItem::GetData(15)->IsOwned());
    // One refresh carries both codes, rather than one for each cell.
    EXPECT_EQ(refreshes->lists, (List<List<int64_t>>{{11, 15}}));
    EXPECT_FALSE(CellItem::SetInitItems({}));
}

// The slots take holding ids, not cell codes; an empty optional leaves the slot empty.
Ref<DeckEntity> DeckOf(std::optional<int64_t> slot1, std::optional<int64_t> slot2, std::optional<int64_t> slot3,
                       std::optional<int64_t> slot4) {
    const auto entity = MakeRef<DeckEntity>();
    entity->slot1 = slot1;
    entity->slot2 = slot2;
    entity->slot3 = slot3;
    entity->slot4 = slot4;
    entity->equip = true;
    return entity;
}

TEST_F(CellTablesTest, DecksTakeTheHoldingsOfTheirIdsAndNoneWhereNoDefaultIsConfigured) {
    for (int64_t code = 11; code <= 14; ++code) {
        // Ids are a hundred times the codes, so an id taken for a code would find nothing. The
        // AddItem of 0 registers each one, as the deck finds its holdings by id.
        Held(code, 1, 1, code * 100);
        CellItem::AddItem(CellItem::GetData(code), 0);
    }
    const auto apart = MakeRef<CellDeck>(*DeckOf(1100, 1200, 1300, 1400));
    EXPECT_TRUE(apart->IsEquip());
    EXPECT_EQ(apart->HasFamilySet().Count(), 4);
    EXPECT_EQ(apart->GetSlot(CellDeck::SlotType::Slot4)->Code(), 14);
    EXPECT_EQ(apart->GetSlot(4), nullptr);
    // The same holding in two slots counts its family once, and the empty slots still count as
    // slots.
    const auto gaps = MakeRef<CellDeck>(*DeckOf(1200, std::nullopt, 1200, std::nullopt));
    EXPECT_EQ(gaps->SlotCount(), 4);
    EXPECT_EQ(gaps->GetSlot(CellDeck::SlotType::Slot2), nullptr);
    EXPECT_EQ(gaps->HasFamilySet().Count(), 1);
    // Nothing is equipped before the server has said so, and the deck tests say no.
    int32_t helper = 7;
    // The 7 shows that the helper value is written even when the answer is no.
    EXPECT_FALSE(CellItem::TriggerHelper::IsFamily0_More_X(0, helper));
    EXPECT_EQ(helper, 0);
}

/// Cells as items: each cell 11 to 15 is the item of its code plus 200, beside gold (1) and an event box (9).
class CellRewardTest : public CellTablesTest {
protected:
    CellRewardTest() {
        List<Ref<ItemData>> items{Item(1, ItemType::Gold), Item(9, ItemType::EventBox)};
        for (int64_t code = 11; code <= 15; ++code) items.Add(Item(code + 200, ItemType::Cell, {code}));
        OpenRows<ItemData>(items);
        // Qualified, because the row builder Item below hides the service's name inside this
        // class.
        Content::Item::Open();
        ObtainingItem::Open();
    }
    // Runs before the base destructor, so rewards and items close while the cell services are
    // still open.
    ~CellRewardTest() override {
        ObtainingItem::Close();
        Content::Item::Close();
    }

    static Ref<ItemData> Item(int64_t code, ItemType type, List<int64_t> option = {}) {
        const auto row = MakeRef<ItemData>();
        row->code = code;
        row->type = type;
        row->option = std::move(option);
        return row;
    }
    static Ref<ItemTransactionEntity> Record(int64_t item, int32_t quantity, std::optional<int64_t> objectId = {},
                                             Tag tag = Tag::EARN_CELL_FROM_CELL_FUSION) {
        const auto record = MakeRef<ItemTransactionEntity>();
        record->tag = tag;
        record->itemId = item;
        record->quantity = quantity;
        record->itemObjId = objectId;
        return record;
    }
    static Ref<ObtainingItem::ObtainCell> CellEntry(int64_t code, int32_t quantity, Tag tag = Tag::EARN_CELL_FROM_CELL_FUSION) {
        return ObtainingItem::ParseCreate(Record(code + 200, quantity, {}, tag)).As<ObtainingItem::ObtainCell>();
    }
};

TEST_F(CellRewardTest, ARewardedCellGoesToItsHoldingAndANewOneStartsFromNothing) {
    Held(12, 2, 3, 700);
    CellItem::AddItem(CellItem::GetData(12), 0);
    const auto transaction = MakeRef<ObtainingItem::ObtainTransaction>();
    for (const auto& record : {Record(212, 2, 700), Record(213, 1, 701)}) {
        transaction->Add(ObtainingItem::ParseCreate(record));
    }
    const auto& cells = transaction->Get(Kind::Cell);
    ASSERT_EQ(cells.Count(), 2);
    const auto owned = cells[0].As<ObtainingItem::ObtainCell>();
    const auto fresh = cells[1].As<ObtainingItem::ObtainCell>();
    ASSERT_TRUE(owned && fresh);
    EXPECT_FALSE(owned->isNew);
    EXPECT_EQ(owned->cellItem, CellItem::GetData(12));
    EXPECT_TRUE(fresh->isNew);
    ASSERT_TRUE(fresh->cellItem);
    // An unowned cell's entry carries a separate item with no copies, so the listed holding is
    // untouched until AddToClient.
    EXPECT_NE(fresh->cellItem, CellItem::GetData(13));
    EXPECT_EQ(fresh->cellItem->Count(), 0);

    // Cell 12 goes from 3 to 5 and cell 13 from 0 to 1; if the second call counted too, they would
    // reach 7 and 2.
    ObtainingItem::AddToClient(transaction);
    ObtainingItem::AddToClient(transaction); // applied once
    EXPECT_EQ(CellItem::GetData(12)->Count(), 5);
    EXPECT_EQ(CellItem::GetData(12)->Level(), 2);
    EXPECT_EQ(CellItem::GetData(13)->Count(), 1);
    EXPECT_TRUE(CellItem::GetData(13)->IsOwned());
    EXPECT_EQ(CellItem::GetDataAtId(701), CellItem::GetData(13));
    EXPECT_EQ(refreshes->lists, (List<List<int64_t>>{{12, 13}}));

    // A reward that names no holding finds its cell by code, however many came before it.
    const auto unnamed = MakeRef<ObtainingItem::ObtainTransaction>();
    for (const auto& record : {Record(214, 1), Record(211, 2)}) unnamed->Add(ObtainingItem::ParseCreate(record));
    ObtainingItem::AddToClient(unnamed);
    EXPECT_EQ(CellItem::GetData(14)->Count(), 1);
    EXPECT_EQ(CellItem::GetData(11)->Count(), 2);
    // Both records came without an id. Were -1 registered for the first, the reward of cell 11
    // could end up on cell 14.
    EXPECT_FALSE(CellItem::HasDataAtId(-1));
}

TEST_F(CellRewardTest, AnEventBoxShowsItsCellsByGradeBeforeItsCurrencies) {
    const auto box = Record(9, 1);
    box->additionalItem = {Record(214, 1), Record(1, 50), Record(211, 3), Record(211, 1)};
    const auto entry = ObtainingItem::ParseCreate(box).As<ObtainingItem::ObtainEventBox>();
    ASSERT_TRUE(entry);
    List<std::pair<int64_t, int32_t>> order;
    for (const auto& inner : entry->openResult) order.Add({inner->Code(), inner->quantity});
    // Grades rise, so cell 11 of Lv00 comes before 14 of Lv03, and gold comes last. Of the two
    // entries for cell 11 the single copy comes first, though it was given after the three. A
    // cell's entry gives the cell's code, gold its item code.
    EXPECT_EQ(order, (List<std::pair<int64_t, int32_t>>{{11, 1}, {11, 3}, {14, 1}, {1, 50}}));
}

TEST_F(CellRewardTest, AFusionsBestGradeAndCountMarkWhatABonusCellReplaced) {
    Held(13, 1, 1);
    Held(14, 4, 3); // one more copy covers every level left
    struct Case {
        const char* name;
        List<std::pair<int64_t, Tag>> cells; // one copy each
        CellGradeType grade;
        List<std::pair<bool, bool>> marks; // onlyBonusCell, replacedBonusCell, entry by entry
    };
    const Tag bonus = Tag::EARN_ITEM_FROM_CELL_MAX_LEVEL_REACHED_REPLACE_ITEM;
    const Tag normal = Tag::EARN_CELL_FROM_CELL_FUSION;
    // A bonus cell on its own takes both marks. Beside others, the replaced mark goes to cell 14,
    // whose copies now cover its last step, 3 + 1 = 4, and not to the bonus entry. Without a bonus
    // the same capped cell stays unmarked.
    for (const Case& c : {Case{"a lone bonus cell", {{15, bonus}}, CellGradeType::Lv00, {{true, true}}},
                          Case{"a capped cell and its bonus", {{14, normal}, {13, normal}, {15, bonus}},
                               CellGradeType::Lv03, {{false, true}, {false, false}, {false, false}}},
                          Case{"no bonus", {{14, normal}, {12, normal}}, CellGradeType::Lv03,
                               {{false, false}, {false, false}}}}) {
        const auto received = MakeRef<ObtainingItem::ObtainTransaction>();
        for (const auto& [code, tag] : c.cells) received->Add(CellEntry(code, 1, tag));
        int32_t count = -1;
        EXPECT_EQ(CellFusion::CalculateBiggestGrade(received, count), c.grade) << c.name;
        EXPECT_EQ(count, c.cells.Count()) << c.name;
        List<std::pair<bool, bool>> marks;
        for (const auto& entry : received->Get(Kind::Cell)) {
            const auto cell = entry.As<ObtainingItem::ObtainCell>();
            marks.Add({cell->onlyBonusCell, cell->replacedBonusCell});
        }
        EXPECT_EQ(marks, c.marks) << c.name;
    }

    int32_t count = -1;
    // Lock is the answer where there are no cells to grade: no transaction, or one without a cell
    // list. A list that is present but empty gives Lv00 and a count of 0 instead.
    EXPECT_EQ(CellFusion::CalculateBiggestGrade(nullptr, count), CellGradeType::Lock);
    const auto goldOnly = MakeRef<ObtainingItem::ObtainTransaction>();
    goldOnly->Add(ObtainingItem::ParseCreate(Record(1, -100)));
    EXPECT_EQ(CellFusion::CalculateBiggestGrade(goldOnly, count), CellGradeType::Lock);
    goldOnly->GetOrAdd(Kind::Cell);
    EXPECT_EQ(CellFusion::CalculateBiggestGrade(goldOnly, count), CellGradeType::Lv00);
    EXPECT_EQ(count, 0);
}

}
}
