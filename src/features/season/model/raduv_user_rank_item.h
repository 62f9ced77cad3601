#pragma once

#include "content/domain/entity/raduv_entities.h"
#include "core/events/global_event_manager.h"
#include "core/services/contents_singleton.h"
#include "features/ranking/model/rank_base.h"
#include "runtime/enum_names.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service::Content {

class UserItem;
class RaduvUserRankItem;
using RaduvUserRankPageData = Core::Rank::RankBasePageData<RaduvUserRankItem>;

/// A row of the fan ranking of a streaming song: a profile of the profile cache, whose streaming record holds the
/// row's place and points. Its service is the paged cache of the picked song's fans, with the player's own place, the
/// rows around it for the rank-up display, and the top three fans of other songs.
class RaduvUserRankItem : public Core::ContentsSingleton<RaduvUserRankItem> {
    friend InternalSingleton;
    class Service;

public:
    NUVO_NESTED_ENUM(HttpResult, OK, EXCEPT)
    using Entity = Domain::Entity::RaduvUserStatistics;
    using Items = List<Ref<RaduvUserRankItem>>;
    /// The cache's number, 0 for success, and the rows; none for an empty page.
    using ListCallback = Delegate<void(int, Ref<Items>)>;
    using ResultCallback = Delegate<void(HttpResult)>;

    /// Another song's top fans as fetched, and when.
    struct OtherMusicPage : Object {
        DateTime refreshTime = DateTime::MinValue;
        Ref<Items> list;
    };

    explicit RaduvUserRankItem(Ref<UserItem> user) : user(std::move(user)) {}

    static int DisplaySize();
    /// Places up to this are positions; beyond it the player's place is a share of the fans.
    static int TopRankCondition();
    static int64_t OnGoingEntryUserCount();
    static Ref<RaduvUserRankItem> MyItem();
    static bool CheckNeedCall(int page);
    static void GetList(int page, ListCallback callback);
    static void GetNearList(int rank, int count, ListCallback callback);
    /// The rows around the player's fresh place, when it is new or better and within the top list.
    static void GetNearListByMyRank(ListCallback callback);
    /// The player's place among the picked song's fans; at once without a pick.
    static void HttpGetMyRank(ResultCallback callback);
    /// Cached for the refresh time.
    static void HttpGetOtherMusicTop3(int64_t musicId, Delegate<void(HttpResult, Ref<Items>)> callback);

    const Ref<UserItem>& User() const { return user; }
    bool IsMine() const;
    int64_t Code() const;
    std::string NickName() const;
    std::string CommunityName() const;
    int32_t State() const;
    int32_t Page() const;
    double Rank() const;
    int32_t Point() const;
    void ClearPageInfo();
    void ClearRank();
    void SetRank(double rank);
    void AddPoint(int32_t point);
    void FillTopFakePointByPoint(int32_t point);
    void FillSubFakePointByPoint(int32_t point);
    void Init(const Ref<Entity>& entity, int page, int index);
    /// A row on a detached copy of the profile, for display only.
    Ref<RaduvUserRankItem> CreateFakeItem() const;
    void Release() { user = nullptr; }

private:
    Ref<UserItem> user;
};

class RaduvUserRankItem::Service : public Core::ISingleton,
                                   public Core::Rank::RankBaseExt<RaduvUserRankPageData, RaduvUserRankItem, Entity> {
public:
    Ref<RaduvUserRankItem> myItem;
    OrderedMap<int64_t, Ref<OtherMusicPage>> otherMusicContents;
    int64_t onGoingEntryUserCount = 0;
    int32_t topRankCondition = 1000;
    using RankBase::displaySize;
    using RankBase::SetDirtyPage;

    int RefreshMinutes() const { return refreshIntervalMinutes; }
    Ref<RaduvUserRankItem> MyItem() override;
    Ref<RaduvUserRankItem> CreateItem(const Ref<UserItem>& user);
    void Clear() override;
    void HttpGetMyRank(Delegate<void(int)> callback) override;
    void HttpGetOtherMusicRanking(int64_t musicId, int32_t offset, int32_t count,
                                  Delegate<void(HttpResult, Ref<Items>)> callback);

protected:
    int64_t GetEntityCode(const Ref<Entity>& entity) override;
    Ref<RaduvUserRankItem> CreateItem(const Ref<Entity>& entity, int page, int index) override;
    void HttpGetRanking(int offset, int count, ReplyCallback reply) override;
    void CheckSetMyData(const Ref<RaduvUserRankItem>& item) override;
    void SetHandleApiCodes() override;
    void OnError(int errorCode, bool isCritical, const Any& value1, const Any& value2) override;
    Ref<RaduvUserRankItem> CreateFakeItem(const Ref<RaduvUserRankItem>& item) override;
    void FillTopFakeItem(const Ref<RaduvUserRankItem>& fake) override;
    void FillSubFakeItem(const Ref<RaduvUserRankItem>& fake) override;

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
    void FunctionClear(const Core::EventValues&) { Clear(); }
};

}
