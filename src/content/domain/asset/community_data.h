/*
 * Rows for the levels of a club's activity box, for its weekly rank rewards and for badges.
 * CommunityRankRewardData adds no fields to RewardBandData; it only makes a distinct type.
 */
#pragma once

#include "content/domain/asset/asset_data.h"
#include "content/domain/asset/reward_band_data.h"
#include "content/domain/type/text_id.h"

namespace Program::Model::Domain::Asset {

/// A level of the club's activity box.
struct CommunityActRewardData : AssetData<int64_t> {
    int32_t pointCondition = 0;
    int64_t itemId = 0;
    // Shared by boxImage and npcImage, so both pictures of a level lie under the same location.
    int64_t imageLocation = 0;
    std::string boxImage;
    std::string npcImage;
    TextId name = 0;
    TextId message = 0;
    int32_t level = 0;

    RECORD(AssetData, FIELD(pointCondition, "p"), FIELD(itemId, "b"), FIELD(imageLocation, "l"), FIELD(boxImage, "ig"),
           FIELD(npcImage, "in"), FIELD(name, "n"), FIELD(message, "m"), FIELD(level, "lv"))
};

/// The weekly reward of a band of club ranks.
struct CommunityRankRewardData : RewardBandData {};

struct BadgeData : AssetData<int64_t> {
    int64_t location = 0;
    std::string filename;

    RECORD(AssetData, FIELD(location, "l"), FIELD(filename, "i"))
};

}
