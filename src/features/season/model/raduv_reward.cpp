/*
 * Turns the reward table into rows with a date rule and a list of items, and keeps a sorted list
 * of those valid today. Opening the service loads the rows and builds that list;
 * RefreshTodayRewards and TodayRewardsCount rebuild it after the server's date changes. The index
 * lookup and TodayRewardEnumerator read the list as it stands, so one of those two has to be
 * called first.
 */
#include "features/season/model/raduv_reward.h"

#include "core/analytics/client_error_log_handler.h"
#include "core/data/model.h"
#include "foundation/time/time_extension.h"
#include "net/net_time.h"

namespace Program::Model::Service::Content {

using Domain::Asset::RaduvRewardData;
using Domain::Type::AnalystClientErrorCode;

RaduvReward::RaduvReward(Ref<RaduvRewardData> row) : assetModel(std::move(row)) {
    const auto& sheet = *assetModel;
    if (sheet.startAt && sheet.endAt) dateType = RewardDateType::InDays;
    else if (sheet.startAt) dateType = RewardDateType::FromDay;
    else if (sheet.endAt) dateType = RewardDateType::ByDay;
    else dateType = RewardDateType::Always;
    // A missing bound stays at MinValue, so only dateType tells whether startAt and endAt mean
    // anything.
    if (sheet.startAt) startAt = TimeExtension::MsToDateTime(*sheet.startAt);
    if (sheet.endAt) endAt = TimeExtension::MsToDateTime(*sheet.endAt);
    AddItem(sheet.rewardCode1, sheet.rewardAmount1);
    // Each later pair counts only when it is complete; the third does not depend on the second.
    if (sheet.rewardCode2 && sheet.rewardAmount2) AddItem(*sheet.rewardCode2, *sheet.rewardAmount2);
    if (sheet.rewardCode3 && sheet.rewardAmount3) AddItem(*sheet.rewardCode3, *sheet.rewardAmount3);
}

void RaduvReward::AddItem(int64_t code, int32_t quantity) {
    const Ref<Item> item = Item::IsOpened() ? Item::GetData(code) : nullptr;
    // An unknown code is logged and skipped, so itemInfos can be shorter than the table row.
    if (!item) {
        return Implement::ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RaduvReward_AddItemData_Null_Item,
                                                            code);
    }
    itemInfos.Add(MakeRef<ItemInfo>(item, quantity));
}

bool RaduvReward::IsItIncluded(DateTime date) const {
    switch (dateType) {
        case RewardDateType::InDays: return startAt <= date && date <= endAt;
        case RewardDateType::FromDay: return startAt <= date;
        case RewardDateType::ByDay: return date <= endAt;
        case RewardDateType::Always: return true;
        default: return false;
    }
}

void RaduvReward::Dispose() {
    startAt = endAt = DateTime::MinValue;
    itemInfos.Clear();
    assetModel = nullptr;
}

Ref<RaduvReward> RaduvReward::GetReward(int64_t code) { return Singleton().GetData(code); }

void RaduvReward::RefreshTodayRewards() {
    Service& service = Singleton();
    const DateTime now = Core::NetTime::Time();
    // Only the calendar date counts: a list built at 23:50 is rebuilt at 00:10 but not at 23:55.
    if (now.Date() == service.today.Date()) return;
    service.FindTodayRewards();
}

int RaduvReward::TodayRewardsCount() {
    RefreshTodayRewards();
    return Singleton().todayRewards.Count();
}

Ref<RaduvReward> RaduvReward::GetTodayRewardWithIndex(int index) {
    return Singleton().todayRewards.GetOrDefault(index);
}

// This is the service's own list, which a rebuild clears and refills, so do not rely on positions
// in it across a refresh.
const List<Ref<RaduvReward>>& RaduvReward::TodayRewardEnumerator() { return Singleton().todayRewards; }

void RaduvReward::Service::FindTodayRewards() {
    todayRewards.Clear();
    // One time is taken for the whole pass, and storing it is what stops the next refresh from
    // rebuilding.
    today = Core::NetTime::Time();
    for (const Ref<RaduvReward>& row : Datas()) {
        if (row->IsItIncluded(today)) todayRewards.Add(row);
    }
    todayRewards.Sort([](const Ref<RaduvReward>& left, const Ref<RaduvReward>& right) {
        return left->Min() < right->Min();
    });
}

void RaduvReward::Service::OpenSingleton() {
    InitContents();
    for (const Ref<RaduvRewardData>& row : MVC::Model<int64_t, RaduvRewardData>::Values()) {
        // With a repeated code the first row stays.
        if (row && !ContainsKey(row->code)) BaseData().Set(row->code, MakeRef<RaduvReward>(row));
    }
    FindTodayRewards();
}

void RaduvReward::Service::CloseSingleton() {
    todayRewards.Clear();
    Dispose();
}

}
