#pragma once

#include "features/lobby/screens/pages/lobby_tab.h"
#include "features/lobby/screens/views/nuvo_page_element.h"

namespace Program::Presents::LobbyPage {

/// A tab whose screen comes in a later version: it shows its coming-soon page and is ready at once.
class ComingSoonTab : public ILobbyPage {
public:
    void OnOpen(const Handle<View::Common::BasePageElement>& element) override {
        page = element.As<View::Content::Lobby::ComingSoonPageElement>();
    }
    void OnClose() override { page = nullptr; }
    Task OnInitialize() override { co_return; }
    void OnFinalize() override {}
    void OnEnter() override {}
    void OnExit() override {}

protected:
    Handle<View::Content::Lobby::ComingSoonPageElement> page;
};

}
