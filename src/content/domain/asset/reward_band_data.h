#pragma once

#include "content/domain/asset/asset_data.h"

namespace Program::Model::Domain::Asset {

/// The reward of a band of ranks, both ends inclusive, in up to three items. Bands ascend and do not overlap.
struct RewardBandData : AssetData<int64_t> {
    int32_t min = 0;
    int32_t max = 0;
    std::optional<int32_t> quantity1;
    std::optional<int32_t> quantity2;
    std::optional<int32_t> quantity3;
    std::optional<int64_t> reward1;
    std::optional<int64_t> reward2;
    std::optional<int64_t> reward3;

    RECORD(AssetData, FIELD(min, "mn"), FIELD(max, "mx"), FIELD(quantity1, "q1"), FIELD(quantity2, "q2"),
           FIELD(quantity3, "q3"), FIELD(reward1, "r1"), FIELD(reward2, "r2"), FIELD(reward3, "r3"))
};

}
