#pragma once

#include "content/domain/entity/entity.h"

namespace Program::Model::Domain::Entity {

/// The day's five missions. A mission id of -1 means none; a reply may leave out the slots after the first.
struct DailyAchieveMission : Entity {
    int64_t missionId1 = -1;
    int32_t value1 = 0;
    bool take1 = false;
    int64_t missionId2 = -1;
    int32_t value2 = 0;
    bool take2 = false;
    int64_t missionId3 = -1;
    int32_t value3 = 0;
    bool take3 = false;
    int64_t missionId4 = -1;
    int32_t value4 = 0;
    bool take4 = false;
    int64_t missionId5 = -1;
    int32_t value5 = 0;
    bool take5 = false;

    RECORD(Entity, FIELD_REQUIRED(missionId1), FIELD(value1), FIELD(take1), FIELD(missionId2), FIELD(value2),
           FIELD(take2), FIELD(missionId3), FIELD(value3), FIELD(take3), FIELD(missionId4), FIELD(value4), FIELD(take4),
           FIELD(missionId5), FIELD(value5), FIELD(take5))

    /// One slot on its own.
    struct Data {
        int32_t index = 0; // counted from 1; 0 for no slot
        int64_t missionId = -1;
        int32_t value = 0;
        bool take = false;
    };

    static constexpr int Count() { return 5; }
    /// An empty Data outside 0 to 4.
    Data operator[](int index) const;
    void SetTake(int index);
    /// The first slot whose reward is not taken, or else the last.
    Data GetCurrent() const;
};

struct LimitedAchieveMission : Entity {
    int64_t missionId = -1;
    int32_t value = 0;
    bool take = false;

    RECORD(Entity, FIELD(missionId), FIELD(value), FIELD(take))
};

struct EventStatus : Entity {
    int64_t eventId = -1;
    int32_t value = 0;
    int32_t takeCount = 0;
    int64_t lastResetAt = 0;

    RECORD(Entity, FIELD(eventId), FIELD(value), FIELD(takeCount), FIELD_MOMENT(lastResetAt))
};

struct AttendanceEntity : Entity {
    int64_t attendanceId = 0;
    int32_t step = 0;
    int64_t updatedAt = 0;

    RECORD(Entity, FIELD(attendanceId), FIELD(step), FIELD_MOMENT(updatedAt))
};

}
