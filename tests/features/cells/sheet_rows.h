#pragma once

#include "core/data/model.h"

namespace Program::Model::Service::Content {

/// Opens the store of a sheet's rows with these, as the content pipeline does with a downloaded sheet.
template <class Row>
void OpenRows(const List<Ref<Row>>& rows) {
    MVC::Model<int64_t, Row>::Open([](const Ref<Row>& row) { return row->code; }, rows);
}

}
