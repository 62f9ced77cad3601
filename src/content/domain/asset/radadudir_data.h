/*
 * Describes the concert mode in three kinds of rows: the season with its four songs, the tuning of
 * play, and the rewards by rank. No row names another; the tuning is found by its code and the
 * reward by the band that holds the rank.
 */
#pragma once

#include "content/domain/asset/asset_data.h"

namespace Program::Model::Domain::Asset {

/// A concert season.
struct RadadudirData : AssetData<int64_t> {
    int64_t startAt = 0;
    // A moment t is in the season when startAt <= t < endAt, so the next season can start at this
    // very moment without overlap.
    int64_t endAt = 0; // exclusive
    int64_t music1 = 0;
    int64_t music2 = 0;
    int64_t music3 = 0;
    int64_t music4 = 0;

    RECORD(AssetData, FIELD(startAt, "sa"), FIELD(endAt, "ea"), FIELD(music1, "m1"), FIELD(music2, "m2"),
           FIELD(music3, "m3"), FIELD(music4, "m4"))
};

/// The code is the RankModeType plus 1.
struct RadadudirBalanceData : AssetData<int64_t> {
    // For example, the RankModeType with value 2 finds its tuning under code 3.
    int32_t musicDifficult = 0;
    double noteDrop = 0;
    int32_t missPenalty = 0;
    int32_t minLife = 0;
    double noteTypeProb1 = 0;
    double noteTypeProb2 = 0;
    double noteTypeProb3 = 0;
    double noteTypeProb4 = 0;

    RECORD(AssetData, FIELD(musicDifficult, "md"), FIELD(noteDrop, "nd"), FIELD(missPenalty, "mp"),
           FIELD(minLife, "ml"), FIELD(noteTypeProb1, "ntp1"), FIELD(noteTypeProb2, "ntp2"),
           FIELD(noteTypeProb3, "ntp3"), FIELD(noteTypeProb4, "ntp4"))
};

/// The reward of a band of ranks, both ends inclusive.
struct RadadudirRewardData : AssetData<int64_t> {
    // A band of 4 to 10 covers seven ranks, and a neighbour has to start at 11 to share none.
    int32_t min = 0;
    int32_t max = 0;
    // Rewards and quantities pair up by number and are optional separately, so check both.
    std::optional<int64_t> reward1;
    std::optional<int64_t> reward2;
    std::optional<int64_t> reward3;
    std::optional<int32_t> quantity1;
    std::optional<int32_t> quantity2;
    std::optional<int32_t> quantity3;

    RECORD(AssetData, FIELD(min, "mn"), FIELD(max, "mx"), FIELD(reward1, "r1"), FIELD(reward2, "r2"),
           FIELD(reward3, "r3"), FIELD(quantity1, "q1"), FIELD(quantity2, "q2"), FIELD(quantity3, "q3"))
};

}
