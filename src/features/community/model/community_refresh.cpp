#include "core/analytics/client_error_log_handler.h"
#include "features/community/model/community_service.h"
#include "features/community/model/community_statistics.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank_rules.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/api/community_api.h"
#include "runtime/pending.h"

// Fetching clubs and members, one kind at a time or several under one lock.
namespace Program::Model::Service::Content {

namespace CommunityApi = Api::Http::Community;
using namespace Domain::Entity;
using Domain::Type::AnalystClientErrorCode;
using Result = CommunityItem::Result;
using Handler = Core::Web::HttpHandler;

namespace {

/// A step's end: `broke` set means that the refresh stops.
struct StepEnd : Object {
    bool done = false;
    bool broke = false;

    /// Notes the reply; false when it failed, after the refresh's caller has had the failure.
    bool Took(const Ref<Core::Web::HttpHandler>& handle, const CommunityItem::ItemCallback& callback,
              std::string_view name) {
        done = true;
        broke = !CommunityItem::Service::CheckBasic(handle, callback, name);
        return !broke;
    }
};

/// What one page of members brought: its rows, and whether any of them was a member not listed yet.
struct MembersPage : Object {
    int32_t rows = 0;
    bool isNews = false;
};

/// The members a page holds at most. A sheet without the limit still pages, by the server's own page size.
int32_t MemberPageSize() {
    const int32_t configured = CommunityItem::LimitMemberCount();
    return configured > 0 ? configured : 30;
}

/// The rows of a page up to the `asked` that it was asked for, without those whose card names another club: a longer
/// page, or another club's members, are no part of this club's listing.
List<Ref<CommunityMemberEntity>> OwnRows(int64_t communityId, const Ref<List<Ref<CommunityMemberEntity>>>& rows,
                                         int32_t asked) {
    List<Ref<CommunityMemberEntity>> own;
    if (!rows) return own;
    for (int32_t index = 0; index < std::min(rows->Count(), asked); ++index) {
        const Ref<CommunityMemberEntity>& row = (*rows)[index];
        const Ref<UserManifestEntity> card = row ? row->userManifeset : nullptr;
        const std::optional<int64_t> named = card && card->communityId ? card->communityId
                                             : card && card->community
                                                 ? std::optional<int64_t>(card->community->communityId)
                                                 : std::nullopt;
        if (!named || *named == communityId) own.Add(row);
    }
    return own;
}

/// Gives a member of the club the statistics that a reply holds for them; others are not the club's.
void SetMemberStatistics(const Ref<CommunityItem>& item, const Ref<CommunityMemberStatistics>& statistics) {
    if (!statistics || !statistics->manifest) return;
    if (const Ref<UserItem> member = item->GetMember(statistics->manifest->owner)) member->SetFromCommunity(statistics);
}

}

bool CommunityItem::Service::GetMyUser(ResultCallback callback) {
    if (lockedRequest) return false;
    lockedRequest = true;
    PrepareHttpException();
    CommunityApi::GetMyUser([this, self = Ref(this), callback](Ref<Handler> handle, Ref<CommunityMemberEntity> entity) {
        lockedRequest = false;
        if (!CheckBasic(handle, callback, "GetMyUser")) return;
        if (const Ref<UserItem> me = UserItem::MyDataIfOpen())
            me->SetFromCommunity(entity);
        else
            Log::Error("[CommunityItem.Singleton : GetMyUser] Do not found My UserItem");
        if (callback) callback(Result::OK);
    });
    return true;
}

bool CommunityItem::Service::GetMyStatistics(ResultCallback callback) {
    if (lockedRequest) return false;
    lockedRequest = true;
    PrepareHttpException();
    CommunityApi::GetMyStatistics(
        [this, self = Ref(this), callback](Ref<Handler> handle, Ref<CommunityMemberStatistics> statistics) {
            lockedRequest = false;
            if (!CheckBasic(handle, callback, "GetMyStatistics")) return;
            if (const Ref<UserItem> me = UserItem::MyDataIfOpen(); me && statistics) me->SetFromCommunity(statistics);
            if (callback) callback(Result::OK);
        });
    return true;
}

namespace {

/// The player's own club becomes the record once the player's data names it.
void AdoptIfMine(Ref<CommunityItem>& myCommunity, const Ref<CommunityItem>& item) {
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    if (!myCommunity && me && me->Community().Id() == item->ObjectId()) myCommunity = item;
}

/// One club's record, or its statistics, under the request lock; kept, and taken as the player's own club when it is.
template <class Entity>
bool FetchGroup(CommunityItem::Service& service,
                Ref<Handler> (*call)(int64_t, Core::Web::Command::ObjectCallback<Entity>), int64_t communityId,
                CommunityItem::ResultCallback callback, std::string_view name) {
    if (service.lockedRequest) return false;
    service.lockedRequest = true;
    service.PrepareHttpException();
    call(communityId, [self = Ref(&service), callback, name](Ref<Handler> handle, Ref<Entity> entity) {
        self->lockedRequest = false;
        if (!self->CheckBasic(handle, callback, name)) return;
        const Ref<CommunityItem> item = self->CreateItem(entity);
        if (!item) {
            if (callback) callback(Result::Exception);
            return;
        }
        AdoptIfMine(self->myCommunity, item);
        if (callback) callback(Result::OK);
    });
    return true;
}
}

bool CommunityItem::Service::GetGroup(int64_t communityId, ResultCallback callback) {
    return FetchGroup(*this, &CommunityApi::GetGroup, communityId, std::move(callback), "GetGroup");
}

bool CommunityItem::Service::GetGroupStatistics(int64_t communityId, ResultCallback callback) {
    return FetchGroup(*this, &CommunityApi::GetGroupStatistics, communityId, std::move(callback), "GetGroupStatistics");
}

bool CommunityItem::Service::GetCommunityItem(int64_t communityId, UpdateStatus status, ItemCallback callback) {
    if (lockedRequest) {
        if (callback) callback(Result::RequestLocked, nullptr);
        return false;
    }
    // A club that is not cached is refreshed on a record of its own, which stays out of the cache.
    Ref<CommunityItem> item = communities.GetOrDefault(communityId);
    if (!item) item = MakeRef<CommunityItem>(communityId);
    lockedRequest = true;
    const TaskHandle task = CoroutineTaskManager::AddTask(UpdateCommunityItem(item, status, callback));
    if (task) tasks.Add(task);
    return true;
}

Task CommunityItem::Service::UpdateCommunityItem(Ref<CommunityItem> item, UpdateStatus status, ItemCallback callback) {
    PrepareHttpException();
    const auto end = [this](const Ref<StepEnd>& step) {
        if (step->broke) lockedRequest = false;
        return step->broke;
    };
    const int64_t id = item->ObjectId();

    if (status.Basic) {
        const auto mark = MakeRef<StepEnd>();
        CommunityApi::GetGroup(id, [item, callback, mark](Ref<Handler> handle, Ref<CommunityEntity> entity) {
            if (mark->Took(handle, callback, "UpdateCommunityItem.GetGroup")) item->Set(entity);
        });
        while (!mark->done) co_await NextFrame();
        if (end(mark)) co_return;
    }
    if (status.Statistics) {
        const auto mark = MakeRef<StepEnd>();
        CommunityApi::GetGroupStatistics(
            id, [item, callback, mark](Ref<Handler> handle, Ref<CommunityStatisticsEntity> entity) {
                if (mark->Took(handle, callback, "UpdateCommunityItem.GetGroupStatistics")) item->Set(entity);
            });
        while (!mark->done) co_await NextFrame();
        if (end(mark)) co_return;
    }
    // A club lists at most its cap of members and as many applicants, and the server reads the statistics of no more.
    const int32_t limit = MemberPageSize();
    const int32_t mostListed = limit * 2;
    if (status.Members) {
        // Past the club's listing, or on a full page that names nobody new, the server is repeating itself: the pages
        // end there rather than never.
        for (int32_t offset = 0; offset < mostListed; offset += limit) {
            const auto mark = MakeRef<StepEnd>();
            const auto page = MakeRef<MembersPage>();
            const auto onPage = [item, callback, mark, id, offset, limit, page](
                                    Ref<Handler> handle, Ref<List<Ref<CommunityMemberEntity>>> rows) {
                if (!mark->Took(handle, callback, "UpdateCommunityItem.GetMembersUser")) return;
                const int32_t known = offset == 0 ? 0 : item->Members().Count();
                item->Set(offset == 0, OwnRows(id, rows, limit));
                page->rows = rows ? std::min(rows->Count(), limit) : 0;
                page->isNews = item->Members().Count() > known;
            };
            CommunityApi::GetMembersUser(offset, limit, id, onPage);
            while (!mark->done) co_await NextFrame();
            if (end(mark)) co_return;
            if (page->rows < limit || !page->isNews) break;
        }
    }
    if (status.MemberStatistics) {
        // Members that the kings or an alert added past the listing keep the figures they have.
        List<int64_t> ids = item->Members().Keys();
        if (ids.Count() > mostListed) ids.RemoveRange(mostListed, ids.Count() - mostListed);
        if (!ids.IsEmpty()) {
            const auto mark = MakeRef<StepEnd>();
            CommunityApi::GetMembersStatistics(
                ids, [item, callback, mark](Ref<Handler> handle, Ref<List<Ref<CommunityMemberStatistics>>> rows) {
                    if (!mark->Took(handle, callback, "UpdateCommunityItem.GetMembersStatistics")) return;
                    if (!rows) return;
                    for (const Ref<CommunityMemberStatistics>& row : *rows) SetMemberStatistics(item, row);
                });
            while (!mark->done) co_await NextFrame();
            if (end(mark)) co_return;
        }
    }
    if (status.ActKing) {
        const auto mark = MakeRef<StepEnd>();
        CommunityApi::GetActKings(
            [item, callback, mark](
                Ref<Handler> handle,
                Ref<OrderedMap<Domain::Type::CommunityTendencyType, Ref<CommunityMemberStatistics>>> kings) {
                if (!mark->Took(handle, callback, "UpdateCommunityItem.GetActKings")) return;
                if (!kings) return;
                item->Set(*kings);
                for (const auto& [tendency, statistics] : *kings) SetMemberStatistics(item, statistics);
            });
        while (!mark->done) co_await NextFrame();
        if (end(mark)) co_return;
    }
    if (status.Rank) {
        const auto mark = MakeRef<StepEnd>();
        CommunityApi::GetGroupRank(
            id, [this, self = Ref(this), item, callback, mark](Ref<Handler> handle, Ref<List<int64_t>> numbers) {
                if (!mark->Took(handle, callback, "UpdateCommunityItem.GetGroupRank")) return;
                if (!numbers || numbers->Count() < 2) {
                    Implement::ClientErrorLogHandler::OnErrorLog(
                        AnalystClientErrorCode::CommunityItem_GetGroupRank_List_Error);
                    // The caller waits for one answer; a damaged reply is a failure, not silence.
                    if (callback) callback(Result::Exception, nullptr);
                    mark->broke = true;
                    return;
                }
                const int64_t place = (*numbers)[0];
                const int64_t entrants = (*numbers)[1];
                const int32_t top = RankTopCondition();
                if (place > top) {
                    // Beyond the top list a share below 1, so that the last club never reads as first; none without
                    // entrants.
                    item->SetRankShare(Rules::RankGrade::FinalRank(place, entrants, top));
                } else {
                    item->SetRank(static_cast<double>(place));
                    if (myCommunity && myCommunity->ObjectId() == item->ObjectId()) {
                        CommunityStatistics::SetDirtyPageByRank(static_cast<double>(place));
                    }
                }
                onGoingEntryCommunityCount = entrants;
            });
        while (!mark->done) co_await NextFrame();
        if (end(mark)) co_return;
    }
    lockedRequest = false;
    if (callback) callback(Result::OK, item);
}

}
