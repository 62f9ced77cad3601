#include <gtest/gtest.h>

#include "content/images/folder.h"
#include "core/data/model.h"
#include "core/events/global_event_manager.h"
#include "features/cells/model/cell_stat.h"
#include "features/cells/model/cell_upgrade.h"
#include "features/cells/screens/inventory/cell_inventory.h"
#include "play/rules/skill.h"
#include "tests/features/cells/sheet_rows.h"

namespace Program::Presents::Helper {
namespace {

using namespace Model::Service::Content;
using namespace Model::Domain::Asset;
using namespace Model::Domain::Type;
using Model::Domain::TextId;
using View::UILocale;

Ref<CellData> CellRow(int64_t code, int32_t unlockChapter, TextId unlockLocale) {
    const auto row = MakeRef<CellData>();
    row->code = code;
    row->grade = CellGradeType::Lv01;
    row->skill = 1;
    row->upgradeRule = 1;
    row->stat = 1;
    row->unlockChapter = unlockChapter;
    row->unlockLocale = unlockLocale;
    row->imageSmall = row->imageLarge = "c.svg";
    return row;
}

/// Five cells, all of one grade, over one stat and one upgrade table (copies 1, 2 for the two steps; the third needs none).
class CellViewDataTest : public ::testing::Test {
protected:
    CellViewDataTest() {
        Core::GlobalEventManager::Open();
        OpenRows<FolderData>({});
        Folder::Open();
        const auto stat = MakeRef<CellStatData>();
        stat->code = 1;
        stat->hpLv1 = 10;
        stat->hpLv2 = 12;
        stat->hpLv3 = 15;
        stat->scoreLv1 = 5;
        OpenRows<CellStatData>({stat});
        const auto upgrade = MakeRef<CellUpgradeData>();
        upgrade->code = 1;
        upgrade->materialLv1 = 1;
        upgrade->costLv1 = 100;
        upgrade->materialLv2 = 2;
        upgrade->costLv2 = 200;
        OpenRows<CellUpgradeData>({upgrade});
        const auto skill = MakeRef<SkillData>();
        skill->code = 1;
        skill->family = FamilyType::Convert;
        skill->skillCheckTiming = "SctNoteJudgeHpAfter";
        skill->skillCondition = "ScAlwaysTrue";
        skill->skillEffect = "StHp|SaIncrease#10";
        OpenRows<SkillData>({skill});
        OpenRows<CellData>({CellRow(11, 1, 41900001), CellRow(12, 0, -1), CellRow(13, 4, -1), CellRow(14, 2, 0),
                            CellRow(15, 0, -1)});
        CellStat::Open();
        CellUpgrade::Open();
        Skill::Open();
        Cell::Open();
        CellItem::Open();
    }
    ~CellViewDataTest() override {
        CellItem::Close();
        Cell::Close();
        Skill::Close();
        CellUpgrade::Close();
        CellStat::Close();
        Core::GlobalEventManager::Close();
        Folder::Close();
        MVC::ModelDisposer::CloseAll();
    }

    static Ref<CellItem> Held(int64_t code, int32_t level, int32_t count) {
        const Ref<CellItem> held = CellItem::GetData(code);
        Model::Domain::Entity::CellEntity entity;
        entity.objectId = code * 10;
        entity.cellId = code;
        entity.level = level;
        entity.count = count;
        held->SetCellItemEntity(entity);
        return held;
    }

    /// The text id and the values of a status line, as "id" or "id:v1,v2".
    static std::string Line(const UILocale::Data& data) {
        std::string line = std::to_string(data.text.Code());
        if (data.values && !data.values->IsEmpty()) {
            line += ':';
            for (const UILocale::Value& value : *data.values) line += value.Get() + ",";
            line.pop_back();
        }
        return line;
    }
};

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
