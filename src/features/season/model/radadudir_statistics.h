#pragma once

#include "content/domain/entity/radadudir_entities.h"
#include "core/events/global_event_manager.h"
#include "core/services/contents_singleton.h"
#include "features/ranking/model/rank_base.h"
#include "features/season/model/radadudir_result.h"
#include "runtime/enum_names.h"

namespace Program::Model::Service::Content {

class UserItem;
class RadadudirStatistics;
using RadadudirStatisticsPageData = Core::Rank::RankBasePageData<RadadudirStatistics>;

/// One entry of the concert leaderboard: a profile of the profile cache, whose concert record holds the four scores,
/// the total and the place. Its service is the leaderboard's paged cache with the player's own entry and place.
class RadadudirStatistics : public Core::ContentsSingleton<RadadudirStatistics> {
    friend InternalSingleton;
    class Service;

public:
    using HttpResult = RadadudirResult;
    using Entity = Domain::Entity::RadadudirStatisticsEntity;
    using Items = List<Ref<RadadudirStatistics>>;
    /// The cache's number, 0 for success, and the rows; none for an empty page.
    using ListCallback = Delegate<void(int, Ref<Items>)>;

    explicit RadadudirStatistics(Ref<UserItem> user) : user(std::move(user)) {}

    static int64_t OnGoingEntryUserCount();
    static int TopRankCondition();
    static int DisplaySize();
    static Ref<RadadudirStatistics> MyItem();
    /// The player's entry from the server; a player who has not played this season gets the season's code only.
    static void HttpGetMyStatistics(Delegate<void(HttpResult, Ref<RadadudirStatistics>)> callback);
    static void HttpGetMyRank(Delegate<void(HttpResult)> callback);
    static bool CheckNeedCall(int page);
    static void GetList(int page, ListCallback callback);
    static void GetNearList(int rank, int count, ListCallback callback);
    static void GetMyNearList(ListCallback callback);

    const Ref<UserItem>& User() const { return user; }
    bool IsMine() const;
    int64_t SeasonId() const;
    int64_t Code() const;
    std::string Nickname() const;
    std::string CommunityName() const;
    int32_t State() const;
    int32_t Page() const;
    double Rank() const;
    /// The four song scores; none without a user.
    Ref<List<int32_t>> Score() const;
    int32_t TotalScore() const;

    void Init(const Ref<Entity>& entity, int page, int index);
    void Init(const Ref<Entity>& entity) { Init(entity, -1, -1); }
    /// Stamps the entry with the running season.
    void Init();
    void SetScore(int32_t index, int32_t score);
    void SetRank(double rank);
    void ClearRank();
    void ClearPageInfo();
    void FillTopFakeScoreByScore(int32_t totalScore);
    void FillSubFakeScoreByScore(int32_t totalScore);
    Ref<RadadudirStatistics> CreateFakeItem() const;
    void Dispose() { user = nullptr; }

private:
    Ref<UserItem> user;
};

class RadadudirStatistics::Service
    : public Core::ISingleton,
      public Core::Rank::RankBaseExt<RadadudirStatisticsPageData, RadadudirStatistics, Entity> {
public:
    Ref<RadadudirStatistics> myItem;
    int64_t onGoingEntryUserCount = 0;
    int32_t topRankCondition = 1000;
    using RankBase::displaySize;
    using RankBase::SetDirtyPage;

    Ref<RadadudirStatistics> MyItem() override;
    Ref<RadadudirStatistics> CreateItem(const Ref<UserItem>& user);
    void HttpGetMyRank(Delegate<void(int)> callback) override;

protected:
    int64_t GetEntityCode(const Ref<Entity>& entity) override;
    Ref<RadadudirStatistics> CreateItem(const Ref<Entity>& entity, int page, int index) override;
    void HttpGetRanking(int offset, int count, ReplyCallback reply) override;
    void SetHandleApiCodes() override;
    void OnError(int errorCode, bool isCritical, const Any& value1, const Any& value2) override;
    Ref<RadadudirStatistics> CreateFakeItem(const Ref<RadadudirStatistics>& item) override;
    void FillTopFakeItem(const Ref<RadadudirStatistics>& fake) override;
    void FillSubFakeItem(const Ref<RadadudirStatistics>& fake) override;

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
    void FunctionSeasonOff(const Core::EventValues&);
};

}
