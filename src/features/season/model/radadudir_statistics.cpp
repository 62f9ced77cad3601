/*
 * Reads and fills the concert leaderboard. An entry keeps no figures of its own but forwards to
 * the concert record of its user profile. The static functions pass on to the service, which
 * builds on the shared ranking base; the base reaches the concert requests, the entries and the
 * placeholder entries through the overrides here. Entries are kept by user id, and the player's
 * own is remembered apart. Replies arrive later, so those handled here check that the service is
 * still open before they touch it.
 */
#include "features/season/model/radadudir_statistics.h"

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank_rules.h"
#include "net/api/radadudir_api.h"
#include "net/api_code.h"
#include "net/except_handler.h"

namespace Program::Model::Service::Content {

using Core::ExceptHandler;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::RadadudirType;
using Domain::Type::AnalystClientErrorCode;
using Implement::ClientErrorLogHandler;
using Error = AnalystClientErrorCode;
namespace ConfigCode = Domain::Code::ConfigCode;
namespace RadadudirApi = Api::Http::Radadudir;
using HttpHandler = Core::Web::HttpHandler;

// An entry.

bool RadadudirStatistics::IsMine() const { return user && user->isMine(); }
// An entry can exist before it has a user. Until then the ids, page, rank and total answer -1, the
// state 0 and the names empty text.
int64_t RadadudirStatistics::SeasonId() const { return user ? user->Radadudir().SeasonId() : -1; }
int64_t RadadudirStatistics::Code() const { return user ? user->UserID() : -1; }
std::string RadadudirStatistics::Nickname() const { return user ? user->NickName() : std::string(); }
std::string RadadudirStatistics::CommunityName() const {
    return user && user->Community().IsJoined() ? user->Community().Name() : std::string();
}
int32_t RadadudirStatistics::State() const { return user ? user->Radadudir().State() : 0; }
int32_t RadadudirStatistics::Page() const { return user ? user->Radadudir().Page() : -1; }
double RadadudirStatistics::Rank() const { return user ? user->Radadudir().Rank() : -1; }
Ref<List<int32_t>> RadadudirStatistics::Score() const { return user ? user->Radadudir().Score() : nullptr; }
int32_t RadadudirStatistics::TotalScore() const { return user ? user->Radadudir().TotalScore() : -1; }

// Binds the entry to the profile of the row's owner. If the entry already holds that user, the
// record is updated in place; a profile known to the cache is updated and taken over; otherwise a
// profile is created from the row. Page and index are -1 when the row did not come from a list
// page.
void RadadudirStatistics::Init(const Ref<Entity>& entity, int page, int index) {
    if (!entity) return ClientErrorLogHandler::OnErrorLog(Error::RadadudirStatistics_Init_Null_Entity);
    if (!entity->ranker) return ClientErrorLogHandler::OnErrorLog(Error::RadadudirStatistics_Init_Null_Manifest);
    if (user && user->UserID() == entity->ranker->owner) return user->SetFromRadadudir(entity, page, index);
    Ref<UserItem> profile = UserItem::GetData(entity->ranker->owner);
    if (profile) profile->SetFromRadadudir(entity, page, index);
    else profile = UserItem::CreateUserItem(entity, page, index);
    user = profile;
}

void RadadudirStatistics::Init() {
    if (user) user->Radadudir().Set();
}

void RadadudirStatistics::SetScore(int32_t index, int32_t score) {
    if (user) user->Radadudir().SetScore(index, score);
}
void RadadudirStatistics::SetRank(double rank) {
    if (user) user->Radadudir().SetRank(rank);
}
void RadadudirStatistics::ClearRank() {
    if (user) user->Radadudir().ClearRank();
}
void RadadudirStatistics::ClearPageInfo() {
    if (user) user->Radadudir().ClearPageInfo();
}
void RadadudirStatistics::FillTopFakeScoreByScore(int32_t totalScore) {
    if (user) user->Radadudir().FillTopFakeScoreByScore(totalScore);
}
void RadadudirStatistics::FillSubFakeScoreByScore(int32_t totalScore) {
    if (user) user->Radadudir().FillSubFakeScoreByScore(totalScore);
}

// The placeholder wraps the user that CreateFakeUserItem returns, so later fill calls go to that
// user's record. An entry without a user gives a placeholder without one.
Ref<RadadudirStatistics> RadadudirStatistics::CreateFakeItem() const {
    return MakeRef<RadadudirStatistics>(user ? UserItem::CreateFakeUserItem(user) : nullptr);
}

// The facade.

int64_t RadadudirStatistics::OnGoingEntryUserCount() { return Singleton().onGoingEntryUserCount; }
int RadadudirStatistics::TopRankCondition() { return Singleton().topRankCondition; }
// Can be asked before the service is open; 50 is the same figure that OpenSingleton passes along
// with the page size setting.
int RadadudirStatistics::DisplaySize() { return IsOpened() ? Singleton().DisplaySize() : 50; }
Ref<RadadudirStatistics> RadadudirStatistics::MyItem() { return Singleton().MyItem(); }
bool RadadudirStatistics::CheckNeedCall(int page) { return Singleton().CheckNeedCall(page); }
void RadadudirStatistics::GetList(int page, ListCallback callback) { Singleton().GetList(page, std::move(callback)); }
void RadadudirStatistics::GetNearList(int rank, int count, ListCallback callback) {
    Singleton().GetNearList(rank, count, std::move(callback));
}
// Hands over the size of the top list, the same bound that HttpGetMyRank uses to tell a place in
// the list from a share.
void RadadudirStatistics::GetMyNearList(ListCallback callback) {
    Service& service = Singleton();
    service.GetMyNearList(service.topRankCondition, std::move(callback));
}

// The callback is not reached when the service has closed meanwhile or the player's own entry is
// missing; the second case goes to SystemExcept.
void RadadudirStatistics::HttpGetMyStatistics(Delegate<void(HttpResult, Ref<RadadudirStatistics>)> callback) {
    HandleConcertCodes();
    RadadudirApi::GetStatistics([callback](Ref<HttpHandler> handle, Ref<Entity> entity) {
        if (!IsOpened()) return;
        // This call is not a play, so the session and theme refusals count as EXCEPT here.
        const HttpResult result = ConcertResult(handle, false);
        const Ref<RadadudirStatistics> mine = Singleton().MyItem();
        if (!mine) return ExceptHandler::SystemExcept(Error::RadadudirStatistics_HttpGetMyStatistics_Null_MyItem);
        if (result == HttpResult::OK) {
            // A success without a record keeps the player's existing entry and only stamps it.
            if (entity) mine->Init(entity);
            else mine->Init();
        }
        // After a refusal the entry goes out as it stood, and the result tells the caller why it
        // was not updated.
        if (callback) callback(result, mine);
    });
}

void RadadudirStatistics::HttpGetMyRank(Delegate<void(HttpResult)> callback) {
    // The service reports a plain number with 0 for success; any other number becomes EXCEPT.
    Singleton().HttpGetMyRank([callback](int result) {
        if (callback) callback(result == 0 ? HttpResult::OK : HttpResult::EXCEPT);
    });
}

// The service.

void RadadudirStatistics::Service::OpenSingleton() {
    GlobalEventManager::Regist(Category::Radadudir, RadadudirType::SeasonOff, {this, &Service::FunctionSeasonOff});
    topRankCondition = Config::GetInteger(ConfigCode::RADADUDIR_RANK_TOTAL_LIST_SIZE, 1000, true);
    displaySize = Config::GetInteger(ConfigCode::RADADUDIR_RANK_PAGE_LIST_SIZE, 50, true);
    refreshIntervalMinutes = Config::GetInteger(ConfigCode::RADADUDIR_RANK_REFRESH_TIME, 10, true);
    nearListRetryCount = 1;
}

void RadadudirStatistics::Service::CloseSingleton() {
    // The listener goes first, so that no season event reaches the service while its entries are
    // being dropped.
    GlobalEventManager::Unregist(Category::Radadudir, RadadudirType::SeasonOff, {this, &Service::FunctionSeasonOff});
    myItem = nullptr;
    RankBase::Dispose();
}

// The entrant count and the cached ranking belong to the season that ended, so neither may be
// shown for the next one.
void RadadudirStatistics::Service::FunctionSeasonOff(const Core::EventValues&) {
    onGoingEntryUserCount = 0;
    Clear();
}

// Made on first use. While the player's profile is not available this returns null and the next
// call tries again, so callers have to check. It goes through CreateItem, which reuses an entry
// already made from a ranking row instead of adding a second one for the same user.
Ref<RadadudirStatistics> RadadudirStatistics::Service::MyItem() {
    if (myItem) return myItem;
    const Ref<UserItem> mine = UserItem::MyDataIfOpen();
    if (!mine) return nullptr;
    return myItem = CreateItem(mine);
}

Ref<RadadudirStatistics> RadadudirStatistics::Service::CreateItem(const Ref<UserItem>& user) {
    if (!user) return nullptr;
    // One entry for each user id: a known entry is returned as it is, without a refresh.
    if (const Ref<RadadudirStatistics> known = hasList.GetOrDefault(user->UserID())) return known;
    const auto item = MakeRef<RadadudirStatistics>(user);
    hasList.Set(user->UserID(), item);
    return item;
}

// A broken row is logged as not critical and gets the code -1, so it does not end in SystemExcept.
int64_t RadadudirStatistics::Service::GetEntityCode(const Ref<Entity>& entity) {
    if (!entity) {
        OnError(static_cast<int>(Error::RadadudirStatistics_GetEntityCode_Null_Entity), false, {}, {});
        return -1;
    }
    if (!entity->ranker) {
        OnError(static_cast<int>(Error::RadadudirStatistics_GetEntityCode_Null_Manifest), false, {}, {});
        return -1;
    }
    return entity->ranker->owner;
}

Ref<RadadudirStatistics> RadadudirStatistics::Service::CreateItem(const Ref<Entity>& entity, int page, int index) {
    if (!entity) {
        ClientErrorLogHandler::OnErrorLog(Error::RadadudirStatistics_CreateItem_Null_Entity);
        return nullptr;
    }
    if (!entity->ranker) {
        ClientErrorLogHandler::OnErrorLog(Error::RadadudirStatistics_CreateItem_Null_Manifest);
        return nullptr;
    }
    // Reusing the known entry means that whoever already holds it sees the new figures once Init
    // has run.
    Ref<RadadudirStatistics> item = hasList.GetOrDefault(entity->ranker->owner);
    if (!item) {
        // Starts without a user; Init below finds or creates the profile of the row's owner.
        item = MakeRef<RadadudirStatistics>(nullptr);
        hasList.Set(entity->ranker->owner, item);
    }
    item->Init(entity, page, index);
    return item;
}

void RadadudirStatistics::Service::HttpGetRanking(int offset, int count, ReplyCallback reply) {
    // The handled codes are not set here, unlike in the other requests of this service: the base
    // gets them through SetHandleApiCodes.
    RadadudirApi::GetRanking(offset, count, std::move(reply));
}

void RadadudirStatistics::Service::SetHandleApiCodes() { HandleConcertCodes(); }

// A critical error goes to SystemExcept; any other is only logged. Both carry the ranking base's
// own error code as a value beside the concert error.
void RadadudirStatistics::Service::OnError(int errorCode, bool isCritical, const Any& value1, const Any& value2) {
    if (isCritical) {
        return ExceptHandler::SystemExcept(Error::RadadudirStatistics_OnError, true, errorCode, value1, value2);
    }
    Implement::ClientErrorLogHandler::OnErrorLog(Error::RadadudirStatistics_OnError, errorCode, value1, value2);
}

Ref<RadadudirStatistics> RadadudirStatistics::Service::CreateFakeItem(const Ref<RadadudirStatistics>& item) {
    if (!item) {
        ClientErrorLogHandler::OnErrorLog(Error::RadadudirStatistics_CreateFakeItem_Null_Item);
        return nullptr;
    }
    return item->CreateFakeItem();
}

// A placeholder is scored from the player's own total, so the player's entry has to be available;
// without it the placeholder keeps the figures it was made with. FillSubFakeItem keeps the same
// rule.
void RadadudirStatistics::Service::FillTopFakeItem(const Ref<RadadudirStatistics>& fake) {
    if (!fake) return ClientErrorLogHandler::OnErrorLog(Error::RadadudirStatistics_FillTopFakeItem_Null_Fake_Item);
    const Ref<RadadudirStatistics> mine = MyItem();
    if (!mine) return ClientErrorLogHandler::OnErrorLog(Error::RadadudirStatistics_FillTopFakeItem_Null_My_Item);
    fake->FillTopFakeScoreByScore(mine->TotalScore());
}

void RadadudirStatistics::Service::FillSubFakeItem(const Ref<RadadudirStatistics>& fake) {
    if (!fake) return ClientErrorLogHandler::OnErrorLog(Error::RadadudirStatistics_FillSubFakeItem_Null_Fake_Item);
    const Ref<RadadudirStatistics> mine = MyItem();
    if (!mine) return ClientErrorLogHandler::OnErrorLog(Error::RadadudirStatistics_FillSubFakeItem_Null_My_Item);
    fake->FillSubFakeScoreByScore(mine->TotalScore());
}

// The reply is a list of two numbers, the player's place and the count of entrants. Success is
// reported as 0; a missing entry or a shorter list goes to SystemExcept without calling back.
void RadadudirStatistics::Service::HttpGetMyRank(Delegate<void(int)> callback) {
    HandleConcertCodes();
    RadadudirApi::GetMyRank([callback](Ref<HttpHandler>, Ref<List<int64_t>> numbers) {
        if (!IsOpened()) return;
        Service& service = Singleton();
        const Ref<RadadudirStatistics> mine = service.MyItem();
        if (!mine) return ExceptHandler::SystemExcept(Error::RadadudirStatistics_HttpGetMyRank_Null_MyItem);
        if (!numbers || numbers->Count() < 2) {
            return ExceptHandler::SystemExcept(Error::RadadudirStatistics_HttpGetMyRank_Invalid_List);
        }
        const int64_t place = (*numbers)[0];
        // Has to be stored before the rank is set, because FinalRank divides by this count for a
        // place beyond the top list.
        service.onGoingEntryUserCount = (*numbers)[1];
        // A place of -1 means no place and is kept as it is, without going through FinalRank.
        if (place == -1) {
            mine->SetRank(-1);
        } else {
            // Beyond the top list the place is a share of the entrants, always below 1 so that it never reads as
            // first place; with no entrants counted it is no place at all.
            mine->SetRank(Rules::RankGrade::FinalRank(place, service.onGoingEntryUserCount, service.topRankCondition));
            if (place >= 1 && place <= service.topRankCondition) {
                // Places count from 1 and pages from 0: with 50 entries a page, place 50 gives 49
                // / 50 = page 0 and place 51 gives page 1. The page that holds the player is
                // marked dirty because the place has just been fetched anew.
                service.SetDirtyPage(static_cast<int>((place - 1) / service.DisplaySize()));
            }
        }
        if (callback) callback(0);
    });
}

}
