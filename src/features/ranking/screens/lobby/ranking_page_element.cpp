#include "features/ranking/screens/lobby/ranking_page_element.h"

#include "engine/ui/canvas_group.h"
#include "foundation/components/indexable_component.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/common/drag/drag_sensor.h"
#include "widgets/common/drag/event_detector_only_down.h"

namespace Program::View::Content::Lobby {

using Extensions::DragSensor;
using Ranking::Board::ListView;
using Ranking::Board::ModeView;
using Ranking::Board::Top3View;

REGISTER_COMPONENT(RankingPageElement, group, rankingPanel, modeView, top3View, listView, dragSensor, onTheAnvilView,
                   tutorialTouch, Optional(indexedIsPlayerPanels));

void RankingPageElement::OnCreate() {
    Base::OnCreate();
    Relay(modeView, ModeView::Event::Touch_Start, Event::Touch_Start);
    Relay(listView, ListView::Event::Touch_Today, Event::Touch_CellTrend);
    Relay(listView, ListView::Event::Touch_RewardInfo, Event::Touch_RewardInfo);
    Relay(listView, ListView::Event::Touch_ChangeTap, Event::Touch_ChangeTap);
    Relay(listView, ListView::Event::Touch_PlayerInfo, Event::Touch_PlayerInfo);
    Relay(top3View, Top3View::Event::Touch_PlayerInfo_Top3, Event::Touch_PlayerInfo);
    Relay(listView, ListView::Event::Touch_CommunityInfo, Event::Touch_CommunityInfo);
    Relay(top3View, Top3View::Event::Touch_CommunityInfo_Top3, Event::Touch_CommunityInfo);
    Relay(listView, ListView::Event::Touch_CommunityEmpty, Event::Touch_CommunityEmpty);
    Relay(listView, ListView::Event::Appear_MyItem_Player, Event::Appear_MyItem_Player);
    Relay(listView, ListView::Event::Disappear_MyItem_Player, Event::Disappear_MyItem_Player);
    Relay(listView, ListView::Event::Appear_MyItem_Community, Event::Appear_MyItem_Community);
    Relay(listView, ListView::Event::Disappear_MyItem_Community, Event::Disappear_MyItem_Community);
    Relay(listView, ListView::Event::Touch_TopScroll, Event::Touch_TopScroll);
    dragSensor->BindEvent(DragSensor::Event::BeginDrage, {this, [this] { DoEvent(Event::Drag_Begin); }});
    dragSensor->BindEvent(DragSensor::Event::BeginSwipe, {this, [this](bool toEnd) {
                                                              // Two swipes the same way announce themselves once.
                                                              if (!toEnd == isDragEndPoint) return;
                                                              isDragEndPoint = !toEnd;
                                                              DoEvent(Event::Drag_BeginSwipe, toEnd);
                                                          }});
    dragSensor->BindEvent(DragSensor::Event::EndSwipe,
                          {this, [this](bool endPoint) { DoEvent(Event::Drag_EndSwipe, endPoint); }});
    tutorialTouch->BindEvent(View::Common::EventDetectorOnlyDown::Event::Down,
                             {this, [this] { DoEvent(Event::Touch_Tutorial); }});
}

void RankingPageElement::OnDestroy() {
    CoroutineTaskManager::RemoveTask(directSeason);
    Base::OnDestroy();
}

void RankingPageElement::SetInteractable(bool value) {
    group->SetInteractable(value);
    group->SetBlocksRaycasts(value);
}

bool RankingPageElement::Interactable() const { return group->IsInteractable(); }

void RankingPageElement::SetSensorFactor(float value) { dragSensor->Lerp(value); }

void RankingPageElement::SetTutorialTouch(bool value) {
    tutorialTouch->SetInteractable(value);
    tutorialTouch->GetNode()->SetActive(value);
}

void RankingPageElement::InitSeason() {
    rankingPanel->SetActive(true);
    onTheAnvilView->GetNode()->SetActive(false);
}

void RankingPageElement::InitSeasonOff(DateTime nextSeasonStartAt) {
    modeView->SetSymbolScale({0, 0, 0});
    rankingPanel->SetActive(false);
    onTheAnvilView->SetView(false, nextSeasonStartAt);
}

void RankingPageElement::SetModeView(int index, DateTime expiredAt) { modeView->SetView(index, expiredAt); }

void RankingPageElement::ChangeView(bool playerPanel) {
    isPlayerPanel = playerPanel;
    for (const Handle<Extension::Lumo3D::IndexableComponent>& indexed : indexedIsPlayerPanels) {
        if (indexed) indexed->SetIndex(playerPanel ? 0 : 1);
    }
    top3View->ChangeView(playerPanel);
    listView->ChangeView(playerPanel);
}

void RankingPageElement::PlaySymbolScaling(bool scaleUp) { modeView->PlaySymbolAnim(scaleUp); }

void RankingPageElement::PlaySeason(bool season, DateTime nextAt) {
    CoroutineTaskManager::RemoveTask(directSeason);
    directSeason = CoroutineTaskManager::AddTask(DirectSeason(season, nextAt));
}

Task RankingPageElement::DirectSeason(bool season, DateTime nextAt) {
    if (season) {
        modeView->SetStartButtonScale({0, 0, 0});
        rankingPanel->SetActive(true);
        onTheAnvilView->PlayFade(false, 0.75f);
        while (onTheAnvilView->IsPlaying()) co_await NextFrame();
        onTheAnvilView->GetNode()->SetActive(false);
        PlaySymbolScaling(true);
        modeView->PlayStartAnim(true);
        while (modeView->IsPlaying()) co_await NextFrame();
    } else {
        PlaySymbolScaling(false);
        modeView->PlayStartAnim(false);
        while (modeView->IsPlaying()) co_await NextFrame();
        onTheAnvilView->SetView(true, nextAt);
        onTheAnvilView->PlayFade(true, 0.75f);
        while (onTheAnvilView->IsPlaying()) co_await NextFrame();
        rankingPanel->SetActive(false);
    }
    directSeason = {};
}

}
