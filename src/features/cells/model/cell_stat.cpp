/*
 * Spreads the per-level columns of a stat row into two lists, so that HP and score can be looked
 * up by level number. The service builds one object per code when it opens, and cells reach their
 * stats through it.
 */
#include "features/cells/model/cell_stat.h"

#include "core/data/model.h"

namespace Program::Model::Service::Content {

using Domain::Asset::CellStatData;

// Reads the row at once, so it must not be null; the service filters null rows out before
// building.
CellStat::CellStat(Ref<CellStatData> row) : assetModel(std::move(row)) {
    const CellStatData& r = *assetModel;
    // Pairing the columns keeps both lists the same length and order: level 1 lands at index 0 and
    // level 15 at index 14.
    for (const auto& [h, s] : {std::pair{r.hpLv1, r.scoreLv1}, {r.hpLv2, r.scoreLv2}, {r.hpLv3, r.scoreLv3},
                               {r.hpLv4, r.scoreLv4}, {r.hpLv5, r.scoreLv5}, {r.hpLv6, r.scoreLv6},
                               {r.hpLv7, r.scoreLv7}, {r.hpLv8, r.scoreLv8}, {r.hpLv9, r.scoreLv9},
                               {r.hpLv10, r.scoreLv10}, {r.hpLv11, r.scoreLv11}, {r.hpLv12, r.scoreLv12},
                               {r.hpLv13, r.scoreLv13}, {r.hpLv14, r.scoreLv14}, {r.hpLv15, r.scoreLv15}}) {
        hp.Add(h);
        score.Add(s);
    }
}

Ref<CellStat> CellStat::GetData(int64_t code) { return Singleton().GetData(code); }
int CellStat::DataCount() { return Singleton().DataCount(); }
List<Ref<CellStat>> CellStat::Datas() { return Singleton().Datas(); }

// The row itself is kept, so Code() still answers while HP and score give -1.
void CellStat::Dispose() {
    hp.Clear();
    score.Clear();
}

void CellStat::Service::OpenSingleton() {
    InitContents();
    for (const Ref<CellStatData>& row : MVC::Model<int64_t, CellStatData>::Values()) {
        if (row && !ContainsKey(row->code)) BaseData().Set(row->code, MakeRef<CellStat>(row));
    }
}

}
