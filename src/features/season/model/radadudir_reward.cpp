/*
 * Builds the reward bands of the final concert ranks and finds the band of a rank by walking the
 * list. Items are looked up once, in the constructor, so the item table has to be open before this
 * service opens; otherwise the bands stay without items.
 */
#include "features/season/model/radadudir_reward.h"

#include "core/data/model.h"

namespace Program::Model::Service::Content {

using Domain::Asset::RadadudirRewardData;

RadadudirReward::RadadudirReward(Ref<RadadudirRewardData> row) : assetModel(std::move(row)) {
    const std::pair<std::optional<int64_t>, std::optional<int32_t>> pairs[] = {
        {assetModel->reward1, assetModel->quantity1},
        {assetModel->reward2, assetModel->quantity2},
        {assetModel->reward3, assetModel->quantity3}};
    for (const auto& [code, quantity] : pairs) {
        // A pair with only a code or only a quantity is dropped.
        if (!code || !quantity) continue;
        if (const Ref<Item> item = Item::IsOpened() ? Item::GetData(*code) : nullptr) {
            itemInfos.Add(MakeRef<ItemInfo>(item, *quantity));
        }
    }
}

void RadadudirReward::Dispose() {
    itemInfos.Clear();
    assetModel = nullptr;
}

Ref<RadadudirReward> RadadudirReward::GetDataAtRank(int32_t rank) {
    for (const Ref<RadadudirReward>& row : Singleton().Datas()) {
        // With bands 1 to 1 and 2 to 10, rank 10 still belongs to the second and rank 11 to
        // neither.
        if (row->Min() <= rank && rank <= row->Max()) return row;
    }
    return nullptr;
}

const List<Ref<RadadudirReward>>& RadadudirReward::Datas() { return Singleton().Datas(); }
Ref<RadadudirReward> RadadudirReward::GetDataAtDataIndex(int index) { return Singleton().GetDataAtIndex(index); }

void RadadudirReward::Service::OpenSingleton() {
    InitContents();
    for (const Ref<RadadudirRewardData>& row : MVC::Model<int64_t, RadadudirRewardData>::Values()) {
        if (row) CheckAddData(row->code, [&row] { return MakeRef<RadadudirReward>(row); });
    }
}

}
