/*
 * Turns server status codes into results and display texts, keeps the club records and the search
 * listing, works out the weekly reset, and forwards the static calls to one shared service. Clubs
 * live in two separate places: `communities`, keyed by id and filled through CreateItem, and
 * `searchCachedList`, which has its own offset and done flag. Replies that reach CreateItem update
 * the record already cached for that id, so holders of it see the new data. OpenSingleton sets the
 * reset time and starts a search; CloseSingleton removes the running tasks before it lets go of
 * the data they use.
 */
#include "features/community/model/community_service.h"

#include <algorithm>
#include <cctype>

#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/except_handler.h"
#include "runtime/time/clock.h"

namespace Program::Model::Service::Content {

using Domain::Type::AnalystClientErrorCode;
namespace ConfigCode = Domain::Code::ConfigCode;
namespace LocaleCode = Domain::Code::LocaleCode;
using Result = CommunityItem::Result;

// Results.

Result CommunityItem::GetResult(int32_t status) {
    // Success is tested first because it lies outside the arithmetic below; a status that is
    // neither success nor in the community range ends as Exception.
    if (status == ApiCode::SUCCESS) return Result::OK;
    if (status <= ApiCode::Community::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY &&
        status >= ApiCode::Community::REQUEST_TICKET_ALREADY_TAKEN) {
        // The codes are negative and run downwards while results run upwards, so negating and
        // shifting turns one into the other: -700 would become 700 - 696 = 4. The sum is only
        // meaningful inside the range checked above, and it ties the numbering of Result to that
        // of the server codes.
        return static_cast<Result>(-status - 696);
    }
    return Result::Exception;
}

// Looks the text up by the numeric value of the result, so the table must stay in the order of
// Result: value 4 reads the fifth row, FAMILY_SET_FAIL_NAME_LONG. An entry inserted in the middle
// shifts the text of every later result. Some rows repeat on purpose of position, since two
// results may share one text.
std::string CommunityItem::ResultToString(Result result) {
    static constexpr Domain::TextId Texts[] = {
        LocaleCode::FAMILY_OK_1,
        LocaleCode::FAMILY_ERROR_2,
        LocaleCode::FAMILY_ERROR_3,
        LocaleCode::FAMILY_MANAGE_MASTER_DOWN_FAIL_MSG,
        LocaleCode::FAMILY_SET_FAIL_NAME_LONG,
        LocaleCode::FAMILY_SET_FAIL_DESC_LONG,
        LocaleCode::FAMILY_INFO_JOIN_FAIL_2_TITLE,
        LocaleCode::FAMILY_INFO_JOIN_FAIL_2_TITLE,
        LocaleCode::FAMILY_INFO_QUIT_FAIL_2,
        LocaleCode::FAMILY_SET_FAIL_NAME_ALREADY,
        LocaleCode::FAMILY_ERROR_5,
        LocaleCode::FAMILY_ERROR_1,
        LocaleCode::FAMILY_INFO_JOIN_FAIL_5_TITLE,
        LocaleCode::FAMILY_INFO_JOIN_FAIL_3_TITLE,
        LocaleCode::FAMILY_INFO_JOIN_FAIL_4_TITLE,
        LocaleCode::FAMILY_ERROR_6,
        LocaleCode::FAMILY_MANAGE_MEMBER_UPDOWN_FAIL,
        LocaleCode::FAMILY_CHAT_MSG_ERROR_1,
        LocaleCode::FAMILY_CHAT_MSG_ERROR_2,
        LocaleCode::FAMILY_CHAT_MSG_ERROR_3,
        LocaleCode::FAMILY_CHAT_MSG_ERROR_4,
        LocaleCode::FAMILY_CHAT_MSG_ERROR_3,
        LocaleCode::FAMILY_CHAT_MSG_ERROR_5,
        LocaleCode::FAMILY_CHAT_MSG_ERROR_6,
        LocaleCode::FAMILY_MANAGE_APPLY_ACCEPT_TOAST_EXPIRED,
        LocaleCode::FAMILY_INFO_JOIN_FULL_POP_MSG,
    };
    const int index = static_cast<int>(result);
    // A result without a row gives an empty string instead of a read outside the table, so callers
    // must cope with having no text.
    if (index < 0 || index >= static_cast<int>(std::size(Texts))) return "";
    return Locale::Get(Texts[index], "");
}

// Registers the community codes as handled, and is called before a request is sent, as the fetches
// do. The handled codes are static state of ExceptHandler, so clearing them first keeps codes
// registered for an earlier request from applying to this one.
void CommunityItem::Service::PrepareHttpException() {
    Core::ExceptHandler::ClearHandledApiCodes();
    // Both ends are included. The codes are negative, so counting up goes from the lowest towards
    // zero.
    for (int32_t code = ApiCode::Community::EXCEED_MAX_COMMUNITY_MEMBER;
         code <= ApiCode::Community::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY; ++code) {
        Core::ExceptHandler::SetHandledApiCode(code);
    }
}

// The record cache.

Ref<CommunityItem> CommunityItem::Service::CreateItem(int64_t id) {
    // An id already cached gives back the same object, which keeps references held elsewhere valid
    // and current; only an unknown id gets a new, still empty record.
    if (Ref<CommunityItem> cached = communities.GetOrDefault(id)) return cached;
    const auto item = MakeRef<CommunityItem>(id);
    communities.Set(id, item);
    return item;
}

// A null entity creates nothing and gives null, which FetchGroup reports to its caller as
// Exception.
Ref<CommunityItem> CommunityItem::Service::CreateItem(const Ref<Domain::Entity::CommunityEntity>& entity) {
    if (!entity) return nullptr;
    const Ref<CommunityItem> item = CreateItem(entity->objectId);
    item->Set(entity);
    return item;
}

Ref<CommunityItem> CommunityItem::Service::CreateItem(const Ref<Domain::Entity::CommunityStatisticsEntity>& entity) {
    if (!entity) return nullptr;
    // The club's id is read from the manifest, so statistics without one cannot be matched to a
    // record; they are logged and dropped before the cache is touched.
    if (!entity->manifest) {
        Implement::ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CommunityItem_CreateItem_Manifest_Null);
        return nullptr;
    }
    const Ref<CommunityItem> item = CreateItem(entity->manifest->communityId);
    item->Set(entity);
    return item;
}

Ref<CommunityItem> CommunityItem::Service::CreateItem(const Ref<Domain::Entity::CommunityStatisticsEntity>& entity,
                                                      int32_t page, int32_t index) {
    const Ref<CommunityItem> item = CreateItem(entity);
    // The rank comes from the position in a listing, and is set only when the statistics produced
    // a record.
    if (item) item->SetRank(page, index);
    return item;
}

// Looks through the search listing, not through `communities`, so a club fetched by id may be
// missing here. The scan is linear and skips null entries.
Ref<CommunityItem> CommunityItem::Service::GetFromCache(int64_t id) const {
    for (const Ref<CommunityItem>& item : *searchCachedList) {
        if (item && item->ObjectId() == id) return item;
    }
    return nullptr;
}

// The list is emptied in place, so whoever holds the reference from CachedList sees it empty too.
// Offset and done flag go with it; otherwise paging would resume in the middle of a listing that
// is gone.
void CommunityItem::Service::ClearCachedList() {
    searchCachedList->Clear();
    searchCachedListOffset = 0;
    searchCachedListDone = false;
}

void CommunityItem::Service::OpenSingleton() {
    resetDateTime = NextResetAfter(Clock::LocalNow(), Config::GetString(ConfigCode::COMMUNITY_RESET_DAY, "", true));
    Search("", nullptr);
}

void CommunityItem::Service::RunFollowUp(Task task) {
    // Handles that no longer test true are dropped before the next is added, so the list does not
    // grow with each follow-up.
    tasks.RemoveAll([](const TaskHandle& running) { return !running; });
    if (const TaskHandle running = CoroutineTaskManager::AddTask(std::move(task))) tasks.Add(running);
}

void CommunityItem::Service::CloseSingleton() {
    // Tasks go first, so that a refresh waiting on a frame does not carry on with a record
    // disposed below.
    for (const TaskHandle& task : tasks) CoroutineTaskManager::RemoveTask(task);
    tasks.Clear();
    ClearCachedList();
    myCommunity = nullptr;
    for (const auto& [id, item] : communities) item->Dispose();
}

// The weekly reset.

DateTime CommunityItem::NextResetAfter(DateTime localNow, const std::string& weekday) {
    static constexpr std::string_view Names[] = {"sunday",   "monday", "tuesday", "wednesday",
                                                 "thursday", "friday", "saturday"};
    std::string name = weekday.empty() ? "thursday" : weekday;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    int target = 0;
    for (int index = 0; index < 7; ++index) {
        if (Names[index] == name) {
            target = index;
            break;
        }
    }
    const int today = static_cast<int>(localNow.DayOfWeek());
    // The result lies between 1 and 7 days. With thursday (4) as target, wednesday (3) gives 1,
    // friday (5) gives 4 + 7 - 5 = 6, and thursday itself gives 7, so a reset day in progress
    // points to next week.
    const int ahead = target > today ? target - today : target + 7 - today;
    return localNow.Date().AddDays(ahead);
}

DateTime CommunityItem::ResetDateTime() {
    Service& service = Singleton();
    const DateTime now = Clock::LocalNow();
    // The stored time is renewed only once it has been reached, so a changed weekday in the config
    // takes effect at that point and not before.
    if (service.resetDateTime <= now) {
        service.resetDateTime = NextResetAfter(now, Config::GetString(ConfigCode::COMMUNITY_RESET_DAY, "", true));
    }
    return service.resetDateTime;
}

// The facade.

Ref<CommunityItem> CommunityItem::GetData(int64_t communityId) {
    // Null means either that the service is not open or that the club is not cached; nothing is
    // fetched here.
    return IsOpened() ? Singleton().communities.GetOrDefault(communityId) : nullptr;
}

Ref<CommunityItem> CommunityItem::CreateItem(const Ref<Domain::Entity::CommunityStatisticsEntity>& entity, int32_t page,
                                             int32_t index) {
    return Singleton().CreateItem(entity, page, index);
}

// True means that no club of the player's own is held yet, and the callback is then left uncalled.
// When one is held, the callback gets OK before this returns false.
bool CommunityItem::CreateMyCommunity(ResultCallback callback) {
    if (!Singleton().myCommunity) return true;
    if (callback) callback(Result::OK);
    return false;
}

// For this and the next three fetches, false means that another request holds the lock: nothing
// was sent and the callback will not run.
bool CommunityItem::GetMyUser(ResultCallback callback) { return Singleton().GetMyUser(std::move(callback)); }
bool CommunityItem::GetMyStatistics(ResultCallback callback) {
    return Singleton().GetMyStatistics(std::move(callback));
}
bool CommunityItem::GetGroup(int64_t id, ResultCallback callback) {
    return Singleton().GetGroup(id, std::move(callback));
}
bool CommunityItem::GetGroupStatistics(int64_t id, ResultCallback callback) {
    return Singleton().GetGroupStatistics(id, std::move(callback));
}
bool CommunityItem::Search() { return Singleton().Search("", nullptr); }
bool CommunityItem::Search(const std::string& keyword) { return Singleton().Search(keyword, nullptr); }
bool CommunityItem::Search(const std::string& keyword, Ref<CommunityInfoData> info) {
    return Singleton().Search(keyword, std::move(info));
}
bool CommunityItem::GetNextList(ItemsCallback callback) { return Singleton().GetNextList(std::move(callback)); }
bool CommunityItem::Join(int64_t id, ItemCallback callback) { return Singleton().Join(id, std::move(callback)); }
bool CommunityItem::Leave(ResultCallback callback) { return Singleton().Leave(std::move(callback)); }
bool CommunityItem::Approve(int64_t userId, ResultCallback callback) {
    return Singleton().Approve(userId, std::move(callback));
}
bool CommunityItem::Approve(int64_t userId, UserCallback callback) {
    return Singleton().Approve(userId, std::move(callback));
}
bool CommunityItem::Reject(int64_t userId, UserCallback callback) {
    return Singleton().Reject(userId, std::move(callback));
}
bool CommunityItem::Promote(int64_t userId, UsersCallback callback) {
    return Singleton().Promote(userId, std::move(callback));
}
bool CommunityItem::Demote(int64_t userId, UsersCallback callback) {
    return Singleton().Demote(userId, std::move(callback));
}
bool CommunityItem::Ban(int64_t userId, ResultCallback callback) {
    return Singleton().Ban(userId, std::move(callback));
}
bool CommunityItem::Create(const std::string& name, const std::string& desc, int32_t badgeId,
                           Domain::Type::CommunityTendencyType tendency, Domain::Type::CommunityOpenType open,
                           ItemCallback callback) {
    return Singleton().Create(name, desc, badgeId, tendency, open, std::move(callback));
}
bool CommunityItem::Edit(const std::string& desc, int32_t badgeId, Domain::Type::CommunityTendencyType tendency,
                         Domain::Type::CommunityOpenType open, ItemCallback callback) {
    return Singleton().Edit(desc, badgeId, tendency, open, std::move(callback));
}
void CommunityItem::SeasonOff(ValuesCallback callback) { Singleton().SeasonOff(std::move(callback)); }
void CommunityItem::GetPastSeasons(ResultCallback callback) { Singleton().GetPastSeasons(std::move(callback)); }

bool CommunityItem::HasCachedList() { return !Singleton().searchCachedList->IsEmpty(); }
CommunityItem::SearchType CommunityItem::LastSearchType() { return Singleton().searchType; }
// Refers to the service's own string, so copy it to keep a keyword beyond later changes.
const std::string& CommunityItem::LastSearchKeyword() { return Singleton().searchKeyword; }
Ref<CommunityInfoData> CommunityItem::LastSearchInfo() { return Singleton().searchInfo; }
int32_t CommunityItem::CachedListOffset() { return Singleton().searchCachedListOffset; }
bool CommunityItem::IsCachedListDone() { return Singleton().searchCachedListDone; }
// Hands out the live list rather than a copy; ClearCachedList empties it for every holder.
Ref<List<Ref<CommunityItem>>> CommunityItem::CachedList() { return Singleton().searchCachedList; }
// The rank step of UpdateCommunityItem stores this figure, whichever club was being refreshed.
int64_t CommunityItem::CurrentEntryCommunityCount() { return Singleton().onGoingEntryCommunityCount; }
// The open check comes first, so a closed service answers false without being reached.
bool CommunityItem::HasPastSeasons() { return IsOpened() && !Singleton().pastSeasons.empty(); }

}
