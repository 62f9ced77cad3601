#pragma once

#include "runtime/json/record.h"

/// The rows of the content sheets. Their JSON keys are short; times are milliseconds from TimeExtension's epoch.
namespace Program::Model::Domain::Asset {

template <class Key>
struct AssetData : Record {
    Key code{};

    RECORD(Record, FIELD(code, "c"), FIELD_ALIAS(code, "code"))
};

template <class Key>
struct OrderedAssetData : AssetData<Key> {
    int32_t Index = 0;

    RECORD(AssetData<Key>, FIELD(Index, "i"))
};

}
