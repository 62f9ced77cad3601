/*
 * Runs the board with its two panels, players and clubs, and passes what happens in it on as
 * events. OnCreate binds the buttons, lists and pinned rows; after that the view is driven through
 * ChangeView, the Set calls and FocusingTop. Scrolling in either list goes through
 * CheckAppearableTopButton to SetTop, which plays the way-back button in or out. mainGroup doubles
 * as a lock for the ride back to the top: while it takes no input, scrolling leaves that button
 * alone. Each panel has its own lerper and fade task for the pinned row.
 */
#include "features/ranking/screens/list/list_view.h"

#include "engine/animation/clip_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "engine/scene/frame_time.h"
#include "widgets/common/drag/lerpers.h"
#include "widgets/toolkit/controls/check_button_group.h"

namespace Program::View::Content::Ranking::Board {

using Extension::Lumo3D::UI::CheckButtonGroup;

REGISTER_COMPONENT(ListView, tapGroup, infoButton, todayButton, topScrollButton, topScrollAnim, mainGroup, viewport,
                   playerPanel, playerLerper, topFixedItem, playerListView, communityPanel, communityLerper,
                   topFixedCommunityEmpty, topFixedCommunityItem, communityListView);

void ListView::OnCreate() {
    Base::OnCreate();
    tapGroup->BindEvent(CheckButtonGroup::Event::OnValueChanged,
                        {this, [this](int index) { DoEvent(Event::Touch_ChangeTap, index); }});
    todayButton->OnClick().Add({this, [this] { DoEvent(Event::Touch_Today); }});
    infoButton->OnClick().Add({this, [this] { DoEvent(Event::Touch_RewardInfo, tapGroup->SelectedButtonIndex()); }});
    topScrollButton->OnClick().Add({this, [this] { DoEvent(Event::Touch_TopScroll); }});
    topFixedCommunityEmpty->OnClick().Add({this, [this] { DoEvent(Event::Touch_CommunityEmpty); }});
    const auto player = [this](int64_t code) { DoEvent(Event::Touch_PlayerInfo, code); };
    const auto club = [this](int64_t code) { DoEvent(Event::Touch_CommunityInfo, code); };
    playerListView->BindEvent(ItemListView::Event::Touch_PlayerInfo, {this, player});
    // Only the touch is bound on the pinned row. Its SetView raises Appear_MyItem too, but the
    // relays below listen to the lists alone.
    topFixedItem->BindEvent(ItemView::Event::Touch_PlayerInfo, {this, player});
    communityListView->BindEvent(CommunityItemListView::Event::Touch_CommunityInfo, {this, club});
    topFixedCommunityItem->BindEvent(CommunityItemView::Event::Touch_CommunityInfo, {this, club});
    Relay(playerListView, ItemListView::Event::Appear_MyItem, Event::Appear_MyItem_Player);
    Relay(playerListView, ItemListView::Event::Disappear_MyItem, Event::Disappear_MyItem_Player);
    Relay(communityListView, CommunityItemListView::Event::Appear_MyItem, Event::Appear_MyItem_Community);
    Relay(communityListView, CommunityItemListView::Event::Disappear_MyItem, Event::Disappear_MyItem_Community);
    for (const Handle<Engine::RecyclingList>& list : {playerListView->Scroller(), communityListView->Scroller()}) {
        if (list) list->OnScrolled().Add({this, &ListView::CheckAppearableTopButton});
    }
    // Comes after the bindings, so that a change raised by it is passed on.
    tapGroup->SelectButton(0);
}

void ListView::OnDestroy() {
    for (const Handle<View::Common::BaseListView>& list : {Handle<View::Common::BaseListView>(playerListView),
                                                    Handle<View::Common::BaseListView>(communityListView)}) {
        if (list) list->Close();
    }
    // Both fades are stopped here, so that none goes on moving a lerper of a destroyed view.
    CoroutineTaskManager::RemoveTask(directFade_Player);
    CoroutineTaskManager::RemoveTask(directFade_Community);
    Base::OnDestroy();
}

float ListView::ViewportHeight() const { return viewport->Height(); }

void ListView::ChangeView(bool isPlayerPanel) {
    exposedPlayerPanel = isPlayerPanel;
    playerPanel->SetActive(isPlayerPanel);
    communityPanel->SetActive(!isPlayerPanel);
    // Tested first, since a call that follows a tap finds its button already selected, and
    // selecting it again could raise the tab event once more.
    if (tapGroup->SelectedButtonIndex() != (isPlayerPanel ? 0 : 1)) tapGroup->SelectButton(isPlayerPanel ? 0 : 1);
    const Handle<Engine::RecyclingList> shown =
        isPlayerPanel ? playerListView->Scroller() : communityListView->Scroller();
    // Each list has its own scroll position, so the button is judged anew for the one now shown:
    // at 1300 it shows, at exactly 1250 it does not. Without a scroller it hides.
    SetTop(shown && AppearTopButtonHeight < std::abs(shown->ScrollPosition()));
}

void ListView::SetUserRankView(Ref<ItemView::RankData> rankData) { playerListView->SetView(rankData); }

void ListView::SetCommunityRankView(Ref<CommunityItemView::RankData> rankData) {
    communityListView->SetView(rankData);
}

void ListView::SetUserMyView(Ref<ItemView::ViewData> my) {
    bool pinned = false;
    if (my) {
        topFixedItem->SetView(my);
        // Rank 2 is not pinned; rank 4, a share such as 0.05 and an unranked -1 are.
        pinned = my->Rank() < 1 || my->Rank() > 3;
    }
    topFixedItem->GetNode()->SetActive(pinned);
    playerLerper->Lerp(pinned ? 1 : 0);
}

void ListView::SetCommunityMyView(Ref<CommunityItemView::ViewData> my) {
    bool pinned = false;
    if (my) {
        topFixedCommunityItem->SetView(my);
        pinned = my->Rank() < 1 || my->Rank() > 3;
    }
    topFixedCommunityItem->GetNode()->SetActive(pinned);
    topFixedCommunityEmpty->GetNode()->SetActive(!my);
    // The room above the list stays open for the no-club button as well as for a pinned row.
    communityLerper->Lerp(pinned || !my ? 1 : 0);
}

void ListView::SetTop(bool set) {
    // Scrolling calls this over and over; without the test the clip would start again at each
    // event.
    if (set == appearTop) return;
    appearTop = set;
    topScrollAnim->SetEnabled(true);
    topScrollAnim->Play(set ? "In" : "Out");
}

void ListView::CheckAppearableTopButton(Engine::RecyclingList&, Vector2, float scrollPosition) {
    // While FocusingTop scrolls the list the group is locked, so the distance still left cannot
    // bring back the button that was just hidden.
    if (mainGroup->IsInteractable()) SetTop(AppearTopButtonHeight < std::abs(scrollPosition));
}

void ListView::FocusingTop() {
    const auto done = [this] { SetUseMainGroup(true); };
    if (exposedPlayerPanel) {
        // Left before the lock is set, because only the end of a ride calls `done` and gives the
        // input back.
        if (!playerListView->IsScrollEnabled()) return;
        SetTop(false);
        SetUseMainGroup(false);
        playerListView->FocusingTop({this, done});
        return;
    }
    if (!communityListView->IsScrollEnabled()) return;
    SetTop(false);
    SetUseMainGroup(false);
    communityListView->FocusingTop({this, done});
}

void ListView::SetUseMainGroup(bool use) {
    mainGroup->SetInteractable(use);
    mainGroup->SetBlocksRaycasts(use);
}

void ListView::Refresh() {
    if (exposedPlayerPanel) playerListView->Refresh();
    else communityListView->Refresh();
}

void ListView::PlayFadeTopFixed_Player(bool fadeIn, float playTime) {
    // The running fade goes first, or two tasks would pull the same lerper in different
    // directions. The new one picks up from the factor it left.
    CoroutineTaskManager::RemoveTask(directFade_Player);
    directFade_Player = CoroutineTaskManager::AddTask(FadeTopFixed(playerLerper, topFixedItem->GetNode(), fadeIn, playTime));
}

void ListView::PlayFadeTopFixed_Community(bool fadeIn, float playTime) {
    CoroutineTaskManager::RemoveTask(directFade_Community);
    directFade_Community =
        CoroutineTaskManager::AddTask(FadeTopFixed(communityLerper, topFixedCommunityItem->GetNode(), fadeIn, playTime));
}

Task ListView::FadeTopFixed(Handle<Extensions::LerperCombiner> lerper, Handle<Engine::Node> pinned, bool fadeIn,
                            float playTime) {
    if (!lerper || !pinned) co_return;
    const float factor = lerper->LastFactor();
    // The time already spent is worked out from the factor. With playTime 0.4 and factor 0.25, a
    // fade in starts at 0.1 and has 0.3 left; a fade out starts at 0.3 and has 0.1 left.
    float elapsed = fadeIn ? playTime * factor : playTime * (1 - factor);
    if (fadeIn) pinned->SetActive(true);
    while (elapsed < playTime) {
        co_await NextFrame();
        // The lerper may have been destroyed during the wait, so it is tested again after each
        // frame.
        if (!lerper) co_return;
        elapsed += Engine::FrameTime::Delta();
        const float share = std::min(elapsed / playTime, 1.0f);
        lerper->Lerp(fadeIn ? share : 1 - share);
    }
    if (!fadeIn && pinned) pinned->SetActive(false);
    // Lands exactly on the end value. With a playTime of 0 the loop, and its division, is skipped
    // and this alone sets the state.
    lerper->Lerp(fadeIn ? 1 : 0);
}

}
