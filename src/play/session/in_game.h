#pragma once

#include "play/session/in_game_manager.h"

namespace Program::InGame {

/// The play's records that outlive one play: the start data that a launching page fills, and the result of the last
/// play that the result pages read. The play page opens a session on a copy of the start data and hands it back here
/// when it closes.
class InGame {
public:
    static const Ref<GameStartData>& StartData();
    /// None before the first play.
    static const Ref<GameResult>& LastGameResult();

    /// A copy of the start data, for a session to work on.
    static Ref<GameStartData> CopyStartData();
    /// When the play page closes: the session's start data goes back, so that a retry starts from it, and the
    /// tutorial of this play is over.
    static void OnClosePlay(const Ref<GameStartData>& session, const Ref<GameResult>& result);
};

}
