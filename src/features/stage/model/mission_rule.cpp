/*
 * Judges the value a play observed for a mission by the type of its first condition item, and maps
 * a mission's place to its bit.
 */
#include "features/stage/model/mission_rule.h"

namespace Program::Model::Service::Content::MissionRule {

namespace {

bool IsMultiple(ConditionType type) {
    // Both range tests here rely on the declared order of the enum, so a type inserted between the
    // bounds changes group.
    return type >= ConditionType::ScNoteTypeValidJudgeMultipleCount && type <= ConditionType::ScCriticalMultipleCount;
}

bool ObservesSuccess(ConditionType type) {
    return type == ConditionType::ScCellFamilyTypeEachAll ||
           (type >= ConditionType::ScClothesCode && type <= ConditionType::ScCellCode);
}

}

bool IsMet(const Item& item, double value) {
    const ConditionType type = item.ConditionType();
    if (type == ConditionType::ScAlwaysTrue) return true;
    if (ObservesSuccess(type)) return value != 0;
    if (IsMultiple(type)) return item.CompareMultiple(value, type < ConditionType::ScTotalActivateSkillMultipleCount);
    // Reached by the types that none of the tests above claims.
    return item.DoCompare(value);
}

int32_t MissionFlag(int index) {
    if (index == 1) return 2;
    if (index == 2) return 4;
    return 1;
}

}
