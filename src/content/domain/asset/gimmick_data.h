#pragma once

#include "content/domain/asset/asset_data.h"
#include "content/domain/type/stage_types.h"

namespace Program::Model::Domain::Asset {

struct GimmickData : AssetData<int64_t> {
    Type::GimmickType type{};
    double prob = 0;
    double increaseValue = 0;
    int32_t maxCount = 0;
    double goodProb = 0; // the chance that a Question turns out good

    RECORD(AssetData, FIELD(type, "t"), FIELD(prob, "p"), FIELD(increaseValue, "iv"), FIELD(maxCount, "mc"),
           FIELD(goodProb, "gp"))
};

/// The gimmick codes for the early and the later part of a song.
struct GimmickGroupData : AssetData<int64_t> {
    std::optional<int32_t> earlyGimmick1;
    std::optional<int32_t> earlyGimmick2;
    std::optional<int32_t> earlyGimmick3;
    std::optional<int32_t> laterGimmick1;
    std::optional<int32_t> laterGimmick2;
    std::optional<int32_t> laterGimmick3;

    RECORD(AssetData, FIELD(earlyGimmick1, "eg1"), FIELD(earlyGimmick2, "eg2"), FIELD(earlyGimmick3, "eg3"),
           FIELD(laterGimmick1, "lg1"), FIELD(laterGimmick2, "lg2"), FIELD(laterGimmick3, "lg3"))
};

}
