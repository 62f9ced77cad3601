#pragma once

#include "content/domain/asset/cell_fusion_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

/// What a cell of one grade adds to the fusion gauge, by its level and its copies.
class CellFusionPoint : public Core::ContentsSingleton<CellFusionPoint> {
    friend InternalSingleton;
    class Service;

public:
    explicit CellFusionPoint(Ref<Domain::Asset::CellFusionPointData> row);

    /// The points of a holding: its level's points and its copies' points; -1 for a grade without a row.
    static int32_t CalculatePoint(Domain::Type::CellGradeType grade, int32_t level, int32_t count);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    Domain::Type::CellGradeType Grade() const {
        return assetModel ? assetModel->grade : Domain::Type::CellGradeType::Lock;
    }
    int32_t PointPerCount() const { return assetModel ? assetModel->pointPerCount : 0; }
    /// -1 for a level outside 1 to 15.
    int32_t GetPointPerLevel(int32_t level) const { return pointPerLevel.GetOrDefault(int64_t{level} - 1, -1); }
    /// The same sum for this row, which the stand-in uses with its own copy of the table.
    int32_t PointOf(int32_t level, int32_t count) const { return GetPointPerLevel(level) + count * PointPerCount(); }

    void Dispose() { pointPerLevel.Clear(); }

private:
    Ref<Domain::Asset::CellFusionPointData> assetModel;
    List<int32_t> pointPerLevel;
};

class CellFusionPoint::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, CellFusionPoint> {
public:
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
};

}
