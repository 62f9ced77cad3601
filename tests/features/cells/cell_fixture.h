#pragma once

#include "content/images/folder.h"
#include "core/data/model.h"
#include "core/events/global_event_manager.h"
#include "features/cells/model/cell_item.h"
#include "features/cells/model/cell_stat.h"
#include "features/cells/model/cell_upgrade.h"
#include "play/rules/skill.h"
#include "tests/features/cells/sheet_rows.h"
#include "tests/support/engine_test.h"
#include "view/text/ui_locale.h"

namespace Program::Presents::Helper {

using namespace Model::Service::Content;
using namespace Model::Domain::Asset;
using namespace Model::Domain::Type;
using Model::Domain::TextId;
using View::UILocale;

inline Ref<CellData> CellRow(int64_t code, int32_t unlockChapter, TextId unlockLocale) {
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

/// Five cells, all of one grade, over one stat and one upgrade table (copies 1, 2 for the two steps; the third needs
/// none), opened as the content pipeline would open their sheets.
inline void OpenCellRows() {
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

inline void CloseCellRows() {
    CellItem::Close();
    Cell::Close();
    Skill::Close();
    CellUpgrade::Close();
    CellStat::Close();
    Folder::Close();
}

/// The player's holding of a cell, as the server would tell it.
inline Ref<CellItem> Held(int64_t code, int32_t level, int32_t count) {
    const Ref<CellItem> held = CellItem::GetData(code);
    Model::Domain::Entity::CellEntity entity;
    entity.objectId = code * 10;
    entity.cellId = code;
    entity.level = level;
    entity.count = count;
    held->SetCellItemEntity(entity);
    return held;
}

/// The cells of OpenCellRows with an event bus of their own.
class CellFixture : public EngineTest {
protected:
    CellFixture() {
        Core::GlobalEventManager::Open();
        OpenCellRows();
    }
    ~CellFixture() override {
        CloseCellRows();
        Core::GlobalEventManager::Close();
        MVC::ModelDisposer::CloseAll();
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

}
