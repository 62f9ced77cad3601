/*
 * Rows for the credits: positions with their text, and members who each refer to a position by
 * number.
 */
#pragma once

#include "content/domain/asset/asset_data.h"

namespace Program::Model::Domain::Asset {

struct CreditsPositionData : AssetData<int64_t> {
    std::string position;

    RECORD(AssetData, FIELD(position, "p"))
};

struct CreditsMemberData : AssetData<int64_t> {
    int64_t position = 0;
    std::string name;

    RECORD(AssetData, FIELD(position, "p"), FIELD(name, "n"))
};

}
