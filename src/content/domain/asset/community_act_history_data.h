#pragma once

#include "content/domain/type/community_types.h"
#include "runtime/json/record.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Domain::Asset {

/// An entry of the player's saved club activity.
struct CommunityActHistoryData : Record {
    Type::CommunityTendencyType TendencyType{};
    Type::CommunityActDetailType ActDetailType{};
    std::string DateStr; // "yyyyMMdd"
    int32_t Point = 0;

    RECORD(Record, FIELD(TendencyType, "tt"), FIELD(ActDetailType, "at"), FIELD(DateStr, "dt"), FIELD(Point, "p"))

    /// Not saved: it follows from DateStr.
    DateTime Date;

private:
    void OnRead() override;
};

}
