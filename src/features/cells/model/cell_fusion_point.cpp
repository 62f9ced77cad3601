/*
 * Turns a cell's grade, level and copies into gauge points. The service keys the rows by code when
 * it opens, and the calculation finds a row by its grade and lets that row do the sum.
 */
#include "features/cells/model/cell_fusion_point.h"

#include "core/data/model.h"

namespace Program::Model::Service::Content {

using Domain::Asset::CellFusionPointData;

CellFusionPoint::CellFusionPoint(Ref<CellFusionPointData> row) : assetModel(std::move(row)) {
    const CellFusionPointData& r = *assetModel;
    // Level n sits at index n - 1, so the order of this list matters.
    pointPerLevel = {r.levelPoint1,  r.levelPoint2,  r.levelPoint3,  r.levelPoint4,  r.levelPoint5,
                     r.levelPoint6,  r.levelPoint7,  r.levelPoint8,  r.levelPoint9,  r.levelPoint10,
                     r.levelPoint11, r.levelPoint12, r.levelPoint13, r.levelPoint14, r.levelPoint15};
}

int32_t CellFusionPoint::CalculatePoint(Domain::Type::CellGradeType grade, int32_t level, int32_t count) {
    // Row codes run one ahead of the grade's enum value. A row with 30 points for the level and 2
    // per copy gives 40 for 5 copies.
    const Ref<CellFusionPoint> row = Singleton().GetData(static_cast<int64_t>(grade) + 1);
    return row ? row->PointOf(level, count) : -1;
}

void CellFusionPoint::Service::OpenSingleton() {
    InitContents();
    for (const Ref<CellFusionPointData>& row : MVC::Model<int64_t, CellFusionPointData>::Values()) {
        if (row && !ContainsKey(row->code)) BaseData().Set(row->code, MakeRef<CellFusionPoint>(row));
    }
}

}
