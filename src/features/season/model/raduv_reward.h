#pragma once

#include "content/domain/asset/raduv_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "features/player/model/item.h"
#include "runtime/enum_names.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service::Content {

/// The items that a band of final streaming ranks earns, valid on some dates or always. Today's rows are the list
/// that the reward popup shows.
class RaduvReward : public Core::ContentsSingleton<RaduvReward> {
    friend InternalSingleton;
    class Service;

public:
    NUVO_NESTED_ENUM(RewardDateType, None = -1, InDays = 0, FromDay = 1, ByDay = 2, Always = 3)

    explicit RaduvReward(Ref<Domain::Asset::RaduvRewardData> row);

    /// None for an unknown code, -1 included.
    static Ref<RaduvReward> GetReward(int64_t code);
    /// Builds today's list anew once the server's date has changed since it was built.
    static void RefreshTodayRewards();
    static int TodayRewardsCount();
    static Ref<RaduvReward> GetTodayRewardWithIndex(int index);
    /// By their best rank.
    static const List<Ref<RaduvReward>>& TodayRewardEnumerator();

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    RewardDateType DateType() const { return dateType; }
    DateTime StartAt() const { return startAt; }
    DateTime EndAt() const { return endAt; }
    const List<Ref<ItemInfo>>& ItemInfos() const { return itemInfos; }
    int32_t Min() const { return assetModel ? assetModel->rangeMin : -1; }
    /// -1 for an open-ended band.
    int32_t Max() const { return assetModel ? assetModel->rangeMax.value_or(-1) : -1; }
    /// Both bounds are inclusive.
    bool IsItIncluded(DateTime date) const;
    void Dispose();

private:
    void AddItem(int64_t code, int32_t quantity);

    Ref<Domain::Asset::RaduvRewardData> assetModel;
    RewardDateType dateType = RewardDateType::None;
    DateTime startAt = DateTime::MinValue;
    DateTime endAt = DateTime::MinValue;
    List<Ref<ItemInfo>> itemInfos;
};

class RaduvReward::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, RaduvReward> {
public:
    void FindTodayRewards();

    List<Ref<RaduvReward>> todayRewards;
    DateTime today = DateTime::MinValue;

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
};

}
