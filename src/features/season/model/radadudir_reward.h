#pragma once

#include "content/domain/asset/radadudir_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "features/player/model/item.h"

namespace Program::Model::Service::Content {

/// The items that a band of final concert ranks earns, both ends inclusive.
class RadadudirReward : public Core::ContentsSingleton<RadadudirReward> {
    friend InternalSingleton;
    class Service;

public:
    explicit RadadudirReward(Ref<Domain::Asset::RadadudirRewardData> row);

    /// The first row in sheet order whose band holds the rank; none outside every band.
    static Ref<RadadudirReward> GetDataAtRank(int32_t rank);
    /// In sheet order.
    static const List<Ref<RadadudirReward>>& Datas();
    static Ref<RadadudirReward> GetDataAtDataIndex(int index);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    int32_t Min() const { return assetModel ? assetModel->min : -1; }
    int32_t Max() const { return assetModel ? assetModel->max : -1; }
    /// The complete pairs whose item the item table has.
    const List<Ref<ItemInfo>>& ItemInfos() const { return itemInfos; }
    void Dispose();

private:
    Ref<Domain::Asset::RadadudirRewardData> assetModel;
    List<Ref<ItemInfo>> itemInfos;
};

class RadadudirReward::Service : public Core::ISingleton, public Core::ContentsSortMapBase<int64_t, RadadudirReward> {
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
    bool SortComparison(const RadadudirReward&, const RadadudirReward&) const override { return false; }
};

}
