/*
 * Declares two paged leaderboards, one of player profiles and one of cells. The outer class of
 * each is a row with a static interface, and its nested Service derives from the shared paging
 * base and supplies the steps that differ: asking for a range, reading an entity's code, building
 * a row and handling errors. The profile board uses the extended base, which adds the player's own
 * row and the fake rows; the cell board uses the plain one. Closing either singleton disposes its
 * base.
 */
#pragma once

#include "content/domain/entity/rank_entities.h"
#include "core/services/contents_singleton.h"
#include "features/cells/model/cell.h"
#include "features/ranking/model/rank_base.h"

namespace Program::Model::Service::Content {

class UserItem;
// Declared ahead of its definition because the page alias below already names it as a template
// argument.
class RankStatistics;

using UserRankPageData = Core::Rank::RankBasePageData<RankStatistics>;

/// A row of the ranked leaderboard: a profile of the profile cache, whose ranking record holds the row's place.
class RankStatistics : public Core::ContentsSingleton<RankStatistics> {
    friend InternalSingleton;
    class Service;

public:
    NUVO_NESTED_ENUM(HttpResult, OK, EXCEPT, NO_AVAILABLE_ONGOING_SEASON)
    /// The cache's number, 0 for success, and the rows.
    using ListCallback = Delegate<void(int, Ref<List<Ref<RankStatistics>>>)>;
    using Entity = Domain::Entity::RankStatisticsEntity;

    // The profile is the one field a row holds, so place, grade and points have to come through it
    // and are not copied into the row.
    explicit RankStatistics(Ref<UserItem> user) : user(std::move(user)) {}

    static void Clear();
    static int DisplaySize();
    /// Marks the page that holds the place stale.
    static void SetDirtyPageByRank(double rank);
    static bool CheckNeedCall(int page);
    static void GetList(int page, ListCallback callback);
    static void GetNearList(int rank, int count, ListCallback callback);
    static void GetMyNearList(ListCallback callback);

    // The reference points into the row itself; copy the Ref to keep the profile longer than the
    // row.
    const Ref<UserItem>& User() const { return user; }
    bool IsMine() const;
    int64_t Code() const;
    std::string NickName() const;
    int32_t State() const;
    int32_t Page() const;
    double Rank() const;
    int32_t Grade() const;
    int32_t Point() const;
    void SetRank(double rank);
    void ClearPageInfo();
    void Init(const Ref<Entity>& entity, int page, int index);
    Ref<RankStatistics> CreateFakeItem() const;
    void FillTopFakeGradeByData(const RankStatistics& mine);
    void FillSubFakeGradeByData(const RankStatistics& mine);

private:
    Ref<UserItem> user;
};

class RankStatistics::Service : public Core::ISingleton,
                                public Core::Rank::RankBaseExt<UserRankPageData, RankStatistics, Entity> {
public:
    // Public because an enclosing class has no special access to the private or protected members
    // of a class nested in it.
    Ref<RankStatistics> myItem;

    Ref<RankStatistics> MyItem() override;
    using RankBase::displaySize;

protected:
    int64_t GetEntityCode(const Ref<Entity>& entity) override;
    Ref<RankStatistics> CreateItem(const Ref<Entity>& entity, int page, int index) override;
    void HttpGetRanking(int offset, int count, ReplyCallback reply) override;
    void CheckSetMyData(const Ref<RankStatistics>& item) override;
    void SetHandleApiCodes() override;
    void OnError(int errorCode, bool isCritical, const Any& value1, const Any& value2) override;
    Ref<RankStatistics> CreateFakeItem(const Ref<RankStatistics>& item) override;
    void FillTopFakeItem(const Ref<RankStatistics>& fake) override;
    void FillSubFakeItem(const Ref<RankStatistics>& fake) override;
    void HttpGetMyRank(Delegate<void(int)> callback) override;

private:
    void OpenSingleton() override;
    void CloseSingleton() override { RankBase::Dispose(); }
};

/// A row of the cells most used in ranked matches, with their share.
class RankCellTrend : public Core::ContentsSingleton<RankCellTrend> {
    friend InternalSingleton;
    class Service;

public:
    NUVO_NESTED_ENUM(HttpResult, OK, EXCEPT, NO_AVAILABLE_ONGOING_SEASON)
    using ListCallback = Delegate<void(int, Ref<List<Ref<RankCellTrend>>>)>;
    using Entity = Domain::Entity::RankCellTrendEntity;

    static void Clear();
    static int DisplaySize();
    static bool CheckNeedCall(int page);
    static void GetList(int page, ListCallback callback);

    const Ref<Cell>& GetCell() const { return cell; }
    int64_t Code() const { return cellId; }
    int32_t Page() const { return page; }
    // The place is stored as a 32-bit integer and widened on return, which is exact for such
    // values.
    double Rank() const { return rank; }
    double Rate() const { return rate; }
    void Init(const Ref<Entity>& entity, int page, int index);
    void SetRank(int page, int index);
    // Resets the page alone; place and rate keep their last values, so a page of -1 does not mean
    // an empty row.
    void ClearPageInfo() { page = -1; }
    void Dispose();

private:
    Ref<Cell> cell;
    // Kept beside the cell, so Code() answers without going through the cell reference. Like the
    // page, place and rate below, it starts at -1, the mark of a row not filled yet.
    int64_t cellId = -1;
    int32_t page = -1;
    int32_t rank = -1;
    double rate = -1;
};

// Derives from the plain base, so it has none of the own-row and fake-row overrides of the service
// above.
class RankCellTrend::Service
    : public Core::ISingleton,
      public Core::Rank::RankBase<Core::Rank::RankBasePageData<RankCellTrend>, RankCellTrend, Entity> {
public:
    using RankBase::displaySize;

protected:
    int64_t GetEntityCode(const Ref<Entity>& entity) override;
    Ref<RankCellTrend> CreateItem(const Ref<Entity>& entity, int page, int index) override;
    void HttpGetRanking(int offset, int count, ReplyCallback reply) override;
    void SetHandleApiCodes() override;
    void OnError(int errorCode, bool isCritical, const Any& value1, const Any& value2) override;

private:
    void OpenSingleton() override;
    void CloseSingleton() override { RankBase::Dispose(); }
};

}
