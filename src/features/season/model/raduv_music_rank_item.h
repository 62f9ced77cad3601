#pragma once

#include "content/domain/entity/raduv_entities.h"
#include "core/events/global_event_manager.h"
#include "core/services/contents_singleton.h"
#include "features/ranking/model/rank_base.h"
#include "features/season/model/raduv_music.h"
#include "runtime/enum_names.h"

namespace Program::Model::Service::Content {

class RaduvMusicRankItem;
using RaduvMusicRankPageData = Core::Rank::RankBasePageData<RaduvMusicRankItem>;

/// A row of today's streaming song chart, keyed by the song's music code. Its service is the chart's paged cache,
/// with the row of the player's picked song and the number of songs that take part.
class RaduvMusicRankItem : public Core::ContentsSingleton<RaduvMusicRankItem> {
    friend InternalSingleton;
    class Service;

public:
    NUVO_NESTED_ENUM(HttpResult, OK, EXCEPT, NOT_TARGET_MUSIC)
    using Entity = Domain::Entity::RaduvMusicStatistics;
    /// The cache's number, 0 for success, and the rows; none for an empty page.
    using ListCallback = Delegate<void(int, Ref<List<Ref<RaduvMusicRankItem>>>)>;
    using ResultCallback = Delegate<void(HttpResult)>;
    static constexpr int32_t TopRankCondition = 3;

    explicit RaduvMusicRankItem(Ref<RaduvMusic> music) : raduvMusic(std::move(music)) {}

    static int DisplaySize();
    static int64_t OnGoingEntryMusicCount();
    /// The row of the player's picked song; none without a pick.
    static Ref<RaduvMusicRankItem> MyItem();
    static bool CheckNeedCall(int page);
    static void GetList(int page, ListCallback callback);
    /// One song's place, points and the number of songs.
    static void HttpGetMusicRank(int64_t musicId, ResultCallback callback);
    /// At once without a pick.
    static void HttpGetMyMusicRank(ResultCallback callback);

    const Ref<RaduvMusic>& GetRaduvMusic() const { return raduvMusic; }
    int64_t RaduvMusicCode() const { return raduvMusic ? raduvMusic->Code() : -1; }
    /// The song's music code; -1 without one.
    int64_t Code() const { return raduvMusic ? raduvMusic->MusicCode() : -1; }
    /// 0 none known, 1 up, 2 down.
    int32_t State() const { return state; }
    int32_t Page() const { return page; }
    double Rank() const { return rank; }
    int64_t Point() const { return point; }
    void Init(const Ref<Entity>& entity, int page, int index);
    void SetData(double rank, int64_t point);
    void ClearPageInfo() { page = -1; }
    void Release() { raduvMusic = nullptr; }

private:
    Ref<RaduvMusic> raduvMusic;
    int32_t state = 0;
    int32_t page = -1;
    double rank = -1;
    int64_t point = 0;
};

class RaduvMusicRankItem::Service : public Core::ISingleton,
                                    public Core::Rank::RankBase<RaduvMusicRankPageData, RaduvMusicRankItem, Entity> {
public:
    Ref<RaduvMusicRankItem> myItem;
    int64_t onGoingEntryMusicCount = 0;
    using RankBase::displaySize;
    using RankBase::SetDirtyPage;
    using RankBase::hasList;

    Ref<RaduvMusicRankItem> CreateItem(const Ref<RaduvMusic>& music);
    void Clear() override;

protected:
    int64_t GetEntityCode(const Ref<Entity>& entity) override;
    Ref<RaduvMusicRankItem> CreateItem(const Ref<Entity>& entity, int page, int index) override;
    void HttpGetRanking(int offset, int count, ReplyCallback reply) override;
    void SetHandleApiCodes() override;
    void OnError(int errorCode, bool isCritical, const Any& value1, const Any& value2) override;

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
    void FunctionPick(const Core::EventValues&) { myItem = nullptr; }
    void FunctionReset(const Core::EventValues&) { Clear(); }
};

}
