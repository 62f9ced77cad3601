/*
 * Runs the player's club requests: searching, creating, editing, joining and leaving, plus
 * approving, rejecting, promoting, demoting and expelling members. The requests share one flag,
 * lockedRequest, so they go out one at a time: a method checks its preconditions, sets the flag
 * and sends, and the reply handler clears the flag first, then checks the reply, updates the local
 * records and answers. Creating a club, or joining one that is not private, goes on in a coroutine
 * that waits for the flag and fetches the member record and the club before answering. Search only
 * stores the criteria; GetNextList does the fetching.
 */
#include "core/analytics/analyst.h"
#include "core/events/global_event_manager.h"
#include "features/community/model/community_act_history.h"
#include "features/community/model/community_service.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/player/model/account.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/player/model/obtaining_item.h"
#include "features/player/model/user_item.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/api/community_api.h"
#include "runtime/pending.h"

// Search and who belongs to which club.
namespace Program::Model::Service::Content {

namespace CommunityApi = Api::Http::Community;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::CommunityType;
using Domain::Entity::CommunityEntity;
using Implement::Analyst;
using Result = CommunityItem::Result;
using Grade = CommunityItem::Grade;
using Permission = CommunityItem::Permission;
using Handler = Core::Web::HttpHandler;

namespace {

void Raise(CommunityType type) { GlobalEventManager::Notify(Category::Community, type); }

// Offset 0 is promote, 1 demote and 2 expel. The result relies on the order of the Permission
// enum: a target whose grade value is 2 gives 5, 6 and 7, the three HonorableMember permissions.
// Reordering either enum breaks this silently.
Permission TargetPermission(Grade target, int offset) {
    return static_cast<Permission>(3 * static_cast<int>(target) - 1 + offset);
}

// Guards TargetPermission, whose formula only holds from Member to Master. A grade value of 0 with
// offset 2 would give 1, which is reject, so an unrelated right would decide the matter.
bool IsMemberGrade(Grade grade) { return grade >= Grade::Member && grade <= Grade::Master; }

/// Which of a leave's two halves has happened: its events, and the clean-up that ends in the answer.
struct LeaveOrder : Object {
    // Both flags live in one shared object because the clean-up may end long after the reply
    // handler has returned. Whichever half finishes second sees the other's flag set and gives the
    // answer.
    bool raised = false;
    bool cleaned = false;
};

}

// Sends nothing: it picks the kind of search and empties the cached list, and the next GetNextList
// fetches the first page. It is refused while a request is out, since that reply would add its
// clubs to the new search's list.
bool CommunityItem::Service::Search(const std::string& keyword, Ref<CommunityInfoData> info) {
    if (lockedRequest) return false;
    // Dropped first, so that the filter of an earlier advanced search does not outlive it.
    searchInfo = nullptr;
    // A filter wins over the keyword, which may then be empty; only without a filter does an empty
    // keyword mean the recommended clubs.
    if (info) {
        searchType = SearchType::Advanced;
        searchKeyword = keyword;
        searchInfo = std::move(info);
    } else if (keyword.empty()) {
        searchType = SearchType::Recommended;
        searchKeyword.clear();
    } else {
        searchType = SearchType::Keyword;
        searchKeyword = keyword;
    }
    ClearCachedList();
    return true;
}

// Answers with the whole list gathered so far, not just the new page. Returns false, without
// calling back, only while another request is out.
bool CommunityItem::Service::GetNextList(ItemsCallback callback) {
    if (lockedRequest) return false;
    // Once the search is exhausted the callback runs before this method returns, and true then
    // does not mean that a request was sent.
    if (searchCachedListDone) {
        if (callback) callback(Result::OK, searchCachedList);
        return true;
    }
    lockedRequest = true;
    PrepareHttpException();
    // A sheet without the page size still searches, by the server's own.
    const int32_t configured = LimitSearchListSize();
    // A missing key arrives as the smallest 32-bit integer, so testing for a positive value covers
    // that marker as well as zero and negative entries.
    const int32_t display = configured > 0 ? configured : 20;
    // One handler serves all three kinds of search. The captured self keeps the service alive
    // until the reply arrives.
    const auto onReply = [this, self = Ref(this), callback, display](Ref<Handler> handle,
                                                                     Ref<List<Ref<CommunityEntity>>> entities) {
        // Released before any of the exits below, so that no kind of reply leaves the service
        // locked and the callback can ask for the next page at once.
        lockedRequest = false;
        if (!CheckBasic(handle, callback, "GetNextList")) return;
        // Neither the offset nor the done flag moves here, so the next call asks for the same page
        // again.
        if (!entities) {
            Log::Warning("[CommunityItem.Singleton : GetNextList] entities is null");
            if (callback) callback(Result::OK, searchCachedList);
            return;
        }
        for (const Ref<CommunityEntity>& entity : *entities) {
            if (entity) searchCachedList->Add(CreateItem(entity));
        }
        // Counts null entries too, although they were not added, because the offset must follow
        // the server's rows and not the length of the list.
        searchCachedListOffset += entities->Count();
        // A short page ends the search. With a page size of 20, replies of 20 and 7 leave the
        // offset at 27 and the search done; with exactly 40 matches, a third and empty reply is
        // needed to find the end.
        if (entities->Count() < display) searchCachedListDone = true;
        if (callback) callback(Result::OK, searchCachedList);
    };
    switch (searchType) {
        case SearchType::Recommended: CommunityApi::Search(searchCachedListOffset, display, onReply); break;
        case SearchType::Keyword: CommunityApi::Search(searchCachedListOffset, display, searchKeyword, onReply); break;
        case SearchType::Advanced:
            // The filter can be read without a check because Search chooses Advanced only when it
            // was given one.
            CommunityApi::Search(searchCachedListOffset, display, searchKeyword, searchInfo->MinMemberCount,
                                 searchInfo->MaxMemberCount, searchInfo->MinPoint, searchInfo->MaxPoint,
                                 searchInfo->OpenTypes, searchInfo->TendencyTypes, onReply);
            break;
    }
    return true;
}

bool CommunityItem::Service::Create(const std::string& name, const std::string& desc, int32_t badgeId,
                                    Domain::Type::CommunityTendencyType tendency, Domain::Type::CommunityOpenType open,
                                    ItemCallback callback) {
    // Each of these refusals is silent: the caller gets false and the callback is not run. Gold
    // equal to the price is enough.
    if (lockedRequest || myCommunity || Account::Gold() < CreateGoldPrice()) return false;
    lockedRequest = true;
    PrepareHttpException();
    CommunityApi::Create(name, desc, badgeId, tendency, open,
                         [this, self = Ref(this), callback](Ref<Handler> handle, Ref<CommunityEntity> entity) {
                             lockedRequest = false;
                             if (!CheckBasic(handle, callback, "Create")) return;
                             AchieveMission::SetUpdateDirty(Domain::Type::AchieveType::CommunityJoin);
                             // The response also carries what the creation changed in the player's
                             // belongings. It is applied before the club is built, so it stands
                             // even if the club record turns out unusable and the answer is
                             // Exception.
                             const auto transaction = ObtainingItem::Parse(handle->Response());
                             ObtainingItem::AddToClient(transaction);
                             SendAnalystCreateCommunity(transaction);
                             const Ref<CommunityItem> item = CreateItem(entity);
                             if (!item) {
                                 if (callback) callback(Result::Exception, nullptr);
                                 return;
                             }
                             // Must be set before the follow-up starts, which refreshes the club
                             // through myCommunity.
                             myCommunity = item;
                             Analyst::GroupCreate(item->ObjectId(), static_cast<int32_t>(item->OpenType()),
                                                  static_cast<int32_t>(item->TendencyType()));
                             // The caller is not answered yet; the callback travels with the
                             // follow-up, which runs it at its end.
                             tasks.Add(CoroutineTaskManager::AddTask(CreateFollowUp(callback)));
                         });
    return true;
}

// Takes the callback by value, since the coroutine outlives the reply handler that starts it. The
// answer comes before the two events.
Task CommunityItem::Service::CreateFollowUp(ItemCallback callback) {
    // The grade arrives with the member record; then the club is fetched whole.
    Pending<Result> user;
    while (lockedRequest) co_await NextFrame();
    // A refused GetMyUser would leave nothing to await, so it becomes Exception directly. This
    // result is the one reported; that of the later refresh is awaited but not passed on.
    const Result result = GetMyUser(user.Callback()) ? co_await user : Result::Exception;
    // Tested again because frames have passed and the player may have lost the club in the
    // meantime; the callback can then receive a null club.
    if (myCommunity) {
        Pending<Result> refreshed;
        while (lockedRequest) co_await NextFrame();
        myCommunity->Update(refreshed.Callback());
        co_await refreshed;
    }
    if (callback) callback(result, myCommunity);
    Raise(CommunityType::CommunityCreate);
    Raise(CommunityType::UpdateMine);
}

bool CommunityItem::Service::Edit(const std::string& desc, int32_t badgeId,
                                  Domain::Type::CommunityTendencyType tendency, Domain::Type::CommunityOpenType open,
                                  ItemCallback callback) {
    // Without a club the caller only gets false, while the later refusals hand their reason to the
    // callback.
    if (!myCommunity) return false;
    if (lockedRequest) return FailureProcessing(Result::RequestLocked, callback, Ref<CommunityItem>(myCommunity));
    const Grade grade = MyGrade();
    // A right is needed only for a field that really differs. Sending the old description with a
    // new badge asks for ChangeBadgeIcon and nothing else.
    const auto allowed = [grade](bool changed, Permission permission) {
        return !changed || HasPermission(permission, grade);
    };
    if (!allowed(desc != myCommunity->Desc(), Permission::ChangeDescriptions) ||
        !allowed(badgeId != myCommunity->BadgeId(), Permission::ChangeBadgeIcon) ||
        !allowed(tendency != myCommunity->TendencyType(), Permission::ChangeTendencyType) ||
        !allowed(open != myCommunity->OpenType(), Permission::ChangeOpenType)) {
        return FailureProcessing(Result::PermissionDenied, callback, Ref<CommunityItem>(myCommunity));
    }
    lockedRequest = true;
    PrepareHttpException();
    CommunityApi::Edit(badgeId, desc, tendency, open,
                       [this, self = Ref(this), callback, desc, badgeId, tendency, open](Ref<Handler> handle) {
                           lockedRequest = false;
                           if (!CheckBasic(handle, callback, "Edit")) return;
                           // The reply brings no club record, so the values that were sent are
                           // written to the local one, if the player still has a club by then.
                           if (myCommunity) myCommunity->Set(desc, badgeId, tendency, open);
                           if (callback) callback(Result::OK, myCommunity);
                       });
    return true;
}

bool CommunityItem::Service::Join(int64_t communityId, ItemCallback callback) {
    if (lockedRequest) return FailureProcessing(Result::RequestLocked, callback, Ref<CommunityItem>());
    // Only a club that the service already holds can be joined; an unknown id ends in Exception
    // without a request.
    const Ref<CommunityItem> community = communities.GetOrDefault(communityId);
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    if (myCommunity || !community || !me) return FailureProcessing(Result::Exception, callback, Ref<CommunityItem>());
    lockedRequest = true;
    PrepareHttpException();
    CommunityApi::Join(communityId,
                       [this, self = Ref(this), community, callback](Ref<Handler> handle, std::string token) {
                           lockedRequest = false;
                           if (!CheckBasic(handle, callback, "Join")) return;
                           AchieveMission::SetUpdateDirty(Domain::Type::AchieveType::CommunityJoin);
                           // Looked up anew, as the player's data may have been closed while the
                           // request was out.
                           const Ref<UserItem> me = UserItem::MyDataIfOpen();
                           if (!me) {
                               if (callback) callback(Result::Exception, nullptr);
                               return;
                           }
                           // A private club only takes an application. The grade becomes Pending
                           // and the answer is OK, but no join event is raised and nothing is
                           // refreshed, so a caller must look at the grade to tell an application
                           // from a membership.
                           if (community->OpenType() == Domain::Type::CommunityOpenType::Private) {
                               me->Community().SetGrade(Grade::Pending);
                               if (callback) callback(Result::OK, community);
                               return;
                           }
                           me->Community().Set(Grade::Member, token);
                           Analyst::GroupJoinOut(community->ObjectId(), 1);
                           tasks.Add(CoroutineTaskManager::AddTask(RefreshCommunityInfoByJoin(community, callback)));
                       });
    return true;
}

// The results of the three steps are not examined: the caller gets OK in any case, because the
// join itself has already succeeded.
Task CommunityItem::Service::RefreshCommunityInfoByJoin(Ref<CommunityItem> community, ItemCallback callback) {
    // Each step waits for the lock to be free, so that another request cannot refuse it; a step that is refused all
    // the same is skipped rather than awaited.
    co_await NextFrame();
    {
        Pending<Result> reply;
        while (lockedRequest) co_await NextFrame();
        if (GetMyUser(reply.Callback())) co_await reply;
    }
    co_await NextFrame();
    {
        Pending<Result> reply;
        while (lockedRequest) co_await NextFrame();
        if (GetGroup(community->ObjectId(), reply.Callback())) co_await reply;
    }
    co_await NextFrame();
    {
        // Update fetches only what is marked or has aged, so the kinds that a new member changes
        // are marked by hand. Rank and MyUserItemStatistics are left as they are.
        for (InfoType kind : {InfoType::Basic, InfoType::Statistics, InfoType::Members, InfoType::MemberStatistics,
                              InfoType::ActKing}) {
            community->SetDirtyStatus(kind);
        }
        Pending<Result> reply;
        while (lockedRequest) co_await NextFrame();
        community->Update(reply.Callback());
        co_await reply;
    }
    if (callback) callback(Result::OK, community);
    Raise(CommunityType::CommunityJoin);
    Raise(CommunityType::UpdateMine);
}

bool CommunityItem::Service::Leave(ResultCallback callback) {
    if (lockedRequest || !myCommunity) return false;
    lockedRequest = true;
    PrepareHttpException();
    CommunityApi::Leave([this, self = Ref(this), callback](Ref<Handler> handle) {
        lockedRequest = false;
        if (!CheckBasic(handle, callback, "Leave")) return;
        // The pages hear of the leave before the caller does, whether the clean-up ends at once (as it mostly does)
        // or after the outfits are saved.
        const auto order = MakeRef<LeaveOrder>();
        // The grade and myCommunity are cleared inside this call even when the outfits take
        // longer, so the events raised below already find the player without a club.
        SetLeave([order, callback] {
            order->cleaned = true;
            if (order->raised && callback) callback(Result::OK);
        });
        Raise(CommunityType::CommunityLeave);
        Raise(CommunityType::UpdateMine);
        order->raised = true;
        // If the clean-up ended at once, cleaned was set while raised was still false, and the
        // answer is given here. If it is still running, this test fails and the clean-up's own
        // callback answers later. Setting raised before the events would let a clean-up that ends
        // during them answer too early.
        if (order->cleaned && callback) callback(Result::OK);
    });
    return true;
}

// Clears the local traces of the membership and then runs the callback, which may be empty.
void CommunityItem::Service::SetLeave(Delegate<void()> callback) {
    if (const Ref<UserItem> me = UserItem::MyDataIfOpen()) {
        me->Community().Set(Grade::None, "");
        // Has to come before myCommunity is cleared: the club object may still be held elsewhere,
        // and its member list should no longer show the player.
        if (myCommunity) myCommunity->RemoveMember(me->UserID());
    }
    myCommunity = nullptr;
    Community::CommunityActHistoryController::Clear();
    GlobalEventManager::Notify(Category::UpdateBadge, Core::GlobalEvents::BadgeType::RefreshLobbyCommunityNewIcon,
                               {false});
    // With the outfit slots open, the callback waits for the request that clears them; otherwise
    // it runs before this method returns. That request does not take lockedRequest, so other club
    // requests may start meanwhile.
    if (ClothesSlot::IsOpened()) {
        ClothesSlot::HttpClearBelongOtherCommunityClothesSlots([callback] {
            if (callback) callback();
        });
    } else if (callback) {
        callback();
    }
}

// The form for a caller that has only an id: it demands the Master grade, does not need the
// applicant's data and leaves the local records untouched.
bool CommunityItem::Service::Approve(int64_t userId, ResultCallback callback) {
    if (lockedRequest || !UserItem::MyDataIfOpen() || !myCommunity || MyGrade() != Grade::Master) return false;
    lockedRequest = true;
    PrepareHttpException();
    CommunityApi::Approve(userId, [this, self = Ref(this), callback](Ref<Handler> handle) {
        lockedRequest = false;
        if (!CheckBasic(handle, callback, "Approve")) return;
        if (callback) callback(Result::OK);
    });
    return true;
}

// Unlike the form above, this one is open to any operator with the approve permission, but the
// applicant's data must be loaded, since the reply turns that record into a Member.
bool CommunityItem::Service::Approve(int64_t userId, UserCallback callback) {
    const Ref<UserItem> applicant = UserItem::IsOpened() ? UserItem::GetData(userId) : nullptr;
    if (lockedRequest || !IsOperator(UserItem::MyDataIfOpen()) || !applicant ||
        !HasPermission(Permission::approve, MyGrade())) {
        return false;
    }
    lockedRequest = true;
    PrepareHttpException();
    CommunityApi::Approve(userId, [this, self = Ref(this), applicant, callback](Ref<Handler> handle) {
        lockedRequest = false;
        if (!CheckBasic(handle, callback, "Approve")) return;
        applicant->Community().SetGrade(Grade::Member);
        if (callback) callback(Result::OK, applicant);
    });
    return true;
}

bool CommunityItem::Service::Reject(int64_t userId, UserCallback callback) {
    const Ref<UserItem> applicant = UserItem::IsOpened() ? UserItem::GetData(userId) : nullptr;
    if (lockedRequest || !IsOperator(UserItem::MyDataIfOpen()) || !applicant ||
        !HasPermission(Permission::reject, MyGrade())) {
        return false;
    }
    lockedRequest = true;
    PrepareHttpException();
    CommunityApi::Reject(userId, [this, self = Ref(this), applicant, callback](Ref<Handler> handle) {
        lockedRequest = false;
        if (!CheckBasic(handle, callback, "Reject")) return;
        // The club may be gone by the time of the reply; the applicant is handed back either way.
        if (myCommunity) myCommunity->RemoveMember(applicant->UserID());
        if (callback) callback(Result::OK, applicant);
    });
    return true;
}

// Refusals reach the callback with a null list. On success the list holds each user whose grade
// was touched, the target first.
bool CommunityItem::Service::Promote(int64_t userId, UsersCallback callback) {
    using Users = List<Ref<UserItem>>;
    if (lockedRequest) return FailureProcessing(Result::RequestLocked, callback, Ref<Users>());
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    const Ref<UserItem> target = UserItem::IsOpened() ? UserItem::GetData(userId) : nullptr;
    if (!me || !IsOperator(me) || !target) return FailureProcessing(Result::Exception, callback, Ref<Users>());
    const Grade grade = target->Community().Grade();
    if (!IsMemberGrade(grade) || !HasPermission(TargetPermission(grade, 0), MyGrade())) {
        return FailureProcessing(Result::PermissionDenied, callback, Ref<Users>());
    }
    lockedRequest = true;
    PrepareHttpException();
    CommunityApi::Promote(userId, [this, self = Ref(this), me, target, callback](Ref<Handler> handle) {
        lockedRequest = false;
        if (!CheckBasic(handle, callback, "Promote")) return;
        const auto list = MakeRef<Users>();
        list->Add(target);
        // The reply names no grades, so the next step is worked out from the grade the target has
        // when it arrives.
        switch (target->Community().Grade()) {
            case Grade::ViceMaster:
                // Promoting a ViceMaster hands the club over. There is one Master, so the player
                // steps down to ViceMaster in the same move, and both records go into the list for
                // the caller to redraw.
                me->Community().SetGrade(Grade::ViceMaster);
                target->Community().SetGrade(Grade::Master);
                list->Add(me);
                break;
            case Grade::HonorableMember: target->Community().SetGrade(Grade::ViceMaster); break;
            case Grade::Member: target->Community().SetGrade(Grade::HonorableMember); break;
            default: break;
        }
        if (callback) callback(Result::OK, list);
    });
    return true;
}

bool CommunityItem::Service::Demote(int64_t userId, UsersCallback callback) {
    using Users = List<Ref<UserItem>>;
    if (lockedRequest) return FailureProcessing(Result::RequestLocked, callback, Ref<Users>());
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    const Ref<UserItem> target = UserItem::IsOpened() ? UserItem::GetData(userId) : nullptr;
    if (!me || !IsOperator(me) || !target || !myCommunity) {
        return FailureProcessing(Result::Exception, callback, Ref<Users>());
    }
    // With one counted member there is nobody to take over, so the request is not sent.
    if (myCommunity->TotalMemberCount() == 1) return FailureProcessing(Result::ThereIsNoMember, callback, Ref<Users>());
    // Operators may step down themselves without the demote permission; for anyone else it is
    // looked up by the target's grade.
    if (target != me) {
        const Grade grade = target->Community().Grade();
        if (!IsMemberGrade(grade) || !HasPermission(TargetPermission(grade, 1), MyGrade())) {
            return FailureProcessing(Result::PermissionDenied, callback, Ref<Users>());
        }
    }
    lockedRequest = true;
    PrepareHttpException();
    CommunityApi::Demote(
        userId, [this, self = Ref(this), target, callback](Ref<Handler> handle, std::optional<int64_t> newMaster) {
            lockedRequest = false;
            if (!CheckBasic(handle, callback, "Demote")) return;
            const auto list = MakeRef<Users>();
            list->Add(target);
            switch (target->Community().Grade()) {
                case Grade::Master:
                    target->Community().SetGrade(Grade::ViceMaster);
                    // When a Master steps down, the reply can name the successor. A successor
                    // whose data is not loaded is left out of the list, and the demotion is still
                    // reported as OK.
                    if (newMaster) {
                        if (const Ref<UserItem> master = UserItem::GetData(*newMaster)) {
                            master->Community().SetGrade(Grade::Master);
                            list->Add(master);
                        }
                    }
                    break;
                case Grade::ViceMaster: target->Community().SetGrade(Grade::HonorableMember); break;
                case Grade::HonorableMember: target->Community().SetGrade(Grade::Member); break;
                default: break;
            }
            if (callback) callback(Result::OK, list);
        });
    return true;
}

// Every refusal here is a plain false without a callback, unlike in Promote and Demote. For a
// ViceMaster, value 3, the permission is 3 * 3 - 1 + 2 = 10, ViceMasterBan.
bool CommunityItem::Service::Ban(int64_t userId, ResultCallback callback) {
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    const Ref<UserItem> target = UserItem::IsOpened() ? UserItem::GetData(userId) : nullptr;
    if (lockedRequest || !me || !IsOperator(me) || !target) return false;
    const Grade grade = target->Community().Grade();
    if (!IsMemberGrade(grade) || !HasPermission(TargetPermission(grade, 2), MyGrade())) return false;
    lockedRequest = true;
    PrepareHttpException();
    CommunityApi::Ban(userId, [this, self = Ref(this), userId, callback](Ref<Handler> handle) {
        lockedRequest = false;
        if (!CheckBasic(handle, callback, "Ban")) return;
        if (myCommunity) myCommunity->RemoveMember(userId);
        if (callback) callback(Result::OK);
    });
    return true;
}

}
