/*
 * Turns a step into a column by listing the seven columns in order and indexing that list from 0,
 * with a fallback outside it.
 */
#include "content/domain/asset/mission_data.h"

namespace Program::Model::Domain::Asset {

int64_t AttendanceData::GetRewardItem(int32_t step) const {
    const List items = {rewardItem1, rewardItem2, rewardItem3, rewardItem4, rewardItem5, rewardItem6, rewardItem7};
    // Widening first keeps the subtraction from overflowing at the lowest int32_t. Step 7 reads
    // index 6.
    return items.GetOrDefault(int64_t{step} - 1, -1);
}

int32_t AttendanceData::GetQuantity(int32_t step) const {
    const List quantities = {quantity1, quantity2, quantity3, quantity4, quantity5, quantity6, quantity7};
    return quantities.GetOrDefault(int64_t{step} - 1, 0);
}

}
