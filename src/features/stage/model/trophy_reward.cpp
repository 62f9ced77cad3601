/*
 * Loads the trophy rewards and answers which one comes next. Opening files each reward under its
 * code and its gauge level and then numbers them all; NextToTake() relies on those numbers,
 * stepping from the reward last taken to the index after it.
 */
#include "features/stage/model/trophy_reward.h"

#include "core/analytics/client_error_log_handler.h"
#include "core/data/model.h"

namespace Program::Model::Service::Content {

using Domain::Asset::TrophyRewardData;

// A reward whose item is not found is logged but still built, so callers must expect a null
// RewardItem().
TrophyReward::TrophyReward(Ref<TrophyRewardData> row) : assetmodel(std::move(row)) {
    if (Item::IsOpened()) rewardItem = Item::GetData(assetmodel->reward);
    if (!rewardItem) {
        Implement::ClientErrorLogHandler::OnErrorLog(
            Implement::AnalystClientErrorCode::TrophyReward_Init_Null_RewardItem, assetmodel->reward);
    }
}

int TrophyReward::DataCount() { return Singleton().DataCount(); }
Ref<TrophyReward> TrophyReward::GetData(int64_t code) { return IsOpened() ? Singleton().GetData(code) : nullptr; }
Ref<TrophyReward> TrophyReward::GetDataByIndex(int index) { return Singleton().GetDataAtIndex(index); }

Ref<TrophyReward> TrophyReward::GetNextData(const Ref<TrophyReward>& data) {
    return data ? GetDataByIndex(data->Index() + 1) : nullptr;
}

const List<Ref<TrophyReward>>* TrophyReward::GetDatasByLevel(int32_t level) {
    return Singleton().levelList.Find(level);
}

// A code that is not 0 and matches no reward gives null, not the first reward.
Ref<TrophyReward> TrophyReward::NextToTake(int64_t lastTakenCode) {
    return lastTakenCode == 0 ? GetDataByIndex(0) : GetNextData(GetData(lastTakenCode));
}

void TrophyReward::Service::OpenSingleton() {
    for (const Ref<TrophyRewardData>& row : MVC::Model<int64_t, TrophyRewardData>::Values()) {
        if (!row || ContainsKey(row->code)) continue;
        const auto reward = MakeRef<TrophyReward>(row);
        CheckAddData(row->code, reward);
        List<Ref<TrophyReward>>& level = levelList.GetOrAdd(row->gaugeLevel);
        level.Add(reward);
        // Sorted after each insertion, so the order of the rows does not matter.
        level.Sort([](const Ref<TrophyReward>& left, const Ref<TrophyReward>& right) {
            return left->Condition() < right->Condition();
        });
    }
    // Numbered only when all rows are in, since a later insertion could shift positions.
    for (int index = 0; index < DataCount(); ++index) Datas()[index]->index = index;
    InitContents();
}

void TrophyReward::Service::CloseSingleton() {
    levelList.Clear();
    Dispose();
}

}
