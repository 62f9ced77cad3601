/*
 * Describes the streaming mode: its songs and their order, the tuning of play for a difficulty,
 * the mixes of note families, and the rewards by rank. Tuning and note mix are separate rows and
 * neither names the other, so a play needs one of both.
 */
#pragma once

#include "content/domain/asset/asset_data.h"
#include "content/domain/type/stage_types.h"

namespace Program::Model::Domain::Asset {

/// A song of the streaming mode.
struct RaduvModeData : AssetData<int64_t> {
    int64_t musicCode = 0;
    int32_t orderBy = 0;
    bool expose = false;

    RECORD(AssetData, FIELD(musicCode, "m"), FIELD(orderBy, "ob"), FIELD(expose, "e"))
};

// The tuning of play for one DifficultType. The note mix is not part of it.
struct RaduvModeBalanceData : AssetData<int64_t> {
    Type::DifficultType difficult{};
    double noteDrop = 0;
    int32_t missPenalty = 0;
    int32_t minLife = 0;
    int32_t useGimmick = 0;

    RECORD(AssetData, FIELD(difficult, "d"), FIELD(noteDrop, "nd"), FIELD(missPenalty, "mp"), FIELD(minLife, "ml"),
           FIELD(useGimmick, "ug"))
};

/// A mix of note families, in percent. One is drawn for each play.
struct RaduvNoteTypeBalanceData : AssetData<int64_t> {
    // As these are percentages, 12.5 means one note in eight, where a fraction would be 0.125.
    double noteTypeProb1 = 0;
    double noteTypeProb2 = 0;
    double noteTypeProb3 = 0;
    double noteTypeProb4 = 0;

    RECORD(AssetData, FIELD(noteTypeProb1, "ntp1"), FIELD(noteTypeProb2, "ntp2"), FIELD(noteTypeProb3, "ntp3"),
           FIELD(noteTypeProb4, "ntp4"))
};

/// The reward of a band of ranks. An absent bound or date is open.
struct RaduvRewardData : AssetData<int64_t> {
    int32_t rangeMin = 0;
    // With rangeMin 101 and no maximum, the band takes in rank 101 and all worse ones. Replacing
    // an absent maximum by 0 would shut out those ranks.
    std::optional<int32_t> rangeMax;
    std::optional<int64_t> startAt;
    std::optional<int64_t> endAt;
    // The first reward is a plain pair that starts at 0, while the second and third can be absent.
    int64_t rewardCode1 = 0;
    int32_t rewardAmount1 = 0;
    std::optional<int64_t> rewardCode2;
    std::optional<int32_t> rewardAmount2;
    std::optional<int64_t> rewardCode3;
    std::optional<int32_t> rewardAmount3;

    RECORD(AssetData, FIELD(rangeMin, "mn"), FIELD(rangeMax, "mx"), FIELD(startAt, "sa"), FIELD(endAt, "ea"),
           FIELD(rewardCode1, "r1"), FIELD(rewardAmount1, "q1"), FIELD(rewardCode2, "r2"), FIELD(rewardAmount2, "q2"),
           FIELD(rewardCode3, "r3"), FIELD(rewardAmount3, "q3"))
};

}
