/*
 * Holds the rows for missions, attendance boards and events, which name their rewards by item code
 * and quantity. The rows are plain data: RECORD ties their fields to short keys, and progress is
 * not kept here. AttendanceData alone adds lookups, which turn a step into one of its numbered
 * columns.
 */
#pragma once

#include "content/domain/asset/asset_data.h"
#include "content/domain/type/mission_types.h"
#include "content/domain/type/text_id.h"

namespace Program::Model::Domain::Asset {

// A mission that pays rewardQuantity of rewardItem. An absent param is not the same as a param of
// 0, so test for it before use.
struct AchieveMissionData : AssetData<int64_t> {
    Type::AchieveType type{};
    std::optional<int32_t> param;
    int32_t value = 0; // the count to reach
    int64_t rewardItem = 0;
    int32_t rewardQuantity = 0;
    int32_t unlockChapter = 0;
    int32_t option = 0; // the order number of a limited mission
    bool daily = false;
    Type::SceneMoveType sceneType{};
    TextId missionTitle = 0;

    RECORD(AssetData, FIELD(type, "t"), FIELD(param, "p"), FIELD(value, "v"), FIELD(rewardItem, "ri"),
           FIELD(rewardQuantity, "rq"), FIELD(unlockChapter, "uc"), FIELD(option, "o"), FIELD(daily, "d"),
           FIELD(sceneType, "st"), FIELD(missionTitle, "mt"))
};

/// A board of seven daily rewards. Both ends of its period are inclusive.
struct AttendanceData : AssetData<int64_t> {
    // As both ends count, a moment equal to endAt still belongs to the board.
    int64_t startAt = 0;
    int64_t endAt = 0;
    // The number in the name is the step. The getters list these columns by hand, so a further
    // pair needs its fields, its RECORD entries and a place in both lists.
    int64_t rewardItem1 = 0;
    int32_t quantity1 = 0;
    int64_t rewardItem2 = 0;
    int32_t quantity2 = 0;
    int64_t rewardItem3 = 0;
    int32_t quantity3 = 0;
    int64_t rewardItem4 = 0;
    int32_t quantity4 = 0;
    int64_t rewardItem5 = 0;
    int32_t quantity5 = 0;
    int64_t rewardItem6 = 0;
    int32_t quantity6 = 0;
    int64_t rewardItem7 = 0;
    int32_t quantity7 = 0;

    RECORD(AssetData, FIELD(startAt, "sa"), FIELD(endAt, "ea"), FIELD(rewardItem1, "ri1"), FIELD(quantity1, "q1"),
           FIELD(rewardItem2, "ri2"), FIELD(quantity2, "q2"), FIELD(rewardItem3, "ri3"), FIELD(quantity3, "q3"),
           FIELD(rewardItem4, "ri4"), FIELD(quantity4, "q4"), FIELD(rewardItem5, "ri5"), FIELD(quantity5, "q5"),
           FIELD(rewardItem6, "ri6"), FIELD(quantity6, "q6"), FIELD(rewardItem7, "ri7"), FIELD(quantity7, "q7"))

    /// Steps count from 1. Any other gives -1 and 0.
    int64_t GetRewardItem(int32_t step) const;
    // Ask for the same step as in GetRewardItem: step 3 pairs rewardItem3 with quantity3.
    int32_t GetQuantity(int32_t step) const;
};

// Unlike AchieveMissionData, this row takes a list of params, which may be empty, and keeps its
// type as a bare number.
struct EventData : AssetData<int64_t> {
    int32_t type = 0;
    List<int64_t> param;
    int32_t value = 0;
    int64_t rewardItem = 0;
    int32_t rewardQuantity = 0;
    std::optional<int32_t> resetPeriod; // absent for never
    std::optional<int32_t> maxTime;     // absent for once
    // Either end can be absent without the other, so test them one by one before comparing.
    std::optional<int64_t> startAt;
    std::optional<int64_t> endAt;

    RECORD(AssetData, FIELD(type, "t"), FIELD(param, "p"), FIELD(value, "v"), FIELD(rewardItem, "ri"),
           FIELD(rewardQuantity, "rq"), FIELD(resetPeriod, "rp"), FIELD(maxTime, "mt"), FIELD(startAt, "sa"),
           FIELD(endAt, "ea"))
};

}
