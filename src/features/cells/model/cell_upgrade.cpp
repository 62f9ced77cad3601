/*
 * Turns an upgrade row into lists of copies and gold per step, and from their length the highest
 * level a cell can reach. The service keys these objects by code when it opens, and holdings ask
 * them for the needs of one step or of all that remain.
 */
#include "features/cells/model/cell_upgrade.h"

#include <array>

#include "core/analytics/client_error_log_handler.h"
#include "core/data/model.h"

namespace Program::Model::Service::Content {

using Domain::Asset::CellUpgradeData;

CellUpgrade::CellUpgrade(Ref<CellUpgradeData> row) : assetModel(std::move(row)) {
    const CellUpgradeData& r = *assetModel;
    const std::array<std::pair<int32_t, int32_t>, 14> steps{{{r.materialLv1, r.costLv1},   {r.materialLv2, r.costLv2},
                           {r.materialLv3, r.costLv3},   {r.materialLv4, r.costLv4},
                           {r.materialLv5, r.costLv5},   {r.materialLv6, r.costLv6},
                           {r.materialLv7, r.costLv7},   {r.materialLv8, r.costLv8},
                           {r.materialLv9, r.costLv9},   {r.materialLv10, r.costLv10},
                           {r.materialLv11, r.costLv11}, {r.materialLv12, r.costLv12},
                           {r.materialLv13, r.costLv13}, {r.materialLv14, r.costLv14}}};
    for (const auto& [copies, gold] : steps) {
        // The first step that needs no copies ends the sheet, and steps after it are ignored.
        // Copies of 2, 4, 0, 8 leave two steps and raise the highest level twice.
        if (copies < 1) break;
        material.Add(copies);
        cost.Add(gold);
        ++maxLv;
    }
}

Ref<CellUpgrade> CellUpgrade::GetData(int64_t code) { return Singleton().GetData(code); }
int CellUpgrade::DataCount() { return Singleton().DataCount(); }
List<Ref<CellUpgrade>> CellUpgrade::Datas() { return Singleton().Datas(); }

int32_t CellUpgrade::Entry(const List<int32_t>& entries, int32_t level) {
    // Level 0 is read as level 1. The entry for level n is the step from n to n + 1, so the
    // highest level has none and gives -1.
    if (level == 0) level = 1;
    return entries.GetOrDefault(int64_t{level} - 1, -1);
}

int32_t CellUpgrade::SumMaterialFromLevel(int32_t startLevel) const {
    if (!assetModel) {
        Implement::ClientErrorLogHandler::OnErrorLog(
            Domain::Type::AnalystClientErrorCode::CellUpgrade_SumMaterialFromLevel_Null_Material);
        return -1;
    }
    int32_t sum = 0;
    // A start below 1 counts from the first step. With steps 2, 4 and 10, level 2 starts at index
    // 1 and gives 14, while level 4 starts past the end and gives 0.
    for (int index = std::max(startLevel, 1) - 1; index < material.Count(); ++index) sum += material[index];
    return sum;
}

void CellUpgrade::Service::OpenSingleton() {
    InitContents();
    for (const Ref<CellUpgradeData>& row : MVC::Model<int64_t, CellUpgradeData>::Values()) {
        // For a repeated code the first row is kept.
        if (row && !ContainsKey(row->code)) BaseData().Set(row->code, MakeRef<CellUpgrade>(row));
    }
}

}
