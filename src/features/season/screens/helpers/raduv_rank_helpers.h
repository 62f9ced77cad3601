#pragma once

#include "features/season/screens/selecting/rank_view.h"
#include "features/season/screens/user_rank/user_rank_views.h"

namespace Program::Model::Service::Content {
class RaduvMusicRankItem;
class RaduvUserRankItem;
}

namespace Program::Presents::Helper {

using Model::Domain::Type::AnalystClientErrorCode;

/// The day's song chart of the song selection, with the player's picked song as the own row. Any loaded row can be
/// read by its place in the whole chart.
class MusicRankHelper
    : public Core::Rank::RankHelperExt<View::Content::Raduv::Selecting::RankTotalData,
                                       View::Content::Raduv::Selecting::RankPageData,
                                       View::Content::Raduv::Selecting::RankViewData,
                                       Model::Service::Content::RaduvMusicRankItem> {
public:
    using Item = Model::Service::Content::RaduvMusicRankItem;
    using RowData = View::Content::Raduv::Selecting::RankViewData;

    void Open(const Handle<Engine::RecyclingList>& list, Delegate<void()> callback) override;
    void InitMyViewData() override;
    const Ref<RowData>& GetMyData() const { return myData; }
    /// The row at a place of the chart's loaded pages; none, after logging why, outside them.
    Ref<RowData> GetData(int index);
    void ReportFailure(AnalystClientErrorCode errorCode, bool isCritical, const Any& value1, const Any& value2) {
        OnError(errorCode, isCritical, value1, value2);
    }

protected:
    bool IsPagingAble() override;
    bool CheckNeedCall(int page) override;
    void HttpGetList(int page, ItemsCallback callback) override;
    Ref<RowData> CreateViewData(const Ref<Item>& item) override;
    void RefreshOnlyMyRank(Delegate<void()> callback) override;
    void OnError(AnalystClientErrorCode errorCode, bool isCritical, const Any& value1, const Any& value2) override;
};

/// The fans of the picked song in the fan ranking popup: the first three on their platform, the player's own row, and
/// the empty look's two facts.
class RaduvUserRankHelper
    : public Core::Rank::RankHelperExt<View::Content::Raduv::UserRank::RankData,
                                       View::Content::Raduv::UserRank::PageData,
                                       View::Content::Raduv::UserRank::ViewData,
                                       Model::Service::Content::RaduvUserRankItem> {
public:
    using Item = Model::Service::Content::RaduvUserRankItem;
    using RowData = View::Content::Raduv::UserRank::ViewData;

    void Open(const Handle<Engine::RecyclingList>& list, Delegate<void()> callback) override;
    /// Forgets the pages, the top three, the own row, the page it stood on and the busy flags, so that a reload
    /// starts from page 0.
    void Clear() override;
    void InitMyViewData() override;
    void SetActionRefreshEmptyRankView(Delegate<void(bool, int)> action) { actionRefreshEmptyRankView = std::move(action); }
    void RefreshEmptyRankView();
    void ReportFailure(AnalystClientErrorCode errorCode, bool isCritical, const Any& value1, const Any& value2) {
        OnError(errorCode, isCritical, value1, value2);
    }

protected:
    bool IsPagingAble() override;
    bool CheckNeedCall(int page) override;
    void HttpGetList(int page, ItemsCallback callback) override;
    void HttpGetNearList(int rank, int count, ItemsCallback callback) override;
    Ref<RowData> CreateViewData(const Ref<Item>& item) override;
    void RefreshOnlyMyRank(Delegate<void()> callback) override;
    void OnError(AnalystClientErrorCode errorCode, bool isCritical, const Any& value1, const Any& value2) override;

private:
    Delegate<void(bool, int)> actionRefreshEmptyRankView;
};

}
