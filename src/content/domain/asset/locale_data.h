#pragma once

#include "content/domain/asset/asset_data.h"
#include "content/domain/type/text_id.h"
#include "runtime/ordered_map.h"

namespace Program::Model::Domain::Asset {

/// One text, under its id.
struct LocaleData : AssetData<int64_t> {
    std::string text;

    RECORD(AssetData, FIELD(text, "t"))
};

/// All texts of one language, under its tag ("ko-KR"). It is built from the LocaleData rows; no sheet holds it.
struct LocaleTableData : AssetData<std::string> {
    OrderedMap<TextId, Ref<LocaleData>> values;
};

}
