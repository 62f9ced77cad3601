#pragma once

#include "features/cells/model/cell_fusion_box.h"
#include "features/cells/model/cell_fusion_gauge.h"
#include "features/cells/model/cell_fusion_point.h"
#include "features/player/model/obtaining_item.h"

namespace Program::Model::Service::Content {

/// The fusion of cells: the player feeds holdings into a gauge, the gauge's grade sets the price, and the server turns
/// the cells into new ones, which are revealed in a box chosen here. The mix screens reset the cells used up.
class CellFusion : public Core::ContentsSingleton<CellFusion> {
    friend InternalSingleton;

public:
    enum class HttpResult {
        OK,
        EXCEPT,
        NULL_LIST,
        ILLEGAL_FUSION_CELL_POLICY,
        ILLEGAL_FUSION_CELL_COUNT_POLICY,
        NOT_ENOUGH_CELL,
        NOT_ENOUGH_GOLD
    };
    using ResultCallback = Delegate<void(HttpResult, Ref<CellFusionBox>)>;

    static constexpr int MinimumCellCount = 2;

    static int32_t MaximumPoint() { return CellFusionGauge::MaximumPoint(); }
    static const std::optional<List<float>>& Conditions() { return CellFusionGauge::Conditions(); }
    static int32_t CalculatePoint(Domain::Type::CellGradeType grade, int32_t level, int32_t count) {
        return CellFusionPoint::CalculatePoint(grade, level, count);
    }
    static Ref<CellFusionGauge> CalculateData(int32_t totalPoint) { return CellFusionGauge::CalculateGauge(totalPoint); }
    static Ref<CellFusionBox> CalculateBox(Domain::Type::CellGradeType grade, int32_t count) {
        return CellFusionBox::CalculateBox(grade, count);
    }

    /// Sends the cells to the server, which takes them and the gold; fewer than two are refused here, unsent. On success
    /// the cells received, unapplied, are pushed onto the reward queue inside the box that reveals them, for the screen
    /// to pop; the box reaches the callback too.
    static void HttpFusion(const std::optional<List<int64_t>>& cellCodeList, ResultCallback callback);
    static HttpResult GetHttpResult(int32_t status);

    /// The best grade among the cells of a fusion's reward, and in `count` how many cells it gives. Marks the entries
    /// that a bonus cell replaced, and a lone bonus cell. Lock when the reward is not one that a fusion gives.
    static Domain::Type::CellGradeType CalculateBiggestGrade(const Ref<ObtainingItem::ObtainTransaction>& items,
                                                            int32_t& count);
};

}
