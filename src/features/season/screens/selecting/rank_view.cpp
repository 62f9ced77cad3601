/*
 * Draws the song chart as a recycling list of rows plus a pinned copy of the player's own row.
 * Rows come in through RankView::SetRankView, pass to the list's controller, and reach a cell when
 * it is taken or redrawn. Clicks and the coming and going of the player's row travel back from
 * RankButtonView through RankCellView and the list to RankView, which raises them for its owner.
 * The owner answers with PlayFadeTopFixed, so the pinned copy shows while the real row is out of
 * sight. SetMyView reads the list's visible range and therefore needs the list filled first.
 */
#include "features/season/screens/selecting/rank_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/season/screens/paged_rows.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "view/numbers/number_box_nuvo.h"
#include "view/lists/list_scroller_ext.h"
#include "widgets/common/drag/lerpers.h"

namespace Program::View::Content::Raduv::Selecting {

using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::BuiltInAudio;
using Extension::Lumo3D::IndexableComponent;

// Parts marked Optional can be absent, so score and scoreText are tested before use below; the
// others that Set fills are used directly.
REGISTER_COMPONENT(RankButtonView, noneRankTextObj, rankNumber, topRankNumber, stateMark, Optional(score),
                   Optional(scoreText), musicName, artistName, Optional(button), indexedMine, indexedOdd);
REGISTER_COMPONENT(RankCellView, view);
REGISTER_COMPONENT(RankListView, Optional(font));
REGISTER_COMPONENT(RankView, myRankView, listView, refreshButton, emptyRankingView, playerLerper, Optional(font));

namespace {

/// Hands a cell its row again when the list redraws it.
class RankFill : public View::Common::CellController {
public:
    using CellController::CellController;
    void RefreshCellView() override;
};

/// The chart's rows; the cells' events come out as the list's.
class RankRows : public PagedRows<RankTotalData> {
public:
    using PagedRows::PagedRows;

    Handle<Engine::ListCell> GetCellView(Engine::RecyclingList& list, int dataIndex, int cellIndex) override {
        const Handle<View::Common::BaseListView> view = ListView();
        const Handle<RankCellView> cell = TakeCell<RankCellView>(list, dataIndex, cellIndex);
        if (const Handle<RankListView> owner = view.As<RankListView>()) cell->SetFont(owner->Font());
        if (const Ref<RankViewData> row = Data() ? Data()->GetItemViewDataByDataIndex(dataIndex) : nullptr) cell->View()->Set(row);
        // The list is known here by its base type, so its events go out as plain numbers: 0 for a
        // click with the row's index, 1 and 2 for the player's row appearing and disappearing.
        cell->BindEvent(RankCellView::Event::onClick, {view, [view](int32_t index) { view->DoEvent(0, index); }});
        cell->BindEvent(RankCellView::Event::appear_MyItem, {view, [view] { view->DoEvent(1); }});
        cell->BindEvent(RankCellView::Event::disappear_MyItem, {view, [view] { view->DoEvent(2); }});
        return cell;
    }
};

// Looks the row up again by the cell's current data index, and leaves the cell as it is when the
// list has no data or no such row.
void RankFill::RefreshCellView() {
    const Handle<RankCellView> cell = ToCellView<RankCellView>();
    const Handle<RankRows> rows = ToListController<RankRows>();
    if (!cell || !rows || !rows->Data()) return;
    if (const Ref<RankViewData> row = rows->Data()->GetItemViewDataByDataIndex(cell->dataIndex)) cell->View()->Set(row);
}

}

// A row.

void RankButtonView::OnCreate() {
    BaseView::OnCreate();
    RaiseOnClick(button, Event::onClick);
}

void RankButtonView::OnDisable() {
    // Reports the player's row as gone when its node is really hidden, not when just the component
    // is switched off. Clearing isMine first keeps the event from being raised twice.
    if (isMine && !GetNode()->IsActiveInHierarchy()) {
        isMine = false;
        DoEvent(Event::disappear_MyItem);
    }
    BaseView::OnDisable();
}

void RankButtonView::Set(const Ref<RankViewData>& viewData) {
    if (!viewData) return;
    // Cells are recycled: one that showed the player's row and now gets another song reports the
    // loss first. Appearing is raised on each fill with the player's row, even if the cell already
    // held it.
    if (isMine && !viewData->IsMine()) DoEvent(Event::disappear_MyItem);
    isMine = viewData->IsMine();
    if (isMine) DoEvent(Event::appear_MyItem);

    const bool badge = viewData->IsJoined && viewData->IsTopRank;
    topRankNumber->GetNode()->SetActive(badge);
    rankNumber->GetNode()->SetActive(viewData->IsJoined && !badge);
    noneRankTextObj->SetActive(!viewData->IsJoined);
    // The badge images count from 0, so rank 1 takes index 0. A row that has not joined shows
    // neither badge nor number, just the text for no rank.
    if (badge) topRankNumber->ChangeIndex(static_cast<int>(viewData->Rank()) - 1);
    else if (viewData->IsJoined) rankNumber->SetText(Format("{0}", static_cast<int64_t>(viewData->Rank())));

    stateMark->GetNode()->SetActive(viewData->State > 0);
    if (viewData->State > 0) stateMark->ChangeIndex(viewData->State);
    if (score) score->SetValue(viewData->Point);
    if (scoreText) scoreText->SetText(Format("{0:N0}", viewData->Point));
    musicName->SetDatas(viewData->MusicName);
    artistName->SetDatas(viewData->ArtistName);
    IndexableComponent::SetIndexIterate(indexedOdd, viewData->IsOdd ? 1 : 0);
    IndexableComponent::SetIndexIterate(indexedMine, viewData->IsMine() ? 1 : 0);
}

void RankButtonView::UpdateScoreText() {
    if (score) score->ShowValue(score->Value());
}

Handle<Extension::Lumo3D::UI::SpritesComponent> RankButtonView::Font() const { return score ? score->Sprites() : nullptr; }

void RankButtonView::SetFont(const Handle<Extension::Lumo3D::UI::SpritesComponent>& font) {
    // Stops when the font is already in use, so handing it over repeatedly costs no redraw. A new
    // font shows once the same value is drawn again.
    if (!score || !font || score->Sprites() == font) return;
    score->SetSprites(font);
    UpdateScoreText();
}

void RankCellView::OnAwake() {
    // The player's own row sends -1 instead of its index, the same value the pinned copy sends, so
    // listeners need a single test for both.
    view->BindEvent(RankButtonView::Event::onClick,
                    {this, [this] { DoEvent(Event::onClick, view->IsMine() ? -1 : static_cast<int32_t>(dataIndex)); }});
    view->BindEvent(RankButtonView::Event::appear_MyItem,
                    {this, [this] { DoEvent(Event::appear_MyItem, static_cast<int32_t>(dataIndex)); }});
    view->BindEvent(RankButtonView::Event::disappear_MyItem,
                    {this, [this] { DoEvent(Event::disappear_MyItem, static_cast<int32_t>(dataIndex)); }});
}

Ref<View::Common::CellController> RankCellView::OnCreateController() {
    return MakeRef<RankFill>(Handle<View::Common::BaseCellView>(this));
}

// The list.

void RankListView::OnCreate() {
    BaseListView::OnCreate();
    if (scroller) scroller->OnCellVisibilityChanged().Add({this, &RankListView::OnCellVisibilityChanged});
}

void RankListView::OnDestroy() {
    if (scroller) scroller->OnCellVisibilityChanged().Remove({this, &RankListView::OnCellVisibilityChanged});
    BaseListView::OnDestroy();
}

void RankListView::OnCellVisibilityChanged(Engine::ListCell& cell) {
    // The score is redrawn for cells coming into use; those being put away are left alone.
    if (!cell.active) return;
    if (auto* rank = dynamic_cast<RankCellView*>(&cell)) rank->UpdateScoreText();
}

Ref<View::Common::ListController> RankListView::OnCreateController() {
    return MakeRef<RankRows>(Handle<View::Common::BaseListView>(this));
}

void RankListView::SetView(const Ref<RankTotalData>& rankData) {
    const Ref<RankRows> rows = ToController<RankRows>();
    if (!rows) return;
    rows->SetData(rankData);
    rows->Reload();
}

bool RankListView::HasPages() const {
    const Ref<RankRows> rows = ToController<RankRows>();
    return rows && rows->Data() && rows->Data()->Count() > 0;
}

// The panel.

void RankView::OnCreate() {
    SlidingPanelView::OnCreate();
    // The click is the one event taken from the pinned row. Its own appear and disappear events
    // are not relayed, so hiding it does not set off another fade.
    myRankView->BindEvent(RankButtonView::Event::onClick, {this, [this] { DoEvent(Event::onClick_Rank, -1); }});
    listView->BindEvent(RankListView::Event::onClick, {this, [this](int32_t index) { DoEvent(Event::onClick_Rank, index); }});
    Relay(listView, RankListView::Event::appear_MyItem, Event::appear_MyItem);
    Relay(listView, RankListView::Event::disappear_MyItem, Event::disappear_MyItem);
    RaiseOnClick(refreshButton, Event::onClick_Refresh);
    listView->SetFont(font);
    myRankView->SetFont(font);
}

void RankView::OnDestroy() {
    CoroutineTaskManager::RemoveTask(fadeCoroutine);
    SlidingPanelView::OnDestroy();
}

void RankView::PlayShowSound() { BuiltInAudio::Play(BuiltInAudio::Paging); }

void RankView::SetRankView(const Ref<RankTotalData>& rankData) {
    listView->SetView(rankData);
    // Null data counts as an empty chart.
    if (!rankData || rankData->Count() == 0) SetToEmptyRankingView();
    else SetToRankingView();
}

void RankView::SetToRankingView() { emptyRankingView->SetActive(false); }
void RankView::SetToEmptyRankingView() { emptyRankingView->SetActive(true); }

void RankView::SetMyView(const Ref<RankViewData>& myViewData) {
    const Handle<ListScroller::Ext::ListScrollerExt> scroller = Scroller().As<ListScroller::Ext::ListScrollerExt>();
    if (!scroller || !myViewData) return;
    myRankView->Set(myViewData);
    const int index = static_cast<int>(myViewData->Rank()) - 1;
    // Rank 7 is index 6, in sight if the list shows 4 to 10. An empty list has no row to see, so
    // the pinned copy then shows whatever range the scroller reports.
    const bool inSight = listView->HasPages() && index >= scroller->StartDataIndex() && index <= scroller->EndDataIndex();
    PlayFadeTopFixed(!inSight, 0);
}

void RankView::PlayFadeTopFixed(bool fadeIn, float playTime) {
    // The running fade is removed first, so two fades never move the lerper at once.
    CoroutineTaskManager::RemoveTask(fadeCoroutine);
    fadeCoroutine = CoroutineTaskManager::AddTask(FadeTopFixed(fadeIn, playTime));
}

Task RankView::FadeTopFixed(bool fadeIn, float playTime) {
    // An interrupted fade goes on from where the lerper stands.
    const float factor = playerLerper->LastFactor();
    // Fading in over 0.5 s from a factor of 0.4 starts at 0.2 s; fading out from there starts at
    // 0.3 s, with 0.2 s left. A play time of 0 skips the loop, and with it the division, and goes
    // straight to the end state.
    float elapsed = fadeIn ? playTime * factor : playTime * (1 - factor);
    if (fadeIn) myRankView->GetNode()->SetActive(true);
    while (elapsed < playTime) {
        co_await NextFrame();
        if (!playerLerper) co_return;
        elapsed += Engine::FrameTime::Delta();
        const float share = std::min(elapsed / playTime, 1.0f);
        playerLerper->Lerp(fadeIn ? share : 1 - share);
    }
    // The row is switched off once the fade out has finished, while a fade in switches it on
    // before the first step, so the whole change can be seen.
    if (!fadeIn) myRankView->GetNode()->SetActive(false);
    playerLerper->Lerp(fadeIn ? 1 : 0);
    fadeCoroutine = nullptr;
}

Handle<Engine::RectTransform> RankView::MyRankRectTrans() const { return myRankView ? myRankView->GetTransform() : nullptr; }

float RankView::ViewPortHeght() const {
    const Handle<Engine::RecyclingList> list = Scroller();
    return list ? list->ViewportSize() : 0;
}

Handle<Engine::RecyclingList> RankView::Scroller() const { return listView ? listView->Scroller() : nullptr; }

}
