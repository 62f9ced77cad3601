#include "play/session/in_game.h"

namespace Program::InGame {

namespace {
Ref<GameStartData>& StaticStartData() {
    static Ref<GameStartData> data = MakeRef<GameStartData>();
    return data;
}
Ref<GameResult>& StaticResult() {
    static Ref<GameResult> result;
    return result;
}
}

const Ref<GameStartData>& InGame::StartData() { return StaticStartData(); }
const Ref<GameResult>& InGame::LastGameResult() { return StaticResult(); }

Ref<GameStartData> InGame::CopyStartData() {
    Ref<GameStartData> copy = MakeRef<GameStartData>();
    copy->CopyFrom(*StaticStartData());
    return copy;
}

void InGame::OnClosePlay(const Ref<GameStartData>& session, const Ref<GameResult>& result) {
    if (result) StaticResult() = result;
    Ref<GameStartData>& stored = StaticStartData();
    if (session) {
        // The play is over: its chart and clips, which the copy shares, go; a retry prepares them again.
        if (stored->myPlayer) stored->myPlayer->Close();
        stored->CopyFrom(*session);
    }
    // Otherwise a later play would run as this tutorial: no start call, no death, no result.
    stored->myPlayer->tutorialCode = TutorialCode::CREATE_ACCOUNT;
}

}
