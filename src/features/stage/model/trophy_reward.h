#pragma once

#include "content/domain/asset/chapter_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "features/player/model/item.h"

namespace Program::Model::Service::Content {

/// One step of the trophy track: an item that the player may take once the trophies of all chapters reach its count.
/// Rewards are taken in the order of their sheet and shown by gauge level.
class TrophyReward : public Core::ContentsSingleton<TrophyReward> {
    friend InternalSingleton;
    class Service;

public:
    explicit TrophyReward(Ref<Domain::Asset::TrophyRewardData> row);

    static int DataCount();
    static Ref<TrophyReward> GetData(int64_t code);
    static Ref<TrophyReward> GetDataByIndex(int index);
    /// The reward after that one; none after the last one.
    static Ref<TrophyReward> GetNextData(const Ref<TrophyReward>& data);
    /// Ascending by count; none for a level without rewards.
    static const List<Ref<TrophyReward>>* GetDatasByLevel(int32_t level);
    /// The next reward to take after the one last taken (0 for none yet).
    static Ref<TrophyReward> NextToTake(int64_t lastTakenCode);

    int64_t Code() const { return assetmodel ? assetmodel->code : -1; }
    int Index() const { return index; }
    int32_t GaugeLevel() const { return assetmodel ? assetmodel->gaugeLevel : 0; }
    int32_t Condition() const { return assetmodel ? assetmodel->count : 0; }
    int64_t RewardItemCode() const { return assetmodel ? assetmodel->reward : 0; }
    /// None when the item table has no such item.
    const Ref<Item>& RewardItem() const { return rewardItem; }
    int32_t Quantity() const { return assetmodel ? assetmodel->quantity : 0; }
    void Dispose() {
        assetmodel = nullptr;
        rewardItem = nullptr;
    }

private:
    Ref<Domain::Asset::TrophyRewardData> assetmodel;
    Ref<Item> rewardItem;
    int index = -1;
};

class TrophyReward::Service : public Core::ISingleton, public Core::ContentsSortMapBase<int64_t, TrophyReward> {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    OrderedMap<int32_t, List<Ref<TrophyReward>>> levelList;

protected:
    bool SortComparison(const TrophyReward& left, const TrophyReward& right) const override {
        return left.Code() < right.Code();
    }
};

}
