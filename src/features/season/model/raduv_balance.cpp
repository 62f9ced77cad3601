/*
 * Copies two balance sheets into keyed tables when their singletons open, then answers lookups by
 * difficulty or by an even random draw.
 */
#include "features/season/model/raduv_balance.h"

#include "core/data/model.h"
#include "runtime/random.h"

namespace Program::Model::Service::Content {

using Domain::Asset::RaduvModeBalanceData;
using Domain::Asset::RaduvNoteTypeBalanceData;

namespace {

/// Of two rows with one code the first stays.
template <class Row, class Object, class Map>
void Fill(Map& map) {
    for (const Ref<Row>& row : MVC::Model<int64_t, Row>::Values()) {
        // The null test must come first, since the key is read from the row itself.
        if (row && !map.ContainsKey(row->code)) map.Set(row->code, MakeRef<Object>(row));
    }
}

}

Ref<RaduvModeBalance> RaduvModeBalance::GetDataWithDiff(Domain::Type::DifficultType difficult) {
    // The table is keyed by row code, so finding a difficulty takes a scan.
    for (const Ref<RaduvModeBalance>& row : Singleton().Datas()) {
        if (row->Difficult() == difficult) return row;
    }
    return nullptr;
}

void RaduvModeBalance::Service::OpenSingleton() {
    InitContents();
    Fill<RaduvModeBalanceData, RaduvModeBalance>(BaseData());
}

Ref<RaduvNoteTypeBalance> RaduvNoteTypeBalance::GetRandomData() {
    const Service& service = Singleton();
    // Without this exit the draw below would index into an empty list.
    if (service.DataCount() == 0) return nullptr;
    return service.Datas()[Random::Shared().Range(0, service.DataCount())];
}

void RaduvNoteTypeBalance::Service::OpenSingleton() {
    InitContents();
    Fill<RaduvNoteTypeBalanceData, RaduvNoteTypeBalance>(BaseData());
}

}
