/*
 * Models a club as the client knows it: several Set overloads copy server answers into it, and the
 * functions for rank, members and points adjust it between answers. One mark per kind of
 * information records what is out of date. Update turns the marks into a request to the service
 * and clears them, waiting first if another request holds the lock. The static functions further
 * down wrap the player's own club, which the service holds, the configured limits, and the
 * ranking, which CommunityStatistics keeps.
 */
#include "features/community/model/community_item.h"

#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/community/model/community_act_reward.h"
#include "features/community/model/community_service.h"
#include "features/community/model/community_statistics.h"
#include "features/player/model/badges/badge.h"
#include "features/player/model/obtaining_item.h"
#include "features/player/model/user_item.h"
#include "foundation/time/time_extension.h"
#include "net/net_time.h"
#include "runtime/time/clock.h"

namespace Program::Model::Service::Content {

using Domain::Type::AnalystClientErrorCode;
namespace ConfigCode = Domain::Code::ConfigCode;
namespace LocaleCode = Domain::Code::LocaleCode;
using Implement::ClientErrorLogHandler;

CommunityItem::CommunityItem(int64_t id) : objectId(id), lastUpdateTime(Clock::LocalNow()) {}

bool CommunityItem::IsDirty() const {
    for (bool dirty : dirtyStatus) {
        if (dirty) return true;
    }
    return false;
}

bool CommunityItem::HasPendingMember() const {
    for (const auto& [id, member] : members) {
        if (member && member->Community().Grade() == Grade::Pending) return true;
    }
    return false;
}

void CommunityItem::Set(const Ref<Domain::Entity::CommunityEntity>& entity) {
    if (!entity) return;
    AddState(State::ReceivedDefault);
    objectId = entity->objectId;
    name = entity->name;
    desc = entity->desc;
    chatUrl = entity->chatUrl;
    totalMemberCount = entity->totalMemberCount;
    openType = entity->openType;
    tendencyType = entity->tendencyType;
    // This answer has just the total, so the three kinds in points[1] to points[3] keep their
    // values, and the box level is worked out from the total instead of being sent.
    points[0] = entity->actPoint;
    boxLevel = CommunityActReward::ActPointToBoxLevel(entity->actPoint);
    SetBadgeId(entity->badgeId);
}

void CommunityItem::Set(const Ref<Domain::Entity::CommunityStatisticsEntity>& entity) {
    if (!entity) return;
    // The manifest carries the id, name and badge; without it the club is left untouched, not even
    // marked as ReceivedDetail.
    if (!entity->manifest) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CommunityItem_SetEntity_Manifest_Null);
    }
    AddState(State::ReceivedDetail);
    objectId = entity->manifest->communityId;
    name = entity->manifest->name;
    lastHelpCount = entity->prevSharingPoint.value_or(0);
    lastBoxLevel = entity->prevSupportBox.value_or(0);
    boxLevel = entity->supportBox.value_or(0);
    // The order must match PointType, whose value AddActPoint uses as an index: total first, then
    // gaming, sharing and society.
    points = {entity->actPoint, entity->gamingPoint, entity->sharingPoint, entity->societyPoint};
    rankPoint = entity->rankPoint;
    endAt = Extension::TimeExtension::MsToDateTime(entity->endAt);
    SetBadgeId(entity->manifest->badge);
}

void CommunityItem::Set(const Ref<Domain::Entity::CommunityStatisticsEntity>& entity, int32_t newPage, int32_t index) {
    // Checked here as well, because the inner Set returns nothing to tell of a refusal, and a rank
    // would then be given to a club that was not filled.
    if (!entity || !entity->manifest) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CommunityItem_SetEntity_Manifest_Null2);
    }
    Set(entity);
    SetRank(newPage, index);
}

void CommunityItem::Set(bool clearContainer, const List<Ref<Domain::Entity::CommunityMemberEntity>>& entities) {
    // Without the clearing, the rows are merged into the members already held, which lets a list
    // arrive in parts. totalMemberCount is not touched, as the default entity sets it.
    if (clearContainer) members.Clear();
    for (const Ref<Domain::Entity::CommunityMemberEntity>& entity : entities) {
        // A row without its user card names nobody.
        if (!entity || !entity->userManifeset) continue;
        const int64_t userId = entity->userManifeset->owner;
        // A user already known is updated in place, so other holders of that object see the new
        // club data too.
        Ref<UserItem> user = UserItem::GetData(userId);
        if (user)
            user->SetFromCommunity(entity);
        else
            user = UserItem::CreateUserItem(entity);
        if (user) members.Set(userId, user);
    }
}

void CommunityItem::Set(const std::string& newDesc, int64_t newBadgeId, Domain::Type::CommunityTendencyType tendency,
                        Domain::Type::CommunityOpenType open) {
    desc = newDesc;
    openType = open;
    tendencyType = tendency;
    SetBadgeId(newBadgeId);
}

void CommunityItem::Set(
    const OrderedMap<Domain::Type::CommunityTendencyType, Ref<Domain::Entity::CommunityMemberStatistics>>& kings) {
    AddState(State::ReceivedActKing);
    for (const auto& [tendency, statistics] : kings) {
        const int slot = static_cast<int>(tendency);
        if (!statistics || !statistics->manifest || slot < 0 || slot >= 3) continue;
        const int64_t userId = statistics->manifest->owner;
        Ref<UserItem> king = GetMember(userId);
        if (!king) {
            king = UserItem::CreateUserItem(userId);
            AddMember(king);
        }
        actKings[slot] = king;
    }
}

void CommunityItem::SetBadgeId(int64_t id) {
    badgeId = id;
    // Both 0 and -1 count as no badge chosen. The pick is made anew by each such call, so a club
    // without a badge may change its picture with the next answer.
    if (badgeId == 0 || badgeId == -1) badgeId = Badge::IsOpened() ? Badge::GetRandomCode() : -1;
    badge = Badge::IsOpened() ? Badge::GetContent(badgeId) : nullptr;
}

// A former rank of -1 counts as none, so no movement shows. Otherwise 5 to 8 gives state 2 and 8
// to 5 gives state 1; an unchanged rank keeps the earlier state.
void CommunityItem::ApplyRank(double newRank) {
    const double old = rank;
    rank = newRank;
    if (old == -1)
        rankState = 0;
    else if (old != newRank)
        rankState = old < newRank ? 2 : 1;
}

void CommunityItem::SetRank(int32_t newPage, int32_t index) {
    page = newPage;
    // Page and index count from 0 and ranks from 1: with 20 per page, page 2 and index 4 give 4 +
    // 40 + 1 = 45.
    ApplyRank(index + newPage * RankDisplaySize() + 1);
}

void CommunityItem::SetRank(double newRank) {
    if (newRank < 1) return;
    // The reverse of the sum in the other SetRank: with 20 per page, rank 40 gives 39 / 20 = 1,
    // the last place of page 1, where 40 / 20 would give page 2.
    page = (static_cast<int32_t>(newRank) - 1) / RankDisplaySize();
    ApplyRank(newRank);
}

void CommunityItem::AddMember(const Ref<UserItem>& member) {
    if (!member || members.ContainsKey(member->UserID())) return;
    members.Set(member->UserID(), member);
    ++totalMemberCount;
}

void CommunityItem::RemoveMember(int64_t memberId) {
    // The member is fetched before the removal because the grade decides the count: an applicant
    // who is still pending is not deducted.
    const Ref<UserItem> member = members.GetOrDefault(memberId);
    if (!members.Remove(memberId)) return;
    if (!member || member->Community().Grade() != Grade::Pending) --totalMemberCount;
}

Ref<UserItem> CommunityItem::GetActKing(Domain::Type::CommunityTendencyType kingType) const {
    const int slot = static_cast<int>(kingType);
    return slot >= 0 && slot < 3 ? actKings[slot] : nullptr;
}

// A kind's points also count toward the total, so 10 Gaming points raise both points[0] and
// points[1], while Act raises just points[0]. The box level is not worked out again here.
void CommunityItem::AddActPoint(PointType type, int32_t value) {
    const auto add = [this, value](int index) { points[index] = ObtainingItem::AddCount(points[index], value); };
    switch (type) {
        case PointType::Act: add(0); break;
        case PointType::Gaming:
        case PointType::Sharing:
        case PointType::Society:
            add(0);
            add(static_cast<int>(type));
            break;
        default: break;
    }
}

void CommunityItem::CountTowardActKing(const Ref<UserItem>& member, PointType type) {
    if (type != PointType::Gaming && type != PointType::Sharing && type != PointType::Society) return;
    // Marked before the member is looked up, so the next update of the player's club asks for the
    // crowns even when the member is not loaded here.
    SetDirtyStatus(InfoType::ActKing);
    if (!member || !members.ContainsKey(member->UserID())) return;
    const int32_t points = member->Community().GetActPoint(type);
    // Nobody is king of a kind without points, and a king keeps the crown on a tie.
    if (points <= 0) return;
    // The slots start at Gaming, so Gaming is 0, Sharing 1 and Society 2. The reference makes the
    // last line replace the crown in the array itself.
    Ref<UserItem>& king = actKings[static_cast<int>(type) - static_cast<int>(PointType::Gaming)];
    if (king && king->UserID() != member->UserID() && king->Community().GetActPoint(type) >= points) return;
    king = member;
}

void CommunityItem::ClearDirtyStatus(const UpdateStatus& status) {
    // MyUserItemStatistics is not among these kinds; UpdateMine resets that mark itself.
    const std::pair<bool, InfoType> kinds[] = {
        {status.Basic, InfoType::Basic},     {status.Statistics, InfoType::Statistics},
        {status.Members, InfoType::Members}, {status.MemberStatistics, InfoType::MemberStatistics},
        {status.ActKing, InfoType::ActKing}, {status.Rank, InfoType::Rank}};
    for (const auto& [requested, kind] : kinds) {
        if (requested) dirtyStatus[static_cast<int>(kind)] = false;
    }
}

void CommunityItem::Update(ResultCallback done) {
    // Refused for the lock, the refresh would be lost with its marks, such as the one that a member's joining sets
    // while an approval is being resent.
    if (Singleton().lockedRequest) return Singleton().RunFollowUp(UpdateWhenFree(std::move(done)));
    if (IsMyCommunity(objectId))
        UpdateMine(done);
    else
        UpdateOther(done);
    // The marks are cleared after the calls above, which read them to fill their status; the other
    // way round nothing would be requested.
    ClearDirtyStatus();
}

void CommunityItem::UpdateMine(ResultCallback done) {
    const auto answer = [done](Result result) {
        if (done) done(result);
    };
    const DateTime now = Core::NetTime::Time();
    // Once the interval has passed, the marks are set for every kind, so the player's own club is
    // fetched in full even if nothing else marked it.
    if (now - lastUpdateTime >= TimeSpan::FromMinutes(RankRefreshIntervalMinutes())) {
        dirtyStatus.fill(true);
        lastUpdateTime = now;
    }
    // Read and reset up front, because it is not among the six kinds passed on in the status. It
    // leads to a request of its own only when none of those six is due.
    bool& mine = dirtyStatus[static_cast<int>(InfoType::MyUserItemStatistics)];
    const bool myStatistics = mine;
    mine = false;
    UpdateStatus status;
    // These indices are InfoType values and have to follow that enum if its order changes.
    status.Basic = dirtyStatus[0];
    status.Statistics = dirtyStatus[1];
    status.Members = dirtyStatus[2];
    status.MemberStatistics = dirtyStatus[3];
    status.ActKing = dirtyStatus[4];
    status.Rank = dirtyStatus[5];
    if (status.Any()) {
        // A refusal has answered RequestLocked already; the caller hears once.
        Singleton().GetCommunityItem(objectId, status, [done](Result result, Ref<CommunityItem>) {
            if (done) done(result);
        });
        return;
    }
    if (myStatistics) {
        // A false return is turned into an Exception here, so the caller still gets an answer.
        if (!Singleton().GetMyStatistics(done)) answer(Result::Exception);
        return;
    }
    answer(Result::OK);
}

void CommunityItem::UpdateOther(ResultCallback done) {
    // MemberStatistics and ActKing are left out, so for a club other than the player's own those
    // marks lead to no request on this path.
    UpdateStatus status;
    status.Basic = dirtyStatus[0];
    status.Statistics = dirtyStatus[1];
    status.Members = dirtyStatus[2];
    status.Rank = dirtyStatus[5];
    if (!status.Any()) {
        if (done) done(Result::OK);
        return;
    }
    Singleton().GetCommunityItem(objectId, status, [done](Result result, Ref<CommunityItem>) {
        if (done) done(result);
    });
}

// The callback is taken by value because the coroutine can outlive the call that started it. The
// lock is polled once per frame.
Task CommunityItem::UpdateWhenFree(ResultCallback done) {
    while (Singleton().lockedRequest) co_await NextFrame();
    Update(std::move(done));
}

// The status is a copy: the caller's object may be gone by the time the lock is free, and it is
// this copy that then gets narrowed.
Task CommunityItem::UpdateWhenFree(UpdateStatus status, ItemCallback done) {
    while (Singleton().lockedRequest) co_await NextFrame();
    Update(status, std::move(done));
}

void CommunityItem::Update(UpdateStatus& status, ItemCallback done) {
    if (Singleton().lockedRequest) return Singleton().RunFollowUp(UpdateWhenFree(status, std::move(done)));
    // The request is narrowed, in the caller's own object, to what is out of date: asking for
    // Members and Rank with just Rank marked sends Rank alone. With nothing left the call still
    // goes on, and the answer is left to GetCommunityItem.
    status.Basic = status.Basic && dirtyStatus[0];
    status.Statistics = status.Statistics && dirtyStatus[1];
    status.Members = status.Members && dirtyStatus[2];
    status.MemberStatistics = status.MemberStatistics && dirtyStatus[3];
    status.ActKing = status.ActKing && dirtyStatus[4];
    status.Rank = status.Rank && dirtyStatus[5];
    Singleton().GetCommunityItem(objectId, status, std::move(done));
    // Clears just the kinds that were requested, so other marks wait for a later update.
    ClearDirtyStatus(status);
}

void CommunityItem::Dispose() {
    badge = nullptr;
    members.Clear();
    actKings = {};
}

// The player's club.

Ref<CommunityItem> CommunityItem::MyData() { return IsOpened() ? Singleton().myCommunity : nullptr; }
bool CommunityItem::IsJoined() { return MyData() != nullptr; }

bool CommunityItem::IsMyCommunity(int64_t id) {
    const Ref<CommunityItem> mine = MyData();
    return mine && mine->objectId == id;
}

void CommunityItem::OnBanned() {
    if (IsOpened()) Singleton().SetLeave(nullptr);
}

std::string CommunityItem::TendencyTypeToString(Domain::Type::CommunityTendencyType type) {
    switch (type) {
        case Domain::Type::CommunityTendencyType::Gaming:
            return Locale::Get(LocaleCode::FAMILY_SEARCH_DETAIL_STYLE_GAME, "");
        case Domain::Type::CommunityTendencyType::Sharing:
            return Locale::Get(LocaleCode::FAMILY_SEARCH_DETAIL_STYLE_SHARE, "");
        case Domain::Type::CommunityTendencyType::Society:
            return Locale::Get(LocaleCode::FAMILY_SEARCH_DETAIL_STYLE_SOCIAL, "");
    }
    return "";
}

std::string CommunityItem::OpenTypeToString(Domain::Type::CommunityOpenType type) {
    switch (type) {
        case Domain::Type::CommunityOpenType::Public:
        case Domain::Type::CommunityOpenType::Anithing:
            return Locale::Get(LocaleCode::FAMILY_SEARCH_DETAIL_TYPE_OPEN, "");
        case Domain::Type::CommunityOpenType::Private:
            return Locale::Get(LocaleCode::FAMILY_SEARCH_DETAIL_TYPE_CLOSED, "");
    }
    return "";
}

// Limits.

namespace {
// The limits, lengths, prices and points below are looked up at each call and not kept here, with
// Config::NoInteger handed in as the fallback.
int32_t Setting(int64_t code) { return Config::GetInteger(code, Config::NoInteger, true); }
}

int32_t CommunityItem::LimitMemberCount() { return Setting(ConfigCode::COMMUNITY_MAX_MEMBER_COUNT); }
int32_t CommunityItem::MinNameLength() { return Setting(ConfigCode::MIN_COMMUNITY_NAME_LENGTH); }
int32_t CommunityItem::MaxNameLength() { return Setting(ConfigCode::MAX_COMMUNITY_NAME_LENGTH); }
int32_t CommunityItem::MaxDescLength() { return Setting(ConfigCode::MAX_COMMUNITY_DESCRIPTION_LENGTH); }
int32_t CommunityItem::MaxNotiLength() { return Setting(ConfigCode::MAX_COMMUNITY_NOTICE_LENGTH); }
int32_t CommunityItem::MaxChatLength() { return Setting(ConfigCode::MAX_CHAT_MESSAGE_LENGTH); }
int32_t CommunityItem::CreateGoldPrice() { return Setting(ConfigCode::COMMUNITY_CREATE_GOLD_PRICE); }
int32_t CommunityItem::LimitSearchListSize() { return Setting(ConfigCode::COMMUNITY_SEARCH_LIST_SIZE); }
int32_t CommunityItem::LimitPoint_Game() { return Setting(ConfigCode::COMMUNITY_GAMING_POINT_LIMIT); }
int32_t CommunityItem::LimitPoint_Share() { return Setting(ConfigCode::COMMUNITY_SHARING_POINT_LIMIT); }
int32_t CommunityItem::LimitPoint_Society() { return Setting(ConfigCode::COMMUNITY_SOCIETY_POINT_LIMIT); }
int32_t CommunityItem::ActPoint_GameStoryClear() { return Setting(ConfigCode::COMMUNITY_ACT_POINT_STAGE_CLEAR); }
int32_t CommunityItem::ActPoint_GameRankWin() { return Setting(ConfigCode::COMMUNITY_ACT_POINT_RANK_MODE_WIN); }
int32_t CommunityItem::ActPoint_GameRaduvClear() { return Setting(ConfigCode::COMMUNITY_ACT_POINT_RADUV_CLEAR); }
int32_t CommunityItem::ActPoint_GameRadadudirClear() {
    return Setting(ConfigCode::COMMUNITY_ACT_POINT_RADADUDIR_CLEAR);
}
int32_t CommunityItem::ActPoint_RequestMusicTicket() { return Setting(ConfigCode::COMMUNITY_ACT_POINT_REQUEST_TICKET); }
int32_t CommunityItem::ActPoint_HelpMusicTicket() {
    return Setting(ConfigCode::COMMUNITY_ACT_POINT_HELP_REQUEST_TICKET);
}
int32_t CommunityItem::ActPoint_ChattingGiveLike() { return Setting(ConfigCode::COMMUNITY_ACT_POINT_LIKE); }
int32_t CommunityItem::ActPoint_ChattingClothes() { return Setting(ConfigCode::COMMUNITY_ACT_POINT_SHARE_COORDI); }
int32_t CommunityItem::ActPoint_ChattingMessage() { return Setting(ConfigCode::COMMUNITY_ACT_POINT_SEND_MESSAGE); }
// The page sums in SetRank use this size, so it must be the size of the pages that
// CommunityStatistics lists.
int32_t CommunityItem::RankDisplaySize() { return CommunityStatistics::DisplaySize(); }
int32_t CommunityItem::RankRefreshIntervalMinutes() { return CommunityStatistics::RefreshIntervalMinutes(); }
int32_t CommunityItem::RankTopCondition() { return CommunityStatistics::TopCondition(); }

// The ranking.

void CommunityItem::ClearRankDatas() {
    CommunityStatistics::Clear();
    if (IsOpened()) Singleton().onGoingEntryCommunityCount = 0;
}

bool CommunityItem::CheckNeedCall(int32_t page) { return CommunityStatistics::CheckNeedCall(page); }

namespace {
// Narrows the numeric code to two results: 0 is OK and anything else is Exception. The list is
// passed on in both cases, and a missing callback is tolerated.
Delegate<void(int, Ref<List<Ref<CommunityStatistics>>>)> Retyped(CommunityItem::RankListCallback callback) {
    return [callback](int code, Ref<List<Ref<CommunityStatistics>>> list) {
        if (callback) callback(code == 0 ? CommunityItem::Result::OK : CommunityItem::Result::Exception, list);
    };
}
}

void CommunityItem::GetList(int32_t page, RankListCallback callback) {
    CommunityStatistics::GetList(page, Retyped(std::move(callback)));
}

void CommunityItem::GetNearList(int32_t rank, int32_t count, RankListCallback callback) {
    CommunityStatistics::GetNearList(rank, count, Retyped(std::move(callback)));
}

}
