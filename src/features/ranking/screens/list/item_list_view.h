#pragma once

#include "features/ranking/screens/list/item_view.h"

namespace Program::View::Content::Ranking::Board {

/// A leaderboard's recycling list over its pages of rows. Each row's events come out as the list's of the same number:
/// the touch with the row's code, and the own row coming into view and leaving it.
template <class Row>
class BoardListView : public View::Common::BaseListView {
public:
    using RankData = typename Row::RankData;

    BASE_COMPONENT_FIELDS(View::Common::BaseListView, onTheAnvilPanel);

    void OnCreate() override;
    void OnEnable() override;

    /// Scrolls only when `active` and there are rows.
    void SetScrollEnable(bool active);
    /// An empty or missing list shows the empty panel; else the rows, where the list stood.
    void SetView(const Ref<RankData>& viewDatas);
    /// None past the last row.
    Ref<typename Row::ViewData> RowAt(int dataIndex) const;
    /// Back to the first row, faster from nearer; nothing when scrolling is off, and at once within 1.5 of the top.
    void FocusingTop(Delegate<void()> callback);
    bool IsEmptyData() const { return isEmptyData; }
    bool IsScrollEnabled() const { return scrollEnabled; }

    /// How long the way back to the top takes from `position` in a list that shows `visible` at once.
    static float FocusingTime(float position, float visible);

protected:
    Ref<View::Common::ListController> OnCreateController() override;

private:
    Handle<Engine::Node> onTheAnvilPanel;
    Ref<RankData> pending;
    bool isEmptyData = true;
    bool scrollEnabled = false;
    bool scrollWanted = false;
};

class ItemListView : public BoardListView<ItemView> {
    COMPONENT(ItemListView, BoardListView<ItemView>);

public:
    enum class Event { Touch_PlayerInfo, Appear_MyItem, Disappear_MyItem };
};

class CommunityItemListView : public BoardListView<CommunityItemView> {
    COMPONENT(CommunityItemListView, BoardListView<CommunityItemView>);

public:
    enum class Event { Touch_CommunityInfo, Appear_MyItem, Disappear_MyItem };
};

}
