#pragma once

#include "server/stand_in.h"
#include "tests/driver/session.h"

namespace Driver {

/// The stand-in that a session plays against. The game's own start gets one by itself; a session that opens another
/// page first gets one by asking here before the launch. It lives until the session closes, through restarts, and
/// keeps its store in the session's data folder.
Program::Server::StandIn& LocalServer(Session& game);
bool HasLocalServer();
/// Before the stand-in starts: each new account gets a load test's money.
void GiveLoadTestMoney();

/// A copy of the packed content, in the data folder, which a session can damage; the stand-in serves it when this
/// comes before its start. Empty once the stand-in serves the packed content itself.
std::filesystem::path OwnContent(Session& game);

}
