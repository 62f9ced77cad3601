#pragma once

#include "content/domain/asset/asset_data.h"
#include "content/domain/type/text_id.h"

namespace Program::Model::Domain::Asset {

/// Chapters are numbered 1, 2, 3 ... in the order of their codes.
struct ChapterData : AssetData<int64_t> {
    int32_t chapterIndex = 0;
    int32_t limitedAutoBalance = 0; // the highest auto-balance level that its stages may use
    TextId title = 0;
    int64_t location = 0;
    std::string thumbnail;

    RECORD(AssetData, FIELD(chapterIndex, "i"), FIELD(limitedAutoBalance, "lab"), FIELD(title, "tt"),
           FIELD(location, "l"), FIELD(thumbnail, "it"))
};

/// Eases a stage for a player who keeps failing it. The code is the level; the changes are percentages.
struct AutobalanceData : AssetData<int64_t> {
    int32_t stageFailCount = 0;
    double topPerfectIncrease = 0;
    double topGreateIncrease = 0;
    double bottomPerfectIncrease = 0;
    double bottomGreateIncrease = 0;
    double missPenaltyDecrease = 0;

    RECORD(AssetData, FIELD(stageFailCount, "sfc"), FIELD(topPerfectIncrease, "tpi"), FIELD(topGreateIncrease, "tgi"),
           FIELD(bottomPerfectIncrease, "bpi"), FIELD(bottomGreateIncrease, "bgi"), FIELD(missPenaltyDecrease, "mpd"))
};

struct TrophyRewardData : AssetData<int64_t> {
    int32_t gaugeLevel = 0;
    int32_t count = 0;
    int64_t reward = 0; // item code
    int32_t quantity = 0;

    RECORD(AssetData, FIELD(gaugeLevel, "tgl"), FIELD(count, "tc"), FIELD(reward, "ri"), FIELD(quantity, "rc"))
};

}
