/*
 * Holds the mission catalogue and the server's last replies on daily and limited progress, and
 * derives from them the current mission, its count and a completion flag for each chain. A report
 * through SetUpdateDirty only raises a flag; HttpUpdate does the reading, and does nothing while
 * the flag is down. A refresh clears the old state, stores a reply and then parses it, since the
 * parse functions work on the stored reply. The static functions forward to the one service
 * object, which holds all of this state. Claiming a reward changes nothing here: it reports the
 * clear to analytics and passes the result to the caller.
 */
#include "features/player/model/missions/achieve_mission.h"

#include "core/analytics/analyst.h"
#include "core/data/model.h"
#include "features/player/model/item.h"
#include "net/api/achieve_api.h"
#include "net/except_handler.h"
#include "runtime/pending.h"

namespace Program::Model::Service::Content {

using Core::ExceptHandler;

namespace {

AchieveMission::HttpResult ToResult(int32_t status) {
    if (status == ApiCode::SUCCESS) return AchieveMission::HttpResult::OK;
    if (status == ApiCode::NOT_EXISTS_AVAILABLE_MISSION_CLEAR_REWARD) {
        return AchieveMission::HttpResult::NOT_EXISTS_AVAILABLE_MISSION_CLEAR_REWARD;
    }
    // Every status other than these two ends up as EXCEPT, so callers cannot tell a network
    // failure from another server error.
    return AchieveMission::HttpResult::EXCEPT;
}

// Replaces the handled codes rather than adding to them, so codes declared for an earlier request
// do not carry over. For that reason it is called right before each request in this file.
void DeclareHandledCodes() {
    ExceptHandler::ClearHandledApiCodes();
    ExceptHandler::SetHandledApiCode(ApiCode::NOT_EXISTS_AVAILABLE_MISSION_CLEAR_REWARD);
}

/// A reply for a task to wait on: its result and its value. The handle stays out of it, since the handle keeps this
/// callback and the two would keep each other alive.
template <class T>
Delegate<void(Ref<HttpClient::Handler>, T)> Answer(const Pending<AchieveMission::HttpResult, T>& reply) {
    // Only the callback is captured. A reference to `reply` would tie the delegate to a local of
    // the waiting coroutine.
    const auto answer = reply.Callback();
    return [answer](Ref<HttpClient::Handler> handle, T value) { answer(ToResult(handle->Status()), std::move(value)); };
}

}

List<Ref<AchieveMission>> AchieveMission::Datas() { return Singleton().ContentsMapBase::Datas(); }
Ref<AchieveMission> AchieveMission::GetData(int64_t code) { return Singleton().ContentsMapBase::GetData(code); }
// Hands out the stored reply itself, so a slot marked taken through it is what the next ParseDaily
// sees. None until a refresh has succeeded.
Ref<AchieveMission::DailyAchieveMission> AchieveMission::GetDailyStatus() { return Singleton().dailyStatus; }
Ref<AchieveMission::LimitedList> AchieveMission::GetLimitedStatus() { return Singleton().limitedStatus; }
bool AchieveMission::DailyComplete() { return Singleton().dailyComplete; }
bool AchieveMission::LimitedComplete() { return Singleton().limitedComplete; }
Ref<AchieveMission> AchieveMission::CurrentDaily() { return Singleton().currentDaily; }
Ref<AchieveMission> AchieveMission::CurrentLimited() { return Singleton().currentLimited; }
int32_t AchieveMission::CurrentDailyOrder() { return Singleton().currentDailyOrder; }
int32_t AchieveMission::CurrentDailyCount() { return Singleton().currentDailyCount; }
// Changes only the derived count. The stored reply keeps its value, and a later parse that finds a
// current mission takes the count from there again.
void AchieveMission::SetCurrentDailyCount(int32_t count) { Singleton().currentDailyCount = count; }
int32_t AchieveMission::CurrentLimitedCount() { return Singleton().currentLimitedCount; }
void AchieveMission::SetCurrentLimitedCount(int32_t count) { Singleton().currentLimitedCount = count; }
bool AchieveMission::IsUpdateDirty() { return Singleton().isUpdateDirty; }
void AchieveMission::ParseDaily() { Singleton().ParseDaily(); }
void AchieveMission::ParseLimited() { Singleton().ParseLimited(); }

void AchieveMission::SetUpdateDirty(AchieveType type) {
    if (!IsOpened()) return;
    auto& service = Singleton();
    // With both chains known, a type that neither current mission counts cannot move the shown
    // progress. If one is missing there is nothing to compare with, so the report goes through.
    if (service.currentDaily && service.currentLimited && service.currentDaily->Type() != type &&
        service.currentLimited->Type() != type) {
        return;
    }
    service.isUpdateDirty = true;
}

void AchieveMission::SetUpdateDirtyForced() {
    if (IsOpened()) Singleton().isUpdateDirty = true;
}

bool AchieveMission::IsRewardExist() {
    const auto& service = Singleton();
    // Both replies are needed: with either one missing the answer is false, even if the other
    // holds a reward.
    if (!service.dailyStatus || !service.limitedStatus) return false;
    for (int index = 0; index < DailyAchieveMission::Count(); ++index) {
        const auto slot = (*service.dailyStatus)[index];
        const Ref<AchieveMission> mission = GetData(slot.missionId);
        if (mission && !slot.take && slot.value >= mission->Value()) return true;
    }
    // The limited missions form a chain in catalogue order, so the first one not both reached and
    // taken decides alone. With a target of 10, a count of 12 not yet taken gives true; a count of
    // 7, or no status, gives false, and later missions are not looked at.
    for (const Ref<AchieveMission>& mission : Datas()) {
        if (mission->Daily()) continue;
        const auto status = service.GetLimitedStatus(mission->Code());
        if (status && status->take && status->value >= mission->Value()) continue;
        return status && status->value >= mission->Value();
    }
    return false;
}

void AchieveMission::HttpGetDailyReward(ResultCallback callback) {
    DeclareHandledCodes();
    Api::Http::Achieve::GetDailyReward([callback](Ref<HttpClient::Handler> handle) {
        const HttpResult result = ToResult(handle->Status());
        // The reply can arrive after the service has closed, hence the check before touching the
        // singleton. The current slot is read before the caller's callback runs, because that
        // callback may mark the slot taken.
        if (result == HttpResult::OK && IsOpened() && Singleton().dailyStatus) {
            const auto current = Singleton().dailyStatus->GetCurrent();
            Singleton().SendAnalystMissionClear(current.missionId, current.index);
        }
        callback.CallIfSet(result);
    });
}

void AchieveMission::HttpGetLimitedReward(int64_t missionId, ResultCallback callback) {
    DeclareHandledCodes();
    Api::Http::Achieve::GetLimitedReward(missionId, [missionId, callback](Ref<HttpClient::Handler> handle) {
        const HttpResult result = ToResult(handle->Status());
        // The -1 stands for no daily order; SendAnalystMissionClear then sends the mission's own
        // option instead.
        if (result == HttpResult::OK && IsOpened()) Singleton().SendAnalystMissionClear(missionId, -1);
        callback.CallIfSet(result);
    });
}

Task AchieveMission::HttpUpdate() { co_await Singleton().Update(); }

// Linear search that skips empty entries. None means either that no reply is stored or that the
// reply does not list the mission, and callers treat both as no progress.
Ref<AchieveMission::LimitedAchieveMission> AchieveMission::Service::GetLimitedStatus(int64_t missionId) const {
    if (!limitedStatus) return nullptr;
    for (const auto& status : *limitedStatus) {
        if (status && status->missionId == missionId) return status;
    }
    return nullptr;
}

void AchieveMission::Service::ResetDaily() {
    currentDaily = nullptr;
    dailyComplete = false;
    currentDailyOrder = 1;
    currentDailyCount = 0;
}

void AchieveMission::Service::ResetLimited() {
    currentLimited = nullptr;
    limitedComplete = false;
    currentLimitedCount = 0;
}

// Picks the first slot, in reply order, that is unreached or untaken. With targets 3 and 5, a
// first slot at 3 and taken and a second at 2, the second becomes current with count 2. A reached
// but untaken slot also stays current, so its reward can still be claimed. Slots whose mission is
// not in the catalogue are passed over.
void AchieveMission::Service::ParseDaily() {
    dailyComplete = false;
    if (!dailyStatus) return;
    bool anyKnown = false;
    for (int index = 0; index < DailyAchieveMission::Count(); ++index) {
        const auto slot = (*dailyStatus)[index];
        const Ref<AchieveMission> mission = GetData(slot.missionId);
        if (!mission) continue;
        anyKnown = true;
        if (!slot.take || slot.value < mission->Value()) {
            currentDailyOrder = slot.index;
            currentDailyCount = slot.value;
            currentDaily = mission;
            return;
        }
    }
    // A day of missions that this content does not know is no day done: nothing of it is shown.
    if (!anyKnown) return;
    // Every known slot is reached and taken. The last slot stays as the current one so that there
    // is still something to show; it is none if the catalogue lacks that mission.
    dailyComplete = true;
    currentDailyOrder = DailyAchieveMission::Count();
    const auto last = (*dailyStatus)[DailyAchieveMission::Count() - 1];
    currentDailyCount = last.value;
    currentDaily = GetData(last.missionId);
}

// Walks the catalogue's non-daily missions in order and stops at the first that is unreached or
// untaken. If the first has target 10 and is taken at 10, and the second has no status, the second
// is current with count 0. Without a stored reply, the first limited mission would be current with
// count 0.
void AchieveMission::Service::ParseLimited() {
    limitedComplete = false;
    currentLimited = nullptr;
    Ref<AchieveMission> lastFinished;
    for (const Ref<AchieveMission>& mission : Datas()) {
        if (mission->Daily()) continue;
        const auto status = GetLimitedStatus(mission->Code());
        if (!status || status->value < mission->Value() || !status->take) {
            currentLimited = mission;
            currentLimitedCount = status ? status->value : 0;
            return;
        }
        lastFinished = mission;
    }
    limitedComplete = true;
    // A catalogue without limited missions leaves nothing to show.
    currentLimited = lastFinished;
    currentLimitedCount = lastFinished ? lastFinished->Value() : 0;
}

Task AchieveMission::Service::Update() {
    if (!isUpdateDirty) co_return;
    // Cleared before the request, so a failed reply leaves an empty day rather than the previous
    // one.
    ResetDaily();
    dailyStatus = nullptr;
    {
        Pending<HttpResult, Ref<DailyAchieveMission>> reply;
        DeclareHandledCodes();
        Api::Http::Achieve::GetDaily(Answer(reply));
        const auto [result, daily] = co_await reply;
        if (result == HttpResult::OK && daily) {
            dailyStatus = daily;
            ParseDaily();
        }
    }
    co_await ReadLimited();
    // After a failed read there is no current mission, and no renewal is sent. When the server
    // answers that it renewed the mission, the stored list is out of date and has to be read
    // again.
    if (currentLimited && !limitedComplete) {
        Pending<HttpResult, bool> reply;
        DeclareHandledCodes();
        Api::Http::Achieve::RenewLimited(currentLimited->Code(), Answer(reply));
        const auto [result, renewed] = co_await reply;
        if (result == HttpResult::OK && renewed) co_await ReadLimited();
    }
    isUpdateDirty = false;
}

// On failure the limited chain stays reset, with no current mission; Update relies on this to skip
// the renewal.
Task AchieveMission::Service::ReadLimited() {
    ResetLimited();
    limitedStatus = nullptr;
    Pending<HttpResult, Ref<LimitedList>> reply;
    DeclareHandledCodes();
    Api::Http::Achieve::GetLimited(Answer(reply));
    const auto [result, limited] = co_await reply;
    if (result == HttpResult::OK && limited) {
        limitedStatus = limited;
        ParseLimited();
    }
}

// Sends nothing when the mission or its reward item is unknown. The first argument is 0 for a
// daily mission and 1 for a limited one. The last repeats the quantity only for gold: 500 gold
// sends 500 twice, while 3 of another item sends 3 and then 0.
void AchieveMission::Service::SendAnalystMissionClear(int64_t missionId, int32_t order) const {
    const Ref<AchieveMission> mission = GetData(missionId);
    if (!mission) return;
    const Ref<Item> reward = Item::GetData(mission->RewardItemCode());
    if (!reward) return;
    const int32_t gold = reward->Type() == Domain::Type::ItemType::Gold ? mission->RewardQuantity() : 0;
    Implement::Analyst::MissionClear(mission->Daily() ? 0 : 1, missionId, order < 0 ? mission->Option() : order,
                                     mission->Type(), mission->RewardItemCode(), mission->RewardQuantity(), gold);
}

void AchieveMission::Service::OpenSingleton() {
    InitContents();
    for (const Ref<AchieveMissionData>& row : MVC::Model<int64_t, AchieveMissionData>::Values()) {
        // Empty rows are skipped, which lets the accessors of a mission read its row without a
        // check. Of rows sharing a code, the first is kept.
        if (row && !ContainsKey(row->code)) BaseData().Add(row->code, MakeRef<AchieveMission>(row));
    }
}

}
