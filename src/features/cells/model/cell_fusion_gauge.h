#pragma once

#include <optional>

#include "content/domain/asset/cell_fusion_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

/// One grade of the fusion gauge: its range of points and the gold that a fusion at that grade costs.
class CellFusionGauge : public Core::ContentsSingleton<CellFusionGauge> {
    friend InternalSingleton;
    class Service;

public:
    using Grade = Domain::Type::MixGaugeGradeType;

    explicit CellFusionGauge(Ref<Domain::Asset::CellFusionGaugeData> row) : assetModel(std::move(row)) {}

    static int32_t MaximumPoint();
    /// Where each grade's segment ends, as a share of the maximum; none without rows.
    static const std::optional<List<float>>& Conditions();
    static Grade CalculateGrade(int32_t point);
    /// The row of the total's grade; none below the lowest grade.
    static Ref<CellFusionGauge> CalculateGauge(int32_t totalPoint);

    /// The grade in rows sorted by grade: the last reached, Unknown below the first. A total beyond the last range
    /// keeps the highest grade. The stand-in prices with the same rule.
    static Grade GradeIn(const List<Ref<CellFusionGauge>>& sorted, int32_t point);
    static void SortByGauge(List<Ref<CellFusionGauge>>& rows);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    Grade GaugeGrade() const { return assetModel ? assetModel->gauge : Grade::Unknown; }
    /// The table's price, which the stand-in charges less its own record of the player's buffs.
    int32_t Price() const { return assetModel ? assetModel->price : 0; }
    /// What the player pays: the price less the biggest running fusion discount.
    int32_t PlayerPrice() const;
    /// The price after a discount of `rate` (0.25 is a quarter off), truncated toward zero: the cost that the mix screen
    /// shows, checks the gold against, and that the stand-in charges. A rate outside 0..1 is held to it.
    static int32_t DiscountedPrice(int32_t price, double rate);
    int32_t MinPoint() const { return assetModel ? assetModel->minPoint : 0; }
    int32_t MaxPoint() const { return assetModel ? assetModel->maxPoint : 0; }
    Domain::TextId GradeLocale() const { return assetModel ? assetModel->gradeLocale : -1; }

    void Dispose() { assetModel = nullptr; }

private:
    Ref<Domain::Asset::CellFusionGaugeData> assetModel;
};

class CellFusionGauge::Service : public Core::ISingleton, public Core::ContentsListBase<CellFusionGauge> {
public:
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }

    int32_t maximumPoint = 0;
    std::optional<List<float>> conditions;
};

}
