#pragma once

#include <array>
#include <deque>
#include <optional>

#include "content/domain/entity/community_entities.h"
#include "content/domain/type/community_types.h"
#include "core/services/contents_singleton.h"
#include "runtime/delegate.h"
#include "runtime/enum_names.h"
#include "runtime/json/json.h"
#include "runtime/list.h"
#include "runtime/ordered_map.h"
#include "runtime/task.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service::Content {

class Badge;
class UserItem;
class UserCommunityData;
class CommunityStatistics;

/// The filter of an advanced club search.
struct CommunityInfoData : Object {
    int32_t MinMemberCount = 0;
    int32_t MaxMemberCount = 0;
    int32_t MinPoint = 0;
    int32_t MaxPoint = 0;
    std::optional<List<Domain::Type::CommunityOpenType>> OpenTypes;
    std::optional<List<Domain::Type::CommunityTendencyType>> TendencyTypes;
};

/// One club as the client knows it, merged from the server's several shapes of it. Its static side is the club
/// feature: the service's operations, the limits, and the grade rules.
class CommunityItem : public Core::ContentsSingleton<CommunityItem> {
    friend InternalSingleton;

public:
    class Service;
    using Grade = Domain::Type::CommunityMemberGrade;
    using PointType = Domain::Type::CommunityPointType;

    NUVO_NESTED_ENUM(State, Dirty = 0, ReceivedDefault = 1, ReceivedDetail = 2, ReceivedActKing = 4)
    NUVO_NESTED_ENUM(InfoType, Basic, Statistics, Members, MemberStatistics, ActKing, Rank, MyUserItemStatistics)
    NUVO_NESTED_ENUM(SearchType, Recommended, Keyword, Advanced)
    NUVO_NESTED_ENUM(Result, OK, RequestLocked, Exception, ThereIsNoMember, IllegalCommunityNameLengthPolicy,
                     IllegalCommunityDescriptionLengthPolicy, IsNotFreeman, AlreadyJoinedCommunity,
                     AlreadyLeavedCommunity, DuplicateCommunityName, NotExistsCommunityGroup, NotJoinedCommunity,
                     SameCommunityRejoinRestrict, FrequentLeaveRestrictJoin, BanRestrictJoin, PermissionDenied,
                     ExceedGradeTo, ChatGroupCreateFail, ChatGroupDeleteOrLeaveFail, ChatUserCreateOrUpdateFail,
                     ChatGroupJoinFail, ChatMessageRetrievalFail, AlreadyAffectedMessageBehaviour, CoolTimeLimit,
                     ExpiredJoinRequest, ExceedMaxCommunityMember, Request_Ticket_Already_Taken)
    /// The twenty permissions: for a target grade g from Member to Master, promote, demote and expel are 3g - 1, 3g
    /// and 3g + 1.
    NUVO_NESTED_ENUM(Permission, approve, reject, memberPromote, memberDemote, memberBan, HonorableMemberPromote,
                     HonorableMemberDemote, HonorableMemberBan, ViceMasterPromote, ViceMasterDemote, ViceMasterBan,
                     MasterPromote, MasterDemote, MasterBan, SendNotification, ChangeName, ChangeDescriptions,
                     ChangeBadgeIcon, ChangeOpenType, ChangeTendencyType)

    /// The kinds that an update asks for.
    struct UpdateStatus {
        bool Basic = false, Statistics = false, Members = false, MemberStatistics = false, ActKing = false,
             Rank = false;
        bool Any() const { return Basic || Statistics || Members || MemberStatistics || ActKing || Rank; }
    };

    using ResultCallback = Delegate<void(Result)>;
    using ItemCallback = Delegate<void(Result, Ref<CommunityItem>)>;
    using ItemsCallback = Delegate<void(Result, Ref<List<Ref<CommunityItem>>>)>;
    using UserCallback = Delegate<void(Result, Ref<UserItem>)>;
    using UsersCallback = Delegate<void(Result, Ref<List<Ref<UserItem>>>)>;
    using RankListCallback = Delegate<void(Result, Ref<List<Ref<CommunityStatistics>>>)>;
    using ValuesCallback = Delegate<void(Result, Ref<List<Json>>)>;
    using TicketCallback = Delegate<void(Result, Ref<Domain::Entity::RequestTicket>)>;
    using HelpCallback = Delegate<void(Result, bool)>;
    using HelpsCallback = Delegate<void(Result, Ref<List<Ref<Domain::Entity::HelpTicket>>>)>;

    explicit CommunityItem(int64_t objectId);

    // The record.

    int64_t ObjectId() const { return objectId; }
    const std::string& Name() const { return name; }
    const std::string& Desc() const { return desc; }
    const std::string& ChatUrl() const { return chatUrl; }
    int64_t BadgeId() const { return badgeId; }
    const Ref<Content::Badge>& Badge() const { return badge; }
    int32_t ActPoint() const { return points[0]; }
    int32_t GamingPoint() const { return points[1]; }
    int32_t SharingPoint() const { return points[2]; }
    int32_t SocietyPoint() const { return points[3]; }
    int32_t HelpCount() const { return points[2]; }
    int32_t LastHelpCount() const { return lastHelpCount; }
    int64_t BoxLevel() const { return boxLevel; }
    int64_t LastBoxLevel() const { return lastBoxLevel; }
    int32_t TotalMemberCount() const { return totalMemberCount; }
    int32_t Page() const { return page; }
    /// A place from 1, a share of the ranked clubs below 1, or -1.
    double Rank() const { return rank; }
    double RankPoint() const { return rankPoint; }
    int32_t RankState() const { return rankState; }
    DateTime EndAt() const { return endAt; }
    Domain::Type::CommunityOpenType OpenType() const { return openType; }
    Domain::Type::CommunityTendencyType TendencyType() const { return tendencyType; }
    State InfoState() const { return state; }
    bool IsReceivedDefault() const { return HasState(State::ReceivedDefault); }
    bool IsReceivedDetail() const { return HasState(State::ReceivedDetail); }
    bool IsReceivedActKing() const { return HasState(State::ReceivedActKing); }
    bool IsReceivedMembers() const { return members.Count() == totalMemberCount; }
    bool IsFullInfo() const { return IsReceivedDefault() && IsReceivedDetail() && IsReceivedMembers(); }
    /// Members and applicants by user id.
    const OrderedMap<int64_t, Ref<UserItem>>& Members() const { return members; }
    bool IsDirty() const;
    bool HasPendingMember() const;

    void Set(const Ref<Domain::Entity::CommunityEntity>& entity);
    void Set(const Ref<Domain::Entity::CommunityStatisticsEntity>& entity);
    void Set(const Ref<Domain::Entity::CommunityStatisticsEntity>& entity, int32_t newPage, int32_t index);
    void Set(bool clearContainer, const List<Ref<Domain::Entity::CommunityMemberEntity>>& entities);
    /// An edit that the server took.
    void Set(const std::string& newDesc, int64_t newBadgeId, Domain::Type::CommunityTendencyType tendency,
             Domain::Type::CommunityOpenType open);
    void Set(const OrderedMap<Domain::Type::CommunityTendencyType, Ref<Domain::Entity::CommunityMemberStatistics>>&
                 actKings);
    /// 0 and -1 stand for a random badge.
    void SetBadgeId(int64_t id);
    void SetRank(int32_t newPage, int32_t index);
    /// Positions only; a share is ignored.
    void SetRank(double newRank);
    /// A share of the ranked clubs, which keeps the page and the movement.
    void SetRankShare(double share) { rank = share; }
    void ClearPageInfo() { page = -1; }
    void AddMember(const Ref<UserItem>& member);
    /// Applicants never counted, so they do not lower the count.
    void RemoveMember(int64_t memberId);
    Ref<UserItem> GetMember(int64_t userId) const { return members.GetOrDefault(userId); }
    Ref<UserItem> GetActKing(Domain::Type::CommunityTendencyType kingType) const;
    void AddActPoint(PointType type, int32_t value);
    /// A member's points of that kind have grown here: more than the king's make the member king at once, as the
    /// server will count it. The kings are fetched again with the next refresh, which also brings the others' points.
    void CountTowardActKing(const Ref<UserItem>& member, PointType type);

    void SetDirtyStatus(InfoType type) { dirtyStatus[static_cast<int>(type)] = true; }
    void ClearDirtyStatus() { dirtyStatus.fill(false); }
    void ClearDirtyStatus(const UpdateStatus& status);
    /// Fetches what is marked dirty, or for the own club also what the refresh interval has aged. Answers once. Asked
    /// while another club request holds the lock, it waits for that request to end, its marks kept, and fetches then.
    void Update(ResultCallback done);
    /// Fetches those of `status` that are dirty; `status` keeps only them. It waits for the lock as the other does, and
    /// then `status` is left as it was given.
    void Update(UpdateStatus& status, ItemCallback done);
    void Dispose();

    // The player's club and the grade rules.

    static Ref<CommunityItem> MyData();
    static bool IsJoined();
    static bool IsMyCommunity(int64_t id);
    static bool IsMyCommunity(const Ref<CommunityItem>& item) { return item && IsMyCommunity(item->objectId); }
    /// The player was expelled: the leave clean-up, with nobody to tell.
    static void OnBanned();
    static std::string TendencyTypeToString(Domain::Type::CommunityTendencyType type);
    static std::string OpenTypeToString(Domain::Type::CommunityOpenType type);

    static bool IsOperator(Grade grade) { return grade == Grade::ViceMaster || grade == Grade::Master; }
    static bool IsOperator(const UserCommunityData* data);
    static bool IsOperator(const Ref<UserItem>& user);
    static bool HasPermission(Permission permission, Grade grade);
    static bool HasPermission(Permission permission, const Ref<UserItem>& user);
    static bool HasPromotePermission(Grade operatorGrade, Grade memberGrade);
    static bool HasDemotePermission(Grade operatorGrade, Grade memberGrade);
    static bool HasBanPermission(Grade operatorGrade, Grade memberGrade);
    static bool HasPendingMemberAsOperator();
    static Grade GetPromoteGrade(Grade current);
    static Grade GetDemoteGrade(Grade current);
    static std::string MemberGradeToString(Grade grade);
    static Grade MyGrade();

    // Limits, from the common configuration; a missing key gives its marker, the smallest 32-bit integer.

    static int32_t LimitMemberCount();
    static int32_t MinNameLength();
    static int32_t MaxNameLength();
    static constexpr int32_t MinDescLength = 1, MinNotiLength = 1, MinChatLength = 1;
    static int32_t MaxDescLength();
    static int32_t MaxNotiLength();
    static int32_t MaxChatLength();
    static int32_t CreateGoldPrice();
    static int32_t LimitSearchListSize();
    static int32_t LimitPoint_Game();
    static int32_t LimitPoint_Share();
    static int32_t LimitPoint_Society();
    static int32_t ActPoint_GameStoryClear();
    static int32_t ActPoint_GameRankWin();
    static int32_t ActPoint_GameRaduvClear();
    static int32_t ActPoint_GameRadadudirClear();
    static int32_t ActPoint_RequestMusicTicket();
    static int32_t ActPoint_HelpMusicTicket();
    static int32_t ActPoint_ChattingGiveLike();
    static int32_t ActPoint_ChattingClothes();
    static int32_t ActPoint_ChattingMessage();
    static int32_t RankDisplaySize();
    static int32_t RankRefreshIntervalMinutes();
    static int32_t RankTopCondition();

    // The service (community_service.h). A bool answer of false means that nothing was sent.

    static Ref<CommunityItem> GetData(int64_t communityId);
    static Ref<CommunityItem> CreateItem(const Ref<Domain::Entity::CommunityStatisticsEntity>& entity, int32_t page,
                                         int32_t index);
    static bool CreateMyCommunity(ResultCallback callback);
    static bool GetMyUser(ResultCallback callback);
    static bool GetMyStatistics(ResultCallback callback);
    static bool GetGroup(int64_t communityId, ResultCallback callback);
    static bool GetGroupStatistics(int64_t communityId, ResultCallback callback);
    static bool Search();
    static bool Search(const std::string& keyword);
    static bool Search(const std::string& keyword, Ref<CommunityInfoData> info);
    static bool GetNextList(ItemsCallback callback);
    static bool Join(int64_t communityId, ItemCallback callback);
    static bool Leave(ResultCallback callback);
    static bool Approve(int64_t userId, ResultCallback callback);
    static bool Approve(int64_t userId, UserCallback callback);
    static bool Reject(int64_t userId, UserCallback callback);
    static bool Promote(int64_t userId, UsersCallback callback);
    static bool Demote(int64_t userId, UsersCallback callback);
    static bool Ban(int64_t userId, ResultCallback callback);
    static bool Create(const std::string& name, const std::string& desc, int32_t badgeId,
                       Domain::Type::CommunityTendencyType tendency, Domain::Type::CommunityOpenType open,
                       ItemCallback callback);
    static bool Edit(const std::string& desc, int32_t badgeId, Domain::Type::CommunityTendencyType tendency,
                     Domain::Type::CommunityOpenType open, ItemCallback callback);
    static void SeasonOff(ValuesCallback callback);
    static void GetPastSeasons(ResultCallback callback);
    static void Like(int64_t messageId, ResultCallback callback);
    static void ShareCoordi(int64_t messageId, ResultCallback callback);
    static void UpdateSendMessagePoint(ResultCallback callback);
    static void GetMyRequestTicket(bool readOnly, TicketCallback callback);
    static void HelpTicket(int64_t requestTicketObjId, HelpCallback callback);
    static void TakeTicket(int64_t requestTicketObjId, HelpsCallback callback);
    static void GetRequestTicketStatus(int64_t requestTicketObjId, TicketCallback callback);
    static void ClearRankDatas();
    static bool CheckNeedCall(int32_t page);
    static void GetList(int32_t page, RankListCallback callback);
    static void GetNearList(int32_t rank, int32_t count, RankListCallback callback);
    static std::string ResultToString(Result result);
    static Result GetResult(int32_t status);
    static bool HasCachedList();
    static SearchType LastSearchType();
    static const std::string& LastSearchKeyword();
    static Ref<CommunityInfoData> LastSearchInfo();
    static int32_t CachedListOffset();
    static bool IsCachedListDone();
    static Ref<List<Ref<CommunityItem>>> CachedList();
    static int64_t CurrentEntryCommunityCount();
    static bool HasPastSeasons();
    /// The next weekly reset, 00:00 device time on the configured weekday, 1 to 7 days ahead.
    static DateTime ResetDateTime();
    /// The same for a given local time and weekday name; exposed for the tests of its calendar.
    static DateTime NextResetAfter(DateTime localNow, const std::string& weekday);

private:
    bool HasState(State bits) const { return (static_cast<int>(state) & static_cast<int>(bits)) != 0; }
    void AddState(State bits) { state = static_cast<State>(static_cast<int>(state) | static_cast<int>(bits)); }
    void ApplyRank(double newRank);
    void UpdateMine(ResultCallback done);
    void UpdateOther(ResultCallback done);
    Task UpdateWhenFree(ResultCallback done);
    Task UpdateWhenFree(UpdateStatus status, ItemCallback done);

    State state = State::Dirty;
    int64_t objectId = -1;
    std::string name;
    std::string desc;
    std::string chatUrl;
    int64_t badgeId = -1;
    std::array<int32_t, 4> points{};
    int32_t lastHelpCount = 0;
    int64_t lastBoxLevel = 0;
    int64_t boxLevel = 0;
    int32_t totalMemberCount = 0;
    int32_t page = -1;
    double rank = -1;
    double rankPoint = -1;
    int32_t rankState = 0;
    DateTime endAt = DateTime::MinValue;
    Domain::Type::CommunityOpenType openType = Domain::Type::CommunityOpenType::Private;
    Domain::Type::CommunityTendencyType tendencyType = Domain::Type::CommunityTendencyType::Gaming;
    OrderedMap<int64_t, Ref<UserItem>> members;
    Ref<Content::Badge> badge;
    std::array<Ref<UserItem>, 3> actKings;
    std::array<bool, 7> dirtyStatus{true, true, true, true, true, true, true};
    DateTime lastUpdateTime;
};

}
