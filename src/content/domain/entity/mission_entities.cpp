/*
 * Gives the five separately named mission slots an array-like view.
 */
#include "content/domain/entity/mission_entities.h"

namespace Program::Model::Domain::Entity {

DailyAchieveMission::Data DailyAchieveMission::operator[](int index) const {
    switch (index) {
        case 0: return {1, missionId1, value1, take1};
        case 1: return {2, missionId2, value2, take2};
        case 2: return {3, missionId3, value3, take3};
        case 3: return {4, missionId4, value4, take4};
        case 4: return {5, missionId5, value5, take5};
        default: return {};
    }
}

// Takes an index from 0, whereas Data::index counts from 1: SetTake(2) marks `take3`. Indexes
// outside 0 to 4 change nothing.
void DailyAchieveMission::SetTake(int index) {
    bool* takes[] = {&take1, &take2, &take3, &take4, &take5};
    if (index >= 0 && index < Count()) *takes[index] = true;
}

DailyAchieveMission::Data DailyAchieveMission::GetCurrent() const {
    // Stopping at 4 keeps the result a real slot even when all five are taken. With `take1` and
    // `take2` set, it ends at 2 and returns mission 3.
    int index = 0;
    while (index < Count() - 1 && (*this)[index].take) ++index;
    return (*this)[index];
}

}
