/*
 * Places a total of fusion points on the gauge and prices the fusion there. Opening the service
 * wraps the asset rows in a list sorted by grade and derives the maximum and the segment ends from
 * it; the grade and row lookups then read that list. Pricing works on a single row and takes its
 * discount from the player's buffs.
 */
#include "features/cells/model/cell_fusion_gauge.h"

#include "core/data/model.h"
#include "features/player/model/buffs/buff_item.h"
#include "features/player/model/buffs/buff_price.h"

namespace Program::Model::Service::Content {

using Domain::Asset::CellFusionGaugeData;

int32_t CellFusionGauge::PlayerPrice() const {
    const Ref<BuffItem> buff =
        BuffItem::IsOpened() ? BuffItem::GetBiggestBuffItem(Domain::Type::BuffType::Cell_Fusion_Price_Down_X_Per) : nullptr;
    return DiscountedPrice(Price(), buff ? buff->Value() : 0);
}

int32_t CellFusionGauge::DiscountedPrice(int32_t price, double rate) {
    // The negated test also catches a NaN rate. A price of 999 at 0.25 gives 749.25 and so 749; a
    // rate of 1.5 is held to 1 and gives 0.
    if (price <= 0 || !(rate > 0)) return price;
    return static_cast<int32_t>(static_cast<double>(price) * (1.0 - std::min(rate, 1.0)));
}

int32_t CellFusionGauge::MaximumPoint() { return Singleton().maximumPoint; }
const std::optional<List<float>>& CellFusionGauge::Conditions() { return Singleton().conditions; }

CellFusionGauge::Grade CellFusionGauge::GradeIn(const List<Ref<CellFusionGauge>>& sorted, int32_t point) {
    Grade reached = Grade::Unknown;
    for (const Ref<CellFusionGauge>& row : sorted) {
        // With ranges 0 to 100 and 100 to 300, point 100 is not below the first maximum, so the
        // loop goes on and returns the second grade.
        if (point < row->MinPoint()) continue;
        reached = row->GaugeGrade();
        if (point < row->MaxPoint()) return reached;
    }
    return reached;
}

void CellFusionGauge::SortByGauge(List<Ref<CellFusionGauge>>& rows) {
    rows.Sort([](const Ref<CellFusionGauge>& left, const Ref<CellFusionGauge>& right) {
        return left->GaugeGrade() < right->GaugeGrade();
    });
}

CellFusionGauge::Grade CellFusionGauge::CalculateGrade(int32_t point) { return GradeIn(Singleton().Datas(), point); }

Ref<CellFusionGauge> CellFusionGauge::CalculateGauge(int32_t totalPoint) {
    // The rows carry the grades 0, 1, 2, ... so a grade is also its row's place.
    return Singleton().GetDataAtIndex(static_cast<int>(CalculateGrade(totalPoint)));
}

void CellFusionGauge::Service::OpenSingleton() {
    InitContents();
    for (const Ref<CellFusionGaugeData>& row : MVC::Model<int64_t, CellFusionGaugeData>::Values()) {
        if (row) BaseData().Add(MakeRef<CellFusionGauge>(row));
    }
    // The sort must come first: the maximum is read from the last row, and each segment's end from
    // the row after it.
    SortByGauge(BaseData());
    if (BaseData().IsEmpty()) return;
    maximumPoint = BaseData().Last()->MaxPoint();
    conditions.emplace();
    for (int index = 0; index < BaseData().Count(); ++index) {
        const bool last = index + 1 == BaseData().Count();
        // With minimums 0 and 100 and a last maximum of 300, the shares are 0.33 and 1.
        const int32_t end = last ? BaseData()[index]->MaxPoint() : BaseData()[index + 1]->MinPoint();
        conditions->Add(static_cast<float>(end) / static_cast<float>(maximumPoint));
    }
}

}
