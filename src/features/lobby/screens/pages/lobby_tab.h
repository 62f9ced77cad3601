#pragma once

#include "runtime/task.h"
#include "view/base/event_table.h"

namespace Program::View::Common {
class BasePageElement;
}

namespace Program::Presents::LobbyPage {

/// The presenter of one of the lobby's five tabs. The lobby calls, in this order: OnOpen, OnInitialize (run to its
/// end), any number of OnEnter and OnExit, then OnFinalize on every tab before OnClose on every tab. The first OnExit
/// may come without an OnEnter, and the tab that is current when the lobby closes gets no OnExit: both are fine.
/// Its event table carries the tab's own events, which the lobby binds: one handler a key, and an unbound key does
/// nothing.
class ILobbyPage : public Object, public View::EventTable {
public:
    /// `page` is the tab's page in the lobby's pager; a presenter keeps it only when it is of its own kind.
    virtual void OnOpen(const Handle<View::Common::BasePageElement>& page) = 0;
    /// Drops what OnOpen took.
    virtual void OnClose() = 0;
    virtual Task OnInitialize() = 0;
    /// Releases what OnInitialize set up.
    virtual void OnFinalize() = 0;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
};

}
