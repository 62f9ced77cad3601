#pragma once

#include <filesystem>
#include <memory>

#include "content/domain/asset/cell_data.h"
#include "content/domain/asset/item_data.h"
#include "runtime/list.h"
#include "runtime/ordered_map.h"

namespace Program::Model::Service::Content {
class CellStat;
class CellUpgrade;
class CellFusionPoint;
class CellFusionGauge;
}

namespace Program::Server {

/// What the stand-in knows of cells, from the same sheets as the client: the cells and their skills, the upgrade
/// table, the fusion tables, the default deck, and the items through which rewards name cells and gold.
struct CellRules {
    struct CellRule {
        Ref<Model::Domain::Asset::CellData> row;
        Ref<Model::Service::Content::CellUpgrade> upgrade; // none when the row names no table
        int32_t skillGroup = 0;
    };

    OrderedMap<int64_t, CellRule> cells;
    /// The cells' HP and score by level, by the code that a cell's row names.
    OrderedMap<int64_t, Ref<Model::Service::Content::CellStat>> stats;
    OrderedMap<int64_t, Ref<Model::Service::Content::CellFusionPoint>> fusionPoints; // by grade + 1
    List<Ref<Model::Service::Content::CellFusionGauge>> fusionGauges;                // by gauge grade
    /// The four cells of a new deck, and of a deck's empty slot; 0 where the configuration names none.
    std::array<int64_t, 4> defaultDeck{};
    List<Ref<Model::Domain::Asset::ItemData>> items;

    /// From the content tree; empty rules where it has no cell sheets.
    static std::shared_ptr<const CellRules> Read(const std::filesystem::path& contentFolder);

    const CellRule* Find(int64_t code) const { return cells.Find(code); }
    /// What the cell scores at that level; 0 for an unknown cell or level.
    int32_t Score(int64_t cellCode, int32_t level) const;
    /// The item that stands for that many of the cell, or for gold; 0 when the sheets have none.
    int64_t CellItemCode(int64_t cellCode) const;
    int64_t GoldItemCode() const;
};

}
