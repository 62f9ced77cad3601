#pragma once

#include "features/ranking/screens/list/list_view.h"
#include "features/ranking/screens/list/top3_view.h"
#include "foundation/components/indexable_component.h"
#include "view/pages/base_page_scroller.h"

namespace Program::View::Extensions {
class DragSensor;
}

namespace Program::View::Common {
class EventDetectorOnlyDown;
}

namespace Program::View::Content::Lobby {

/// The lobby's ranking tab: in a season the mode row, the podium and the two boards; between seasons the panel that
/// counts down to the next one.
class RankingPageElement : public View::Common::BasePageElement {
    COMPONENT(RankingPageElement, View::Common::BasePageElement);

public:
    enum class Event {
        Touch_Start,
        Touch_CellTrend,
        Touch_RewardInfo,
        Touch_ChangeTap,
        Touch_PlayerInfo,
        Touch_CommunityInfo,
        Touch_CommunityEmpty,
        Appear_MyItem_Player,
        Disappear_MyItem_Player,
        Appear_MyItem_Community,
        Disappear_MyItem_Community,
        Touch_TopScroll,
        Drag_Begin,
        Drag_BeginSwipe,
        Drag_EndSwipe,
        Touch_Tutorial,
    };

    void OnCreate() override;
    void OnDestroy() override;

    void SetInteractable(bool value);
    bool Interactable() const;
    const Handle<Ranking::Board::Top3View>& Top3View() const { return top3View; }
    const Handle<Ranking::Board::ListView>& ListView() const { return listView; }
    void SetSensorFactor(float value);
    void SetTutorialTouch(bool value);
    bool IsPlayerPanel() const { return isPlayerPanel; }
    bool IsPlayingSymbol() const { return modeView->IsPlaying(); }
    bool IsPlayingSeason() const { return static_cast<bool>(directSeason); }

    void InitSeason();
    void InitSeasonOff(DateTime nextSeasonStartAt);
    void SetModeView(int index, DateTime expiredAt);
    void SetStartLocked(bool locked, int32_t openingChapter) { modeView->SetLocked(locked, openingChapter); }
    void ChangeView(bool isPlayerPanel);
    void PlaySymbolScaling(bool scaleUp);
    void PlaySeason(bool season, DateTime nextAt = DateTime::MinValue);

private:
    Task DirectSeason(bool season, DateTime nextAt);

    Handle<Engine::CanvasGroup> group;
    Handle<Engine::Node> rankingPanel;
    Handle<Ranking::Board::ModeView> modeView;
    Handle<Ranking::Board::Top3View> top3View;
    Handle<Ranking::Board::ListView> listView;
    Handle<Extensions::DragSensor> dragSensor;
    Handle<Ranking::Board::OnTheAnvilView> onTheAnvilView;
    Handle<View::Common::EventDetectorOnlyDown> tutorialTouch;
    List<Handle<Extension::Lumo3D::IndexableComponent>> indexedIsPlayerPanels;
    bool isPlayerPanel = true;
    bool isDragEndPoint = true;
    TaskHandle directSeason;
};

}
