/*
 * Draws the ranking of a song's fans as a recycled list of rows. ListView hands its data to the
 * FanRows controller, which takes a cell for each place, fills it from the row at that data index
 * and passes the cell's events on as the list's. Each ItemView remembers whether it shows the
 * player's own row, so that it can report that row coming and going as cells are reused.
 * FrameRankView draws the place in one of several forms, with the others switched off.
 */
#include "features/season/screens/user_rank/user_rank_views.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/season/screens/paged_rows.h"
#include "runtime/format.h"

namespace Program::View::Content::Raduv::UserRank {

REGISTER_COMPONENT(FrameRankView, noneGo, noneText, percentGo, percent, numberGo, number, top3Icon, number_Default,
                   number_isMine);
REGISTER_COMPONENT(ItemView, highLight, selfButton, point, userName, communityName, upDownIcon, frameRank,
                   name_Default, name_isMine, community_Default, community_isMine);
REGISTER_COMPONENT(ListView);

namespace {

// Redraws a cell in place from the controller's current data, without taking a new cell from the
// list.
class ItemFill : public View::Common::CellController {
public:
    using CellController::CellController;
    void RefreshCellView() override;
};

/// The fans' rows; the rows' events come out as the list's.
class FanRows : public PagedRows<RankData> {
public:
    using PagedRows::PagedRows;

    Handle<Engine::ListCell> GetCellView(Engine::RecyclingList& list, int dataIndex, int cellIndex) override {
        const Handle<View::Common::BaseListView> view = ListView();
        const Handle<ItemView> cell = TakeCell<ItemView>(list, dataIndex, cellIndex);
        // The numbers 0, 1 and 2 are the places of Touch_Player, Appear_MyItem and
        // Disappear_MyItem in ListView::Event, so the order of that enum must stay in step.
        cell->BindEvent(ItemView::Event::Touch, {view, [view](int64_t id) { view->DoEvent(0, id); }});
        cell->BindEvent(ItemView::Event::Appear_MyItem, {view, [view] { view->DoEvent(1); }});
        cell->BindEvent(ItemView::Event::Disappear_MyItem, {view, [view] { view->DoEvent(2); }});
        // A place past the last row leaves the cell as it was.
        if (const Ref<ViewData> row = Data() ? Data()->GetItemViewDataByDataIndex(dataIndex) : nullptr) cell->UpdateView(row);
        return cell;
    }
};

void ItemFill::RefreshCellView() {
    const Handle<ItemView> cell = ToCellView<ItemView>();
    const Handle<FanRows> rows = ToListController<FanRows>();
    // A refresh may come while the list has no data, as after ClearView; the cell then keeps what
    // it shows.
    if (!cell || !rows || !rows->Data()) return;
    if (const Ref<ViewData> row = rows->Data()->GetItemViewDataByDataIndex(cell->dataIndex)) cell->UpdateView(row);
}

}

void FrameRankView::SetValue(RankValueStyle style, double value, bool isMine) {
    // Cells are reused, so every form is switched off before one is chosen; otherwise the last
    // row's badge would stay beside a new number.
    for (const Handle<Engine::Node>& each : {noneText ? noneText->GetNode() : Handle<Engine::Node>(), noneGo, percentGo,
                                             numberGo, top3Icon ? top3Icon->GetNode() : Handle<Engine::Node>()}) {
        if (each) each->SetActive(false);
    }
    const Engine::Color ink = isMine ? number_isMine : number_Default;
    switch (style) {
        case RankValueStyle::Number:
            // Places count from 1 and pictures from 0: place 1 shows picture 0, place 3 picture 2,
            // and place 4 is the first drawn as a number.
            if (value < 4) {
                top3Icon->GetNode()->SetActive(true);
                top3Icon->ChangeIndex(static_cast<int>(value - 1));
                return;
            }
            numberGo->SetActive(true);
            number->SetText(Format("{0}", value));
            number->SetColor(ink);
            return;
        case RankValueStyle::Percent:
            percentGo->SetActive(true);
            // The share keeps its own colour; the own-row ink goes to the number and the dash
            // alone.
            percent->SetText(Format("{0}%", value));
            return;
        case RankValueStyle::None:
            noneGo->SetActive(true);
            noneText->GetNode()->SetActive(true);
            noneText->SetColor(ink);
            return;
    }
}

void ItemView::OnAwake() {
    selfButton->OnClick().Add({this, [this] {
                                   // A blank row holds the id -1 and raises no touch.
                                   if (userId != -1) DoEvent(Event::Touch, userId);
                               }});
}

Ref<View::Common::CellController> ItemView::OnCreateController() { return MakeRef<ItemFill>(Handle<BaseCellView>(this)); }

void ItemView::OnDisable() {
    // A disabled cell takes the player's row out of sight. The flag is cleared before the event,
    // so the departure is reported once.
    if (isMine) {
        isMine = false;
        DoEvent(Event::Disappear_MyItem);
    }
    Base::OnDisable();
}

void ItemView::UpdateView(const Ref<ViewData>& data) {
    if (!data) {
        highLight->SetActive(false);
        userId = -1;
        point->SetText("-");
        userName->SetText("-");
        communityName->SetText("-");
        userName->SetColor(name_Default);
        communityName->SetColor(community_Default);
        upDownIcon->GetNode()->SetActive(false);
        frameRank->SetValue(RankValueStyle::None, -1, isMine);
        if (isMine) {
            isMine = false;
            DoEvent(Event::Disappear_MyItem);
        }
        return;
    }
    point->SetText(Format("{0:N0}", data->Point));
    userId = data->UserId;
    userName->SetText(data->UserName);
    communityName->SetText(data->CommunityName);
    userName->SetColor(data->IsMine() ? name_isMine : name_Default);
    communityName->SetColor(data->IsMine() ? community_isMine : community_Default);
    // The arrow needs both a point and a change: state 2 with 0 points shows none, while with 1
    // point it shows picture 2.
    const bool moved = data->Point >= 1 && data->State != 0;
    upDownIcon->GetNode()->SetActive(moved);
    if (moved) upDownIcon->ChangeIndex(data->State);
    frameRank->SetValue(data->RankStyle, data->Rank(), data->IsMine());
    highLight->SetActive(data->IsMine());
    // The flag still tells of the previous row here, so this must come before it is overwritten. A
    // cell going from the player's row to another's reports the departure; one redrawn with the
    // player's row reports the appearance again.
    if (isMine && !data->IsMine()) DoEvent(Event::Disappear_MyItem);
    isMine = data->IsMine();
    if (isMine) DoEvent(Event::Appear_MyItem);
}

// The height of one row as the prefab has it, or 0 without a prefab.
float ListView::ContentPrefabHeight() const { return CellViewPrefab() ? CellViewPrefab()->Placement().Height() : 0; }

Ref<View::Common::ListController> ListView::OnCreateController() { return MakeRef<FanRows>(Handle<BaseListView>(this)); }

void ListView::UpdateView(const Ref<RankData>& rankData) {
    const Ref<FanRows> rows = ToController<FanRows>();
    if (!rows) return;
    // The data goes in before the reload, which fills the cells from it.
    rows->SetData(rankData);
    rows->Reload();
}

void ListView::ClearView() {
    // Events are removed first, so listeners hear nothing of the rows that go as the list closes.
    RemoveEventAll();
    if (const Ref<FanRows> rows = ToController<FanRows>()) rows->SetData(nullptr);
    Close();
}

}
