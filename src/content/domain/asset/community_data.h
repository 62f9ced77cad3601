#pragma once

#include "content/domain/asset/asset_data.h"
#include "content/domain/type/text_id.h"

namespace Program::Model::Domain::Asset {

/// A level of the club's activity box.
struct CommunityActRewardData : AssetData<int64_t> {
    int32_t pointCondition = 0;
    int64_t itemId = 0;
    int64_t imageLocation = 0;
    std::string boxImage;
    std::string npcImage;
    TextId name = 0;
    TextId message = 0;
    int32_t level = 0;

    RECORD(AssetData, FIELD(pointCondition, "p"), FIELD(itemId, "b"), FIELD(imageLocation, "l"), FIELD(boxImage, "ig"),
           FIELD(npcImage, "in"), FIELD(name, "n"), FIELD(message, "m"), FIELD(level, "lv"))
};

/// The reward of a band of club ranks, both ends inclusive. Bands ascend and do not overlap.
struct CommunityRankRewardData : AssetData<int64_t> {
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

struct BadgeData : AssetData<int64_t> {
    int64_t location = 0;
    std::string filename;

    RECORD(AssetData, FIELD(location, "l"), FIELD(filename, "i"))
};

}
