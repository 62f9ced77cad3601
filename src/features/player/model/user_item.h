#pragma once

#include "content/domain/entity/community_entities.h"
#include "content/domain/entity/radadudir_entities.h"
#include "content/domain/entity/raduv_entities.h"
#include "content/domain/entity/rank_entities.h"
#include "content/domain/entity/account_entities.h"
#include "content/domain/entity/user_entities.h"
#include "core/events/global_event_manager.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/player/model/records/user_radadudir_data.h"
#include "features/player/model/records/user_community_data.h"
#include "features/player/model/records/user_ranking_data.h"
#include "features/player/model/records/user_raduv_data.h"
#include "runtime/enum_names.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service::Content {

class CellItem;

/// The profiles of the users that the game has met, the signed-in player's own among them. A profile is filled
/// piecemeal from several replies; its state says which kinds it has had, so that a screen asks only for what is
/// missing. Nothing expires: a profile stays until the content closes.
class UserItem : public Core::ContentsSingleton<UserItem> {
public:
    NUVO_NESTED_ENUM(State, None = 0, ReceiveManifest = 1, ReceiveUserDetail = 2, ReceiveRankStatistics = 4,
                     ReceiveCommunity = 8, ReceiveCommunityStatistics = 16, ReceiveRaduvStatistics = 32,
                     ReceiveRadadudirStatistics = 64, FullRecevied = 127)

    using APICallback = Delegate<void(bool)>;
    using DataCallback = Delegate<void(Ref<UserItem>)>;

    explicit UserItem(int64_t userId) : userId(userId) {}

    /// None before the login.
    static Ref<UserItem> GetMyData();
    /// -1 before the login.
    static int64_t MyUserId();
    /// As those two, for code that may run while the profile service is closed: then none, or -1.
    static Ref<UserItem> MyDataIfOpen() { return IsOpened() ? GetMyData() : nullptr; }
    static int64_t MyUserIdIfOpen() { return IsOpened() ? MyUserId() : -1; }
    /// The first own profile stays, also through a second login.
    static void CreateMyUserItem(const Domain::Entity::SelfUserEntity& entity);
    /// The stored profile, or a new empty one that is stored.
    static Ref<UserItem> CreateUserItem(int64_t objectId);
    /// None when the row has no user card.
    static Ref<UserItem> CreateUserItem(const Ref<Domain::Entity::UserDetailEntity>& entity);
    static Ref<UserItem> CreateUserItem(const Ref<Domain::Entity::RankStatisticsEntity>& entity, int32_t page,
                                        int32_t index);
    static Ref<UserItem> CreateUserItem(const Ref<Domain::Entity::CommunityMemberEntity>& entity);
    static Ref<UserItem> CreateUserItem(const Ref<Domain::Entity::CommunityMemberStatistics>& entity);
    static Ref<UserItem> CreateUserItem(const Ref<Domain::Entity::RaduvUserStatistics>& entity, int32_t page,
                                        int32_t index);
    static Ref<UserItem> CreateUserItem(const Ref<Domain::Entity::RadadudirStatisticsEntity>& entity, int32_t page,
                                        int32_t index);
    /// A detached copy, which is not stored.
    static Ref<UserItem> CreateFakeUserItem(const Ref<UserItem>& item);
    static Ref<UserItem> GetData(int64_t userId);
    /// Fetches what the profile lacks of `needState`, then calls back with it; at once when nothing is missing. A
    /// failed fetch that reaches its end calls back with none. Rank and club-member data cannot be fetched here: the callback gets none.
    /// Club statistics are fetched only for a member of a club; for anyone else they are not missing.
    static void GetData(int64_t userId, State needState, DataCallback callback);

    int64_t UserID() const { return userId; }
    const std::string& NickName() const { return nickname; }
    const std::string& Comment() const { return comment; }
    /// The worn outfit, once a user detail has come.
    const Ref<ClothesSlot>& Coordi() const { return coordi; }
    /// The four deck cells, once a user detail has come; a missing one is the configured default with no copies.
    const List<Ref<CellItem>>& Cells() const { return cells; }
    State CurrentState() const { return currentState; }
    /// The standing in ranked matches: grade and points from the leaderboard or the own matches, and the place.
    UserRankingData& Ranking() { return ranking; }
    const UserRankingData& Ranking() const { return ranking; }
    /// The standing in the streaming mode: the pick, its points and the place among its fans.
    UserRaduvData& Raduv() { return raduv; }
    const UserRaduvData& Raduv() const { return raduv; }
    /// The entry in the concert mode: the four best scores, their total and the place.
    UserRadadudirData& Radadudir() { return radadudir; }
    const UserRadadudirData& Radadudir() const { return radadudir; }
    /// The club, the grade in it and the activity points.
    UserCommunityData& Community() { return community; }
    const UserCommunityData& Community() const { return community; }

    bool isMine() const;
    bool HasState(State state) const;
    /// Clears those bits, so that the next GetData fetches them again.
    void SetDirty(State dirtyState);
    /// These three change the own profile only, after the server has taken the change.
    void SetNickname(const std::string& text);
    void SetComment(const std::string& text);
    void SetClothes(Ref<ClothesSlot> slot);
    void Update(State state, Delegate<void()> doneCallback);

    void SetBasicData(const Ref<Domain::Entity::UserManifestEntity>& manifest);
    void SetFromUserDetail(const Ref<Domain::Entity::UserDetailEntity>& detail);
    void SetFromRanking(const Ref<Domain::Entity::RankStatisticsEntity>& entity, int32_t page, int32_t index);
    void SetFromCommunity(const Ref<Domain::Entity::CommunityMemberEntity>& member);
    void SetFromCommunity(const Ref<Domain::Entity::CommunityMemberStatistics>& statistics);
    void SetFromRaduv(const Ref<Domain::Entity::RaduvUserStatistics>& statistics, int32_t page, int32_t index);
    void SetFromRadadudir(const Ref<Domain::Entity::RadadudirStatisticsEntity>& entity, int32_t page, int32_t index);
    void PasteFromUserItem(const UserItem& item);

    /// When the user was last in the club chat: MaxValue while online, MinValue for never.
    DateTime LastSeenAt() const;
    std::string LastSeenText() const { return LastSeenText(LastSeenAt()); }
    /// "접속중", or how long ago by the game clock, in minutes, hours or days, and "오래 전" from a week on.
    static std::string LastSeenText(DateTime lastSeenAt);

    /// Adds to the own profile's points and to the own club's record.
    static void AddMyCommunityActPoint(Domain::Type::CommunityPointType type, int32_t value);
    /// These change the own profile's standings; without one they only report it.
    static void SetMyRankingGrade(int32_t currentGrade, int32_t currentPoint, int32_t addPoint);
    static void SetMyRankingBest(double bestRank);
    /// The player's own run of wins after a ranked win, so that the profile shows it before the next fetch.
    static void SetMyRankingBestStreakWin(int32_t streakWin);

    /// A stand-in for a missing deck cell: no copies, level 1, owned by nobody.
    static Ref<CellItem> CreateCellItem(int64_t code);
    /// The entity's cell, or the stand-in of that code without one.
    static Ref<CellItem> CheckCreateCellItem(const Ref<Domain::Entity::CellEntity>& entity, int64_t code);

private:
    friend InternalSingleton;
    class Service;

    /// The card's ranked standing: the grade of the running season, and the best pair reached.
    void SetRankingFromCard(const Domain::Entity::UserManifestEntity& manifest);
    void SetBits(State bits) { currentState = static_cast<State>(static_cast<int32_t>(currentState) | static_cast<int32_t>(bits)); }

    State currentState = State::None;
    int64_t userId = -1;
    std::string nickname;
    std::string comment;
    Ref<ClothesSlot> coordi;
    List<Ref<CellItem>> cells;
    UserRankingData ranking;
    UserRaduvData raduv;
    UserRadadudirData radadudir;
    UserCommunityData community;
};

constexpr UserItem::State operator|(UserItem::State left, UserItem::State right) {
    return static_cast<UserItem::State>(static_cast<int32_t>(left) | static_cast<int32_t>(right));
}

class UserItem::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, UserItem> {
public:
    Ref<UserItem> myItem;

    Ref<UserItem> Store(int64_t userId);
    void GetUserDetail(int64_t objectId, APICallback callback);
    /// The user's club activity figures, from the first row of the answer; an empty answer also reports true.
    void GetCommunityStatistics(int64_t objectId, APICallback callback);

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
    void OnRankSeasonOff(const Core::EventValues& values);
    void OnRadadudirSeasonOff(const Core::EventValues& values);
};


inline Ref<UserItem> UserItem::GetMyData() { return Singleton().myItem; }
inline Ref<UserItem> UserItem::GetData(int64_t userId) { return Singleton().ContentsMapBase::GetData(userId); }

}
