#pragma once

#include "features/community/model/community_item.h"
#include "features/community/screens/lists/community_not_registered_view.h"
#include "view/overlays/simple_indicator_view.h"

namespace Program::Presents::LobbyPage {

/// The club tab's page for a player without a club: the recommended clubs, searches by keyword and filter, and the
/// way to a club's details or to founding one. The club tab page opens it while the player has no club.
class CommunityNotRegistered : public Object {
public:
    using PageView = View::Content::Community::CommunityNotRegisteredView;
    using Item = Model::Service::Content::CommunityItem;
    using Filter = Model::Service::Content::CommunityInfoData;

    /// How long each half of a search's list animation lasts.
    static constexpr float DirectionTime = 0.5f;
    /// Shown at the top support-box level, where there is no next one.
    static constexpr int32_t NoNextLevelPoint = 99999;

    void Open(const Handle<PageView>& view);
    void Close();
    bool IsOnDetailSearch() const;

    /// Whether `data` asks for the same clubs as `last`: no filter and the panel's untouched defaults are the same.
    static bool IsSameSearchData(const Ref<Filter>& last, const Ref<Filter>& data);
    /// The filter that the advanced panel's values give.
    static Ref<Filter> FilterFromPanel(const View::Content::Community::DetailSearchView& panel);

    /// The rows built so far, for a caller that draws them.
    const Ref<View::Content::Community::RecommendedListViewData>& ViewDatas() const { return viewDatas; }
    bool IsSearching() const { return onSearching; }

private:
    void InitView();
    void ClearViewData();
    void OnClickSearch();
    void Search(const std::string& searchKeyword, Ref<Filter> searchData);
    Task SearchTask(std::string searchKeyword, Ref<Filter> searchData);
    Task SubTask_ItemsToViewDatas(Ref<List<Ref<Item>>> items);
    Task CreateSingleData(Ref<Item> item, Ref<View::Content::Community::CommunityPairViewData::SingleData> data);

    Handle<PageView> view;
    Ref<View::Content::Community::RecommendedListViewData> viewDatas =
        MakeRef<View::Content::Community::RecommendedListViewData>();
    int32_t lastItemsCount = 0;
    TaskHandle searchCoroutine;
    bool onSearching = false;
    bool isFirstSearch = true;
    std::string lastSearchKeyword;
    Ref<Filter> lastSearchInfo;
    List<Ref<Item>> recommendedItems;
    View::SimpleIndicatorView::Helper indicator;
};

}
