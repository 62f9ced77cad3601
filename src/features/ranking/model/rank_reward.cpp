/*
 * Turns the rows of two reward tables, one by bands of places and one by grade, into objects whose
 * rewards are resolved to items once, in the constructor. Each service fills itself in
 * `OpenSingleton` and sorts by code at the end. Both kinds collect their pairs through
 * `RankRewardList::Add`, so the item table has to be open first: until then every complete pair is
 * logged as missing.
 */
#include "features/ranking/model/rank_reward.h"

#include "core/analytics/client_error_log_handler.h"
#include "core/data/model.h"

namespace Program::Model::Service::Content {

using Domain::Asset::RankModeGradeRewardData;
using Domain::Asset::RankModeRewardData;
using Domain::Type::AnalystClientErrorCode;

void RankRewardList::Add(std::optional<int64_t> reward, std::optional<int32_t> quantity,
                         AnalystClientErrorCode missing) {
    if (!reward || !quantity) return;
    // The lists are made before the lookup, so a row whose items are all missing ends with two
    // empty lists instead of none.
    if (!rewards) {
        rewards = MakeRef<List<Ref<Item>>>();
        quantities = MakeRef<List<int32_t>>();
    }
    const Ref<Item> item = Item::IsOpened() ? Item::GetData(*reward) : nullptr;
    if (!item) {
        Implement::ClientErrorLogHandler::OnErrorLog(missing, *reward);
        return;
    }
    rewards->Add(item);
    quantities->Add(*quantity);
}

RewardBand::RewardBand(Ref<Domain::Asset::RewardBandData> row, AnalystClientErrorCode missing)
    : assetModel(std::move(row)) {
    list.Add(assetModel->reward1, assetModel->quantity1, missing);
    list.Add(assetModel->reward2, assetModel->quantity2, missing);
    list.Add(assetModel->reward3, assetModel->quantity3, missing);
}

RankModeReward::RankModeReward(Ref<RankModeRewardData> row)
    : RewardBand(std::move(row), AnalystClientErrorCode::RankModeReward_AddReward_Null_Item) {}

Ref<RankModeReward> RankModeReward::GetData(int64_t code) { return Singleton().GetData(code); }
int RankModeReward::DataCount() { return Singleton().DataCount(); }
Ref<RankModeReward> RankModeReward::GetDataAtIndex(int index) { return Singleton().GetDataAtIndex(index); }

// The search halves by place while the service sorts by code, so the table's codes must rise with
// its bands. With bands 1-1, 2-10 and 11-50, place 7 hits the middle row at once and place 60 ends
// with none.
Ref<RankModeReward> RankModeReward::GetDataAtRank(int32_t place) { return FindRewardBand(Singleton().Datas(), place); }

void RankModeReward::Service::OpenSingleton() {
    InitContents();
    for (const Ref<RankModeRewardData>& row : MVC::Model<int64_t, RankModeRewardData>::Values()) {
        // The constructor reads the row's columns unchecked, so null rows have to be skipped here.
        if (row) CheckAddData(row->code, [&row] { return MakeRef<RankModeReward>(row); });
    }
    Sort();
}

RankModeGradeReward::RankModeGradeReward(Ref<RankModeGradeRewardData> row) : assetModel(std::move(row)) {
    constexpr auto missing = AnalystClientErrorCode::RankModeGradeReward_AddReward_Null_Item;
    list.Add(assetModel->reward1, assetModel->quantity1, missing);
    list.Add(assetModel->reward2, assetModel->quantity2, missing);
    list.Add(assetModel->reward3, assetModel->quantity3, missing);
}

Ref<RankModeGradeReward> RankModeGradeReward::GetData(int64_t code) { return Singleton().GetData(code); }
int RankModeGradeReward::DataCount() { return Singleton().DataCount(); }
Ref<RankModeGradeReward> RankModeGradeReward::GetDataAtIndex(int index) { return Singleton().GetDataAtIndex(index); }

void RankModeGradeReward::Service::OpenSingleton() {
    InitContents();
    for (const Ref<RankModeGradeRewardData>& row : MVC::Model<int64_t, RankModeGradeRewardData>::Values()) {
        if (row) CheckAddData(row->code, [&row] { return MakeRef<RankModeGradeReward>(row); });
    }
    Sort();
}

}
