/*
 * Loads the cell sheets of a content folder into one CellRules object and answers questions about
 * it. Read joins the rows by code, so that a cell carries its upgrade rule and its skill's group,
 * and then hands the result out as const. Score and the item lookups only search what Read has
 * stored, and they answer 0 when they find nothing. When the sheets cannot be read, the same
 * lookups work on an empty set of rules.
 */
#include "server/cell_rules.h"

#include "content/domain/asset/cell_fusion_data.h"
#include "content/domain/asset/config_data.h"
#include "content/domain/code/config_code.h"
#include "features/cells/model/cell_fusion_gauge.h"
#include "features/cells/model/cell_fusion_point.h"
#include "features/cells/model/cell_stat.h"
#include "features/cells/model/cell_upgrade.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "server/content_sheets.h"

namespace Program::Server {

using namespace Model::Domain::Asset;
using namespace Model::Service::Content;
using Model::Domain::Type::ItemType;
namespace ConfigCode = Model::Domain::Code::ConfigCode;

std::shared_ptr<const CellRules> CellRules::Read(const std::filesystem::path& contentFolder) {
    auto rules = std::make_shared<CellRules>();
    try {
        // Upgrades and skill groups are collected before the cells, because each cell looks up
        // both while it is being added.
        OrderedMap<int64_t, Ref<CellUpgrade>> upgrades;
        for (const auto& row : ContentSheets::Rows<CellUpgradeData>(contentFolder, "CellUpgradeData")) {
            upgrades.TryAdd(row->code, MakeRef<CellUpgrade>(row));
        }
        OrderedMap<int64_t, int32_t> groups;
        for (const auto& row : ContentSheets::Rows<SkillData>(contentFolder, "SkillData")) groups.TryAdd(row->code, row->group);
        for (const auto& row : ContentSheets::Rows<CellData>(contentFolder, "CellData")) {
            rules->cells.TryAdd(row->code, {row, upgrades.GetOrDefault(row->upgradeRule), groups.GetOrDefault(row->skill)});
        }
        for (const auto& row : ContentSheets::Rows<CellStatData>(contentFolder, "CellStatData")) {
            rules->stats.TryAdd(row->code, MakeRef<CellStat>(row));
        }
        for (const auto& row : ContentSheets::Rows<CellFusionPointData>(contentFolder, "CellFusionPointData")) {
            rules->fusionPoints.TryAdd(row->code, MakeRef<CellFusionPoint>(row));
        }
        for (const auto& row : ContentSheets::Rows<CellFusionGaugeData>(contentFolder, "CellFusionGaugeData")) {
            rules->fusionGauges.Add(MakeRef<CellFusionGauge>(row));
        }
        // The sort has to wait until the loop has added every gauge.
        CellFusionGauge::SortByGauge(rules->fusionGauges);
        rules->items = ContentSheets::Rows<ItemData>(contentFolder, "ItemData");
        const std::array keys{ConfigCode::DEFAULT_CELL_DECK_SLOT_1, ConfigCode::DEFAULT_CELL_DECK_SLOT_2,
                              ConfigCode::DEFAULT_CELL_DECK_SLOT_3, ConfigCode::DEFAULT_CELL_DECK_SLOT_4};
        for (const auto& row : ContentSheets::Rows<GameConfigData>(contentFolder, "GameConfigData")) {
            // The position of a key in the array is the deck slot, so DEFAULT_CELL_DECK_SLOT_1
            // fills defaultDeck[0]. A slot whose row is missing or has no integer value keeps its
            // initial content.
            for (size_t slot = 0; slot < keys.size(); ++slot) {
                if (row->code == keys[slot] && row->integerValue) rules->defaultDeck[slot] = *row->integerValue;
            }
        }
    } catch (const Exception& error) {
        Log::Warning(Format("STAND-IN: the cell sheets of {0} cannot be read, so it knows no cells: {1}",
                            contentFolder.string(), error.Message()));
        // Returns a fresh object instead of the one being filled, so a failure halfway, say after
        // the cells but before the stats, does not leave half-read rules in use.
        return std::make_shared<CellRules>();
    }
    return rules;
}

// Follows the cell's row to its stat and asks that for the level's score. An unknown cell, a cell
// without a row or a missing stat gives 0, and a negative score is raised to 0.
int32_t CellRules::Score(int64_t cellCode, int32_t level) const {
    const CellRule* cell = Find(cellCode);
    const Ref<CellStat> stat = cell && cell->row ? stats.GetOrDefault(cell->row->stat) : nullptr;
    return stat ? std::max(stat->GetScore(level), 0) : 0;
}

int64_t CellRules::CellItemCode(int64_t cellCode) const {
    const Ref<ItemData> item = items.Find([cellCode](const Ref<ItemData>& row) {
        // The first option of a cell item names its cell, and the test for an empty list must come
        // before option[0] is read. An item with code 900 and first option 42 makes
        // CellItemCode(42) return 900.
        return row->type == ItemType::Cell && !row->option.IsEmpty() && row->option[0] == cellCode;
    });
    return item ? item->code : 0;
}

// Callers must take 0 to mean that the sheet has no gold item, and not use it as a code.
int64_t CellRules::GoldItemCode() const {
    const Ref<ItemData> item = items.Find([](const Ref<ItemData>& row) { return row->type == ItemType::Gold; });
    return item ? item->code : 0;
}

}
