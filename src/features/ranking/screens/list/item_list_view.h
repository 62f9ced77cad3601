#pragma once

#include "engine/ui/controls/scroll_view.h"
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

// The board list serves the rows of other leaderboards too, so its members are defined here.

namespace Detail {

/// Where a list that scrolls `scrollable` beyond its viewport stands, from 0 to 1; a list that fits stands at 0.
inline float KeptScrollFraction(float scrollPosition, float scrollable) {
    return scrollable > 0 ? std::clamp(scrollPosition / scrollable, 0.0f, 1.0f) : 0;
}

/// Fills a recycled row again from the row that its list holds now.
template <class Row>
class RowRefill : public View::Common::CellController {
public:
    using CellController::CellController;

    void RefreshCellView() override {
        const Handle<Row> row = ToCellView<Row>();
        if (!row) return;
        if (const Handle<BoardListView<Row>> list = row->template ToListView<BoardListView<Row>>()) {
            row->SetView(list->RowAt(row->dataIndex));
        }
    }
};

/// The rows of every loaded page, one after the other; missing pages count for nothing.
template <class Row>
class BoardRows : public View::Common::ListController {
public:
    using RankData = typename Row::RankData;
    using ListController::ListController;

    void SetData(Ref<RankData> value) { data = std::move(value); }
    const Ref<RankData>& Data() const { return data; }

    int GetViewDataCount() const override { return data ? data->TotalCount() : 0; }

    float GetCellViewSize(Engine::RecyclingList& list, int) override {
        const Handle<View::Common::BaseCellView> prefab = ListView() ? ListView()->CellViewPrefab() : nullptr;
        return prefab ? prefab->Placement().Size()[list.Axis()] : 0;
    }

    Handle<Engine::ListCell> GetCellView(Engine::RecyclingList& list, int dataIndex, int cellIndex) override {
        const Handle<View::Common::BaseListView> view = ListView();
        const Handle<Row> cell = list.GetCellView(view->CellViewPrefab()).template Cast<Row>();
        cell->GetNode()->SetName(std::to_string(dataIndex));
        cell->dataIndex = dataIndex;
        cell->cellIndex = cellIndex;
        // The three row events keep their numbers on the list.
        cell->BindEvent(0, {view, [view](int64_t code) { view->DoEvent(0, code); }});
        cell->BindEvent(1, {view, [view] { view->DoEvent(1); }});
        cell->BindEvent(2, {view, [view] { view->DoEvent(2); }});
        if (const Ref<View::Common::CellController> controller = cell->template ToCellController<View::Common::CellController>()) {
            controller->SetListController(this);
        }
        cell->SetView(data ? data->GetItemViewDataByDataIndex(dataIndex) : nullptr);
        return cell;
    }

    /// Keeps the list where it stood when its rows are reset.
    float OnResetPosition() override {
        const Handle<Engine::RecyclingList> list = Scroller();
        if (!list) return 0;
        return KeptScrollFraction(list->ScrollPosition(), GetCellViewSize(*list, 0) * GetViewDataCount() - list->ViewportSize());
    }

    void Reload() {
        CheckValidate();
        if (const Handle<Engine::RecyclingList> list = Scroller()) list->ReloadData(OnResetPosition());
    }

private:
    Ref<RankData> data;
};

}

template <class Row>
Ref<View::Common::ListController> BoardListView<Row>::OnCreateController() {
    return MakeRef<Detail::BoardRows<Row>>(Handle<View::Common::BaseListView>(this));
}

template <class Row>
void BoardListView<Row>::OnCreate() {
    View::Common::BaseListView::OnCreate();
    SetScrollEnable(false);
    // A board that was hidden until now shows what it was given meanwhile.
    if (pending) SetView(std::exchange(pending, nullptr));
}

template <class Row>
void BoardListView<Row>::OnEnable() {
    View::Common::BaseListView::OnEnable();
    // A board given its rows while hidden lays them out in its first frame on screen, once its viewport has a size.
    const Ref<Detail::BoardRows<Row>> rows = ToController<Detail::BoardRows<Row>>();
    if (rows && rows->Data() && !isEmptyData && scroller) scroller->SetSource(scroller->Source());
    SetScrollEnable(scrollWanted);
}

template <class Row>
void BoardListView<Row>::SetScrollEnable(bool active) {
    scrollWanted = active;
    scrollEnabled = active && !isEmptyData;
    if (const Handle<Engine::ScrollView> scroll = ScrollRect()) scroll->SetEnabled(scrollEnabled);
}

template <class Row>
void BoardListView<Row>::SetView(const Ref<RankData>& viewDatas) {
    isEmptyData = !viewDatas || viewDatas->TotalCount() < 1;
    onTheAnvilPanel->SetActive(isEmptyData);
    if (scroller) {
        if (const Handle<Engine::ScrollView> scroll = ScrollRect()) {
            if (scroll->Content()) scroll->Content()->GetNode()->SetActive(!isEmptyData);
        }
    }
    if (isEmptyData) {
        if (const Handle<Engine::ScrollView> scroll = ScrollRect()) scroll->SetEnabled(false);
        return;
    }
    const Ref<Detail::BoardRows<Row>> rows = ToController<Detail::BoardRows<Row>>();
    if (!rows) {
        pending = viewDatas;
        return;
    }
    rows->SetData(viewDatas);
    rows->Reload();
    // The reload lets any list with rows scroll; this one scrolls only when asked to.
    SetScrollEnable(scrollWanted);
}

template <class Row>
Ref<typename Row::ViewData> BoardListView<Row>::RowAt(int dataIndex) const {
    const Ref<Detail::BoardRows<Row>> rows = ToController<Detail::BoardRows<Row>>();
    return rows && rows->Data() ? rows->Data()->GetItemViewDataByDataIndex(dataIndex) : nullptr;
}

template <class Row>
float BoardListView<Row>::FocusingTime(float position, float visible) {
    const float distance = std::abs(position);
    return distance > 3 * visible ? 1.5f : distance / (3 * visible) * 1.5f;
}

template <class Row>
void BoardListView<Row>::FocusingTop(Delegate<void()> callback) {
    if (!scrollEnabled || !scroller) return;
    const float position = scroller->ScrollPosition();
    // Already there: the caller, which made the list untouchable meanwhile, hears so at once.
    if (std::abs(position) < 1.5f) {
        callback.CallIfSet();
        return;
    }
    scroller->JumpToDataIndex(0, 0, 0, true, Engine::RecyclingList::Tween::EaseOutQuart,
                              FocusingTime(position, scroller->ViewportSize()), std::move(callback));
}

}
