/*
 * One buff per row: its type, its text ids and its icon as a location and a name, read by short
 * JSON keys.
 */
#pragma once

#include "content/domain/asset/asset_data.h"
#include "content/domain/type/buff_type.h"
#include "content/domain/type/text_id.h"

namespace Program::Model::Domain::Asset {

struct BuffData : AssetData<int64_t> {
    Type::BuffType type{};
    TextId desc = 0;
    TextId descValue = 0;
    int64_t location = 0;
    std::string imageIcon;

    RECORD(AssetData, FIELD(type, "t"), FIELD(desc, "d"), FIELD(descValue, "dv"), FIELD(location, "l"),
           FIELD(imageIcon, "ii"))
};

}
