#pragma once

#include "features/lobby/screens/pages/lobby_tab.h"
#include "features/lobby/screens/popups/ingame_mode_select_pop.h"
#include "features/lobby/screens/views/nuvo_page_element.h"

namespace Program::Presents::LobbyPage {

/// The heroine's home tab: she speaks a random line when touched, the start button offers the play modes, and the
/// marks of new clothes, new mail and a daily mission's reward follow the models, also across the server's day change.
class NuvoPage : public ILobbyPage {
public:
    enum class Event { ToStage, ToStreaming, ToRadadudir, ToDressroom };
    using ModeType = PopupController::IngameModeSelectPop::ModeType;

    void OnOpen(const Handle<View::Common::BasePageElement>& page) override;
    void OnClose() override;
    Task OnInitialize() override;
    void OnFinalize() override;
    void OnEnter() override;
    void OnExit() override;

    const Handle<View::Content::Lobby::NuvoPageElement>& Page() const { return page; }

    /// A random line of her bubble table; nothing when the table is empty.
    void GenerateThoughtBubble();
    /// One refresh at a time: a second one waits for the first and then ends without asking again.
    Task CoroutineRefreshAchieveMission(bool force);
    /// Story leaves for the stages, Raduv for the streaming mode, Radadudir for the concert; anything else does nothing.
    void OnSelectGameMode(ModeType modeType);

private:
    void InitTouchEvents();
    void UpdateNuvo(const Core::EventValues& values);
    void DressNuvo();
    void UpdateDressroomBadge(const Core::EventValues& values);
    /// With true, the mailbox is listed again and the mark follows when that has succeeded; otherwise the mark follows
    /// the messages held now.
    void UpdateMessengerBadge(const Core::EventValues& values);
    void DailyRefresh(Delegate<void()> callback);
    Task TaskDailyRefresh(Delegate<void()> callback);
    void RefreshAchieveMissionButton();
    Task CoroutineShowAchieveMissionPop();

    void OnTouchGameStart();
    void OnTouchFashionMall();
    void OnTouchDressroom();
    void OnTouchMessenger();
    void OnTouchInvite();
    void OnTouchEvent();
    void OnTouchMission();

    Handle<View::Content::Lobby::NuvoPageElement> page;
    bool isRefreshingAchieveMission = false;
};

}
