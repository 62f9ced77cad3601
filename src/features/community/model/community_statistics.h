/*
 * Declares the club ranking's rows and the rank reward bands, each as a value type with static
 * functions in front of a private nested service. Ranking rows hold a reference to a club record
 * instead of copies of its values. Their service joins the singleton lifetime to the generic
 * ranking base, which calls back through the overrides for the request, the row creation and the
 * error handling. The reward service is a keyed container filled from the sheet when it opens.
 */
#pragma once

#include "content/domain/asset/community_data.h"
#include "content/domain/entity/community_entities.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "features/ranking/model/rank_base.h"
#include "features/ranking/model/rank_reward.h"

namespace Program::Model::Service::Content {

class Badge;
class CommunityItem;
// Declared ahead because the page data alias below names it before the class is defined.
class CommunityStatistics;

using CommunityRankPageData = Core::Rank::RankBasePageData<CommunityStatistics>;

/// A row of the club ranking. Its values are the club record's, so a club reads the same on every list.
class CommunityStatistics : public Core::ContentsSingleton<CommunityStatistics> {
    friend InternalSingleton;
    // Private, so other code goes through the static functions.
    class Service;

public:
    using Entity = Domain::Entity::CommunityStatisticsEntity;
    /// 0 for success, and the rows.
    using ListCallback = Delegate<void(int, Ref<List<Ref<CommunityStatistics>>>)>;

    CommunityStatistics(const Ref<Entity>& entity, int32_t page, int32_t index);

    static int32_t TopCondition();
    static int32_t DisplaySize();
    static int32_t RefreshIntervalMinutes();
    static bool CheckNeedCall(int32_t page);
    static void GetList(int32_t page, ListCallback callback);
    static void GetNearList(int32_t rank, int32_t count, ListCallback callback);
    // Takes a rank counted from 1, not a page index; it does nothing while the service is closed.
    static void SetDirtyPageByRank(double rank);
    static void Clear();

    // Public because the service fills an existing row again when its club turns up in a later
    // reply.
    void Init(const Ref<Entity>& entity, int32_t page, int32_t index);
    const Ref<CommunityItem>& Community() const { return community; }
    bool isMine() const;
    int64_t Code() const;
    std::string CommunityName() const;
    // The qualified name is needed: inside this class, plain Badge means this method and not the
    // type.
    Ref<Content::Badge> Badge() const;
    int32_t State() const;
    int32_t Page() const;
    double Rank() const;
    double RankPoint() const;
    void ClearPageInfo();

private:
    // Null when the entity was rejected, or when the club had no cached record and the club
    // service was closed. A new getter has to check it as the present ones do.
    Ref<CommunityItem> community;
};

class CommunityStatistics::Service
    : public Core::ISingleton,
      public Core::Rank::RankBase<CommunityRankPageData, CommunityStatistics, CommunityStatistics::Entity> {
public:
    // Set in the constructor, so it holds a value before OpenSingleton runs.
    int32_t topCondition;
    using RankBase::displaySize;
    using RankBase::refreshIntervalMinutes;

    Service();

protected:
    // Gives the club id that CreateItem also uses as its key, or -1 for an entity without a
    // manifest.
    int64_t GetEntityCode(const Ref<Entity>& entity) override;
    Ref<CommunityStatistics> CreateItem(const Ref<Entity>& entity, int page, int index) override;
    void HttpGetRanking(int offset, int count, ReplyCallback reply) override;
    void SetHandleApiCodes() override;
    void OnError(int errorCode, bool isCritical, const Any& value1, const Any& value2) override;

private:
    void OpenSingleton() override;
    // Closing hands the cleanup to the ranking base.
    void CloseSingleton() override { RankBase::Dispose(); }
};

/// The weekly reward of a band of club ranks, both ends inclusive; the sheet lists the bands from the top down.
class CommunityRankReward : public Core::ContentsSingleton<CommunityRankReward>, public RewardBand {
    friend InternalSingleton;
    class Service;

public:
    explicit CommunityRankReward(Ref<Domain::Asset::CommunityRankRewardData> row);

    static int DataCount();
    // Looks up by the sheet row's code, whereas GetDataAtIndex goes by position and GetDataAtRank
    // by the band that holds the rank.
    static Ref<CommunityRankReward> GetData(int64_t code);
    static Ref<CommunityRankReward> GetDataAtIndex(int index);
    /// None outside every band.
    static Ref<CommunityRankReward> GetDataAtRank(int32_t rank);
};

class CommunityRankReward::Service : public Core::ISingleton,
                                     public Core::ContentsSortMapBase<int64_t, CommunityRankReward> {
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
    /// The sheet's order stands.
    bool SortComparison(const CommunityRankReward&, const CommunityRankReward&) const override { return false; }
};

}
