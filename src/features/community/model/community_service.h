#pragma once

#include <deque>

#include "features/community/model/community_item.h"
#include "features/player/model/obtaining_item.h"
#include "net/api_code.h"
#include "net/transport/http_client.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/task.h"

namespace Program::Model::Service::Content {

/// The club service: the one way to the club calls, the record cache, the search's pages, the finished seasons to
/// close, and the request lock that lets one club request that changes or rebuilds club state run at a time.
class CommunityItem::Service : public Core::ISingleton {
public:
    using Handler = Core::Web::HttpHandler;

    bool lockedRequest = false;
    DateTime resetDateTime;
    SearchType searchType = SearchType::Recommended;
    std::string searchKeyword;
    Ref<CommunityInfoData> searchInfo;
    int32_t searchCachedListOffset = 0;
    bool searchCachedListDone = false;
    Ref<List<Ref<CommunityItem>>> searchCachedList = MakeRef<List<Ref<CommunityItem>>>();
    int64_t onGoingEntryCommunityCount = -1;
    OrderedMap<int64_t, Ref<CommunityItem>> communities;
    std::deque<int32_t> pastSeasons;
    Ref<CommunityItem> myCommunity;

    Ref<CommunityItem> CreateItem(int64_t objectId);
    Ref<CommunityItem> CreateItem(const Ref<Domain::Entity::CommunityEntity>& entity);
    Ref<CommunityItem> CreateItem(const Ref<Domain::Entity::CommunityStatisticsEntity>& entity);
    Ref<CommunityItem> CreateItem(const Ref<Domain::Entity::CommunityStatisticsEntity>& entity, int32_t page,
                                  int32_t index);
    Ref<CommunityItem> GetFromCache(int64_t id) const;
    void ClearCachedList();

    static void PrepareHttpException();
    /// True on success; otherwise the callback has had the mapped result (Exception without a reply).
    template <class... Rest>
    static bool CheckBasic(const Ref<Handler>& handler, const Delegate<void(Result, Rest...)>& callback,
                           std::string_view funcName);
    /// The refusal answer: clears the lock unless `result` is RequestLocked, and answers `result`. True only for OK.
    template <class... Rest>
    bool FailureProcessing(Result result, const Delegate<void(Result, Rest...)>& callback, Rest... rest);

    // Search and membership (community_membership.cpp).
    bool Search(const std::string& keyword, Ref<CommunityInfoData> info);
    bool GetNextList(ItemsCallback callback);
    bool Create(const std::string& name, const std::string& desc, int32_t badgeId,
                Domain::Type::CommunityTendencyType tendency, Domain::Type::CommunityOpenType open,
                ItemCallback callback);
    bool Edit(const std::string& desc, int32_t badgeId, Domain::Type::CommunityTendencyType tendency,
              Domain::Type::CommunityOpenType open, ItemCallback callback);
    bool Join(int64_t communityId, ItemCallback callback);
    bool Leave(ResultCallback callback);
    void SetLeave(Delegate<void()> callback);
    bool Approve(int64_t userId, ResultCallback callback);
    bool Approve(int64_t userId, UserCallback callback);
    bool Reject(int64_t userId, UserCallback callback);
    bool Promote(int64_t userId, UsersCallback callback);
    bool Demote(int64_t userId, UsersCallback callback);
    bool Ban(int64_t userId, ResultCallback callback);

    // Fetches (community_refresh.cpp).
    bool GetMyUser(ResultCallback callback);
    bool GetMyStatistics(ResultCallback callback);
    bool GetGroup(int64_t communityId, ResultCallback callback);
    bool GetGroupStatistics(int64_t communityId, ResultCallback callback);
    bool GetCommunityItem(int64_t communityId, UpdateStatus status, ItemCallback callback);

    // Chat features and seasons (community_tickets.cpp).
    using Transaction = Ref<ObtainingItem::ObtainTransaction>;
    static void SendAnalystHelpTicket(int64_t requestTicketObjId, const Transaction& transaction);
    static void SendAnalystGetTicket(const Transaction& transaction);
    static void SendAnalystCreateCommunity(const Transaction& transaction);
    bool SeasonOff(ValuesCallback callback);
    void GetPastSeasons(ResultCallback callback);

    /// Starts a frame-stepped follow-up, which is stopped when the service closes.
    void RunFollowUp(Task task);

private:
    void OpenSingleton() override;
    void CloseSingleton() override;

    /// One frame-stepped follow-up at a time per kind; they are stopped when the service closes.
    Task RefreshCommunityInfoByJoin(Ref<CommunityItem> community, ItemCallback callback);
    Task CreateFollowUp(ItemCallback callback);
    Task UpdateCommunityItem(Ref<CommunityItem> item, UpdateStatus status, ItemCallback callback);

    List<TaskHandle> tasks;
};

template <class... Rest>
bool CommunityItem::Service::CheckBasic(const Ref<Handler>& handler, const Delegate<void(Result, Rest...)>& callback,
                                        std::string_view funcName) {
    if (!handler) {
        Log::Warning(Format("[CommunityItem.Singleton : {0}] Handler is null.", funcName));
        if (callback) callback(Result::Exception, Rest{}...);
        return false;
    }
    if (handler->Status() == ApiCode::SUCCESS) return true;
    if (callback) callback(GetResult(handler->Status()), Rest{}...);
    return false;
}

template <class... Rest>
bool CommunityItem::Service::FailureProcessing(Result result, const Delegate<void(Result, Rest...)>& callback,
                                               Rest... rest) {
    if (result != Result::RequestLocked) lockedRequest = false;
    if (callback) callback(result, std::move(rest)...);
    return result == Result::OK;
}

}
