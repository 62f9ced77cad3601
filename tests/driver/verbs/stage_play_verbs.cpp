#include <fmt/format.h>

#include "core/pages/present.h"
#include "features/cells/model/cell_deck.h"
#include "features/ingame/model/play_stage_data.h"
#include "features/ingame/screens/in_game.h"
#include "features/stage/model/stage.h"
#include "play/session/data_manager.h"
#include "play/session/in_game.h"
#include "play/session/time_controller.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

using namespace Program::Model::Service::Content;

/// Opens the play of a story stage with the equipped deck, as the stage's briefing would, to go back to the lobby;
/// with a tutorial code, as that lesson's play.
const Verb startStage("start stage", "STAGE [LESSON]", [](Session& game, Arguments& arguments) {
    const int64_t code = arguments.Integer();
    const auto lesson = arguments.IsEmpty() ? Program::InGame::TutorialCode::CREATE_ACCOUNT
                                            : static_cast<Program::InGame::TutorialCode>(arguments.Integer());
    game.WaitWhile([] { return Program::Core::Present::IsChanging() ? "a page is opening" : ""; });
    const Ref<StageItem> stage = StageItem::IsOpened() ? StageItem::GetData(code) : nullptr;
    if (!stage) throw Failure(fmt::format("there is no stage {}", code));
    const Ref<CellDeck> deck = CellDeck::EquippedDeck();
    const Ref<Program::InGame::GameStartData>& start = Program::InGame::InGame::StartData();
    if (!Program::InGame::SetPlayStageData(*start, stage, deck ? deck->Slots() : List<Ref<CellItem>>())) {
        throw Failure(fmt::format("stage {} cannot be played", code));
    }
    start->SetReturnScene("Lobby", {});
    start->myPlayer->tutorialCode = lesson;
    Program::Core::Present::OpenNextPresent("InGame");
});

/// The chart clock of the open play lies in the range now, without waiting: for a jump such as a resume's rewind.
const Verb expectSongTime("expect song time", "FROM TO", [](Session&, Arguments& arguments) {
    const double from = arguments.Duration(), to = arguments.Duration();
    const Handle<Program::Presents::InGame> page = Program::Presents::InGame::Current();
    if (!page || !page->GamePlayManager() || !page->GamePlayManager()->Player1()) throw Failure("no song is open");
    const double now = page->GamePlayManager()->Player1()->DataManager()->Time()->Elapsed();
    if (now < from || now > to) throw Failure(fmt::format("the song is at {:.2f} s", now));
});

}

}
