#pragma once

#include "features/season/screens/concert/views/concert_rank_views.h"

namespace Program::Model::Service::Content {
class RadadudirStatistics;
class Radadudir;
}

namespace Program::Presents::Helper {

using Model::Domain::Type::AnalystClientErrorCode;

/// The concert season's leaderboard, with the player's own row pinned apart. It loads only while a season runs.
/// A failed read is logged and the list stays as it was; a failed first page leaves the mode through its error,
/// since the page has nothing to show.
class RadadudirRankHelper
    : public Core::Rank::RankHelperExt<View::Content::Radadudir::ItemView::RankData, View::Content::Radadudir::ItemView::PageData,
                                       View::Content::Radadudir::ItemView::ViewData, Model::Service::Content::RadadudirStatistics> {
public:
    using Item = Model::Service::Content::RadadudirStatistics;
    using ViewData = View::Content::Radadudir::ItemView::ViewData;

    void Open(const Handle<Engine::RecyclingList>& list, Delegate<void()> callback) override;
    void InitRankData(Delegate<void()> callback) override;
    void InitMyViewData() override;
    /// The first page could not be read; the mode's error has been raised.
    bool FirstPageFailed() const { return firstPageFailed; }

    /// A leaderboard row of a player, or of the player's own season record.
    static Ref<ViewData> CreateRow(int64_t code, bool isMine, const std::string& nickname, const std::string& club,
                                   double rank, int32_t totalScore, int32_t state);

protected:
    bool IsPagingAble() override;
    bool CheckNeedCall(int page) override;
    void HttpGetList(int page, ItemsCallback callback) override;
    void HttpGetNearList(int rank, int count, ItemsCallback callback) override;
    Ref<ViewData> CreateViewData(const Ref<Item>& item) override;
    /// The own row from the running season's record; none without one.
    Ref<ViewData> CreateMyViewData();
    void RefreshOnlyMyRank(Delegate<void()> callback) override;
    void OnError(AnalystClientErrorCode errorCode, bool isCritical, const Any& value1, const Any& value2) override;

private:
    bool firstPageFailed = false;
};

}
