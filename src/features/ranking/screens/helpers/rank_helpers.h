#pragma once

#include "features/ranking/screens/list/item_view.h"

namespace Program::Model::Service::Content {
class RankStatistics;
class CommunityStatistics;
}

namespace Program::Presents::Helper {

using Model::Domain::Type::AnalystClientErrorCode;
using View::Content::Ranking::Board::CommunityItemView;
using View::Content::Ranking::Board::ItemView;

/// The weekly players' board of the ranking tab: the own row pinned apart, and the first three, dressed, on the
/// podium. It loads only while a ranked season runs.
class UserRankHelper : public Core::Rank::RankHelperExt<ItemView::RankData, ItemView::PageData, ItemView::ViewData,
                                                          Model::Service::Content::RankStatistics> {
public:
    using Item = Model::Service::Content::RankStatistics;

    void Open(const Handle<Engine::RecyclingList>& list, Delegate<void()> callback) override;
    void InitRankData(Delegate<void()> callback) override;
    void InitMyViewData() override;
    void ReportFailure(AnalystClientErrorCode errorCode, bool isCritical, const Any& value1, const Any& value2) {
        OnError(errorCode, isCritical, value1, value2);
    }

protected:
    bool IsPagingAble() override;
    bool CheckNeedCall(int page) override;
    void HttpGetList(int page, ItemsCallback callback) override;
    void HttpGetNearList(int rank, int count, ItemsCallback callback) override;
    Ref<ItemView::ViewData> CreateViewData(const Ref<Item>& item) override;
    void AdditionalModifyViewData(const Ref<ItemView::ViewData>& data, Delegate<void()> callback) override;
    void RefreshOnlyMyRank(Delegate<void()> callback) override;
    void OnError(AnalystClientErrorCode errorCode, bool isCritical, const Any& value1, const Any& value2) override;
};

/// The weekly clubs' board: the player's club as the own row, and its own podium.
class CommunityRankHelper
    : public Core::Rank::RankHelperExt<CommunityItemView::RankData, CommunityItemView::PageData,
                                       CommunityItemView::ViewData, Model::Service::Content::CommunityStatistics> {
public:
    using Item = Model::Service::Content::CommunityStatistics;

    void Open(const Handle<Engine::RecyclingList>& list, Delegate<void()> callback) override;
    void InitRankData(Delegate<void()> callback) override;
    void InitMyViewData() override;
    void ReportFailure(AnalystClientErrorCode errorCode, bool isCritical, const Any& value1, const Any& value2) {
        OnError(errorCode, isCritical, value1, value2);
    }

protected:
    bool IsPagingAble() override;
    bool CheckNeedCall(int page) override;
    void HttpGetList(int page, ItemsCallback callback) override;
    void HttpGetNearList(int rank, int count, ItemsCallback callback) override;
    Ref<CommunityItemView::ViewData> CreateViewData(const Ref<Item>& item) override;
    void RefreshOnlyMyRank(Delegate<void()> callback) override;
    void OnError(AnalystClientErrorCode errorCode, bool isCritical, const Any& value1, const Any& value2) override;

private:
    /// The club's row among those loaded, marked as the player's; none when it is not loaded.
    Ref<CommunityItemView::ViewData> FindLoadedRow(double rank, int page) const;
};

}
