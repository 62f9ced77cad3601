#pragma once

#include "core/events/global_event_manager.h"
#include "features/lobby/screens/pages/lobby_tab.h"

namespace Program::View::Content::Community {
class CommunityPageElement;
}

namespace Program::Presents::LobbyPage {

class CommunityRegistered;
class CommunityNotRegistered;
class CommunityApproveChecker;

/// The lobby's club tab: the member page while the player is in a club, the club search otherwise. It switches
/// between them when the membership changes, and hides the top bar while the tab is current.
class CommunityPage : public ILobbyPage {
public:
    enum class Event { Touch_Tutorial };

    void OnOpen(const Handle<View::Common::BasePageElement>& page) override;
    void OnClose() override;
    Task OnInitialize() override;
    void OnFinalize() override;
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate();
    void OnAppSuspend();
    void OnAppResume();

    /// Builds the shown sub-page afresh: a member page reconnects its chat and fetches its club again.
    void RefreshView();
    const Ref<CommunityRegistered>& Registered() const { return registered; }

private:
    void FunctionRefresh(const Core::EventValues& values);
    void SignUpEventListener();
    bool IsRegisteredOpened() const;
    void OfferTutorial();

    Handle<View::Content::Community::CommunityPageElement> page;
    Ref<CommunityRegistered> registered;
    Ref<CommunityNotRegistered> notRegistered;
    Ref<CommunityApproveChecker> approveChecker;
    bool isEntered = false;
};

}
