/*
 * Fills the rows of a score leaderboard and runs the panel around them. A row raises events as the
 * player's own entry enters or leaves it, and the panel answers the list's events of the same
 * names by fading the pinned copy of that entry out or in. Scrolling decides whether the button
 * back to the top shows, except during a jump to the top, when the canvas group is not
 * interactable and the scroll handler reads that as a sign to hold still. Handlers added on
 * creation are taken off again on destruction.
 */
#include "features/season/screens/concert/views/concert_rank_views.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/ranking/screens/list/info_view.h"
#include "features/ranking/screens/list/list_view.h"
#include "features/ranking/screens/list/profile_info_view.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "engine/animation/clip_player.h"
#include "runtime/format.h"
#include "widgets/common/drag/lerpers.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Ranking::Board {

// The unqualified template name has to be instantiated inside the template's own namespace, hence
// this separate block.
template class BoardListView<Radadudir::ItemView>;

}

namespace Program::View::Content::Radadudir {

using Model::Service::Content::BuiltInAudio;

using Extension::Lumo3D::CoroutineTaskManager;

// The frame may stay unbound, so SetPoint tests it before use, while the text is used untested.
REGISTER_COMPONENT(PointView, pointText, Optional(frame));
REGISTER_COMPONENT(ItemView, button, highLight, mask, infoView, profileInfoView, pointView);
REGISTER_COMPONENT(ItemListView);
REGISTER_COMPONENT(RankView, listView, topFixedItem, lerper, topButton, topButtonAnim, group);

void PointView::SetPoint(const Ref<Ranking::ContentPointBaseData>& baseData) {
    const Ref<Data> data = baseData.As<Data>();
    // Data that is missing or of another type hides the whole node, so a reused row cannot go on
    // showing its former score.
    GetNode()->SetActive(static_cast<bool>(data));
    if (!data) return;
    pointText->SetText(Format("{0:N0}", data->Point));
    pointText->SetColor(data->IsDark ? Engine::Color::White() : Engine::Color(141 / 255.0f, 88 / 255.0f, 75 / 255.0f));
    if (frame) frame->SetIndex(data->IsDark ? 1 : 0);
}

void ItemView::OnAwake() {
    button->OnClick().Add({this, [this] {
                               BuiltInAudio::Play(BuiltInAudio::NormalButton);
                               // The code is -1 until the first SetView, so a tap on an unfilled
                               // row makes the sound but opens nobody.
                               if (code >= 0) DoEvent(Event::Touch, code);
                           }});
}

Ref<View::Common::CellController> ItemView::OnCreateController() {
    return MakeRef<Ranking::Board::Detail::RowRefill<ItemView>>(Handle<BaseCellView>(this));
}

void ItemView::OnDisable() {
    if (isMine) {
        // Cleared before the event goes out, so a second disable does not report the same
        // disappearance again.
        isMine = false;
        DoEvent(Event::Disappear_MyItem);
    }
    Base::OnDisable();
}

void ItemView::SetView(const Ref<ViewData>& data) {
    if (!data) return;
    // Rows are reused: one that held the player's entry and now takes another's must report the
    // loss before isMine is overwritten below.
    if (isMine && !data->IsMine()) DoEvent(Event::Disappear_MyItem);
    code = data->Code;
    isMine = data->IsMine();
    infoView->SetView(data->Rank(), data->IsMine(), data->State);
    Ranking::Board::ProfileInfoView::Data profile;
    profile.IsMine = data->IsMine();
    profile.NickName = data->NickName;
    profile.CommunityName = data->CommunityName;
    profileInfoView->SetView(profile);
    const auto point = MakeRef<PointView::Data>();
    point->Point = data->TotalScore;
    point->IsDark = !data->IsMine();
    pointView->SetPoint(point);
    highLight->SetActive(data->IsMine());
    // Striping covers other players' even rows only; the player's own row has the highlight
    // instead.
    mask->SetActive(!data->IsMine() && !data->IsOdd);
    if (isMine) DoEvent(Event::Appear_MyItem);
}

void RankView::OnCreate() {
    Base::OnCreate();
    topButton->OnClick().Add({this, &RankView::FocusingTop});
    topFixedItem->BindEvent(ItemView::Event::Touch, {this, [this](int64_t code) { DoEvent(Event::Touch_Player, code); }});
    listView->BindEvent(ItemListView::Event::Touch_Player,
                        {this, [this](int64_t code) { DoEvent(Event::Touch_Player, code); }});
    listView->BindEvent(ItemListView::Event::Appear_MyItem,
                        {this, [this] { PlayFade_TopFixed(false, TopFixedFadeSeconds); }});
    listView->BindEvent(ItemListView::Event::Disappear_MyItem,
                        {this, [this] { PlayFade_TopFixed(true, TopFixedFadeSeconds); }});
    if (const Handle<Engine::RecyclingList> list = Scroller()) list->OnScrolled().Add({this, &RankView::OnScrolled});
}

void RankView::OnDestroy() {
    // The fade works on the lerper and the pinned node, so it ends before the rest is taken down.
    CoroutineTaskManager::RemoveTask(fade);
    if (topButton) topButton->OnClick().Remove({this, &RankView::FocusingTop});
    if (topFixedItem) topFixedItem->RemoveEvent(ItemView::Event::Touch);
    if (listView) {
        if (const Handle<Engine::RecyclingList> list = Scroller()) list->OnScrolled().Remove({this, &RankView::OnScrolled});
        listView->Close();
    }
    Base::OnDestroy();
}

Handle<Engine::RecyclingList> RankView::Scroller() const { return listView ? listView->Scroller() : nullptr; }

void RankView::SetRankView(Ref<ItemView::RankData> rankData) {
    listView->SetView(rankData);
    listView->SetScrollEnable(true);
}

void RankView::SetTopFixedView(Ref<ItemView::ViewData> viewData) {
    bool pinned = false;
    if (viewData) {
        topFixedItem->SetView(viewData);
        // Places 1 to 10 are not pinned; 0 (no place) and 11 are.
        pinned = viewData->Rank() < 1 || viewData->Rank() > 10;
    }
    topFixedItem->GetNode()->SetActive(pinned);
    lerper->Lerp(pinned ? 1 : 0);
}

void RankView::FocusingTop() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // An empty board never scrolls, and would never call back.
    if (!listView->IsScrollEnabled()) return;
    // The button goes out before input is locked; from then until the callback OnScrolled ignores
    // positions, so passing 1250 on the way up cannot bring it back.
    SetTop(false);
    SetInteractable(false);
    listView->FocusingTop({this, [this] { SetInteractable(true); }});
}

void RankView::SetTop(bool show) {
    // OnScrolled calls this repeatedly, and without this test each call would restart the clip.
    if (show == appearTop) return;
    appearTop = show;
    topButtonAnim->SetEnabled(true);
    topButtonAnim->Play(show ? "In" : "Out");
}

void RankView::PlayFade_TopFixed(bool fadeIn, float playTime) {
    // Only one fade may drive the lerper, so a quick reversal replaces the running one.
    CoroutineTaskManager::RemoveTask(fade);
    fade = CoroutineTaskManager::AddTask(Ranking::Board::ListView::FadeTopFixed(lerper, topFixedItem->GetNode(), fadeIn, playTime));
}

void RankView::OnScrolled(Engine::RecyclingList&, Vector2, float scrollPosition) {
    // The sign of the position does not matter: 1251 and -1251 both show the button, 1250 does
    // not.
    if (group->IsInteractable()) SetTop(AppearFocusingTopBtnHeight < std::abs(scrollPosition));
}

void RankView::SetInteractable(bool value) {
    group->SetInteractable(value);
    group->SetBlocksRaycasts(value);
}

}
