#include "features/stage/model/mission_rule.h"

namespace Program::Model::Service::Content::MissionRule {

namespace {

bool IsMultiple(ConditionType type) {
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
    if (IsMultiple(type)) {
        const auto divisor = static_cast<int64_t>(item.CompareValue().GetNumber());
        const int64_t remainder = divisor == 0 ? 0 : static_cast<int64_t>(value) % divisor;
        if (item.CompareType() == CompareType::SccEqual) return remainder == 0;
        if (item.CompareType() == CompareType::SccNotEqual) return remainder != 0;
        return false;
    }
    return item.DoCompare(value);
}

int32_t MissionFlag(int index) {
    if (index == 1) return 2;
    if (index == 2) return 4;
    return 1;
}

}
