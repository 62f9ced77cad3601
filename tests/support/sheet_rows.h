#pragma once

#include <map>
#include <string>

#include "content/domain/asset/config_data.h"
#include "core/data/model.h"
#include "runtime/json/json.h"

/// What the fixtures of the content's features use to write their sheets and to open the client's stores of them.
namespace Program::Testing::SheetRows {

/// The rows as the plain JSON array of a sheet file.
template <class Row>
std::string Plain(const List<Ref<Row>>& rows) {
    Json array = Json::Array();
    for (const Ref<Row>& row : rows) array.Add(row->ToJson());
    return array.ToString();
}

/// A new row with that code, its other fields at their defaults until `fill` sets them.
template <class Row>
Ref<Row> Coded(int64_t code, auto fill) {
    const auto row = MakeRef<Row>();
    row->code = code;
    fill(*row);
    return row;
}

template <class Row>
Ref<Row> Coded(int64_t code) {
    return Coded<Row>(code, [](Row&) {});
}

/// The client's store of that row type, keyed by code.
template <class Row>
void OpenStore(const List<Ref<Row>>& rows) {
    ::MVC::Model<int64_t, Row>::Open([](const Ref<Row>& row) { return row->code; }, rows);
}

inline Ref<Model::Domain::Asset::GameConfigData> ConfigRow(int64_t code, int32_t value) {
    const auto row = MakeRef<Model::Domain::Asset::GameConfigData>();
    row->code = code;
    row->integerValue = value;
    return row;
}

/// Sets integer entries of the client's configuration rows, opening their store when it is not open; the other rows
/// stay.
inline void SetConfigRows(const std::map<int64_t, int32_t>& values) {
    using ConfigRows = ::MVC::Model<int64_t, Model::Domain::Asset::GameConfigData>;
    if (!ConfigRows::IsOpened())
        ConfigRows::Open([](const Ref<Model::Domain::Asset::GameConfigData>& row) { return row->code; });
    for (const auto& [code, value] : values) ConfigRows::Set(code, ConfigRow(code, value));
}
}
