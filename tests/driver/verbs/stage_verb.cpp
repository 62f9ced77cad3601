#include "content/services/locale.h"
#include "core/pages/present.h"
#include "features/cells/model/cell_deck.h"
#include "features/ingame/model/play_stage_data.h"
#include "features/stage/model/stage.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/screens/chapter/chapter_reward_info_pop.h"
#include "features/stage/screens/chapter/chapter_select_pop.h"
#include "features/stage/screens/trophy/trophy_reward_pop.h"
#include "features/story/screens/story.h"
#include "play/session/in_game.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

using namespace Program::Model::Service::Content;

/// The play of a story stage with the equipped deck, started as the stage page's briefing starts it, once the page
/// that is opening has opened; the play comes back to the lobby when it has no result page. With a tutorial code it
/// is that lesson's play. The stage page leads there by taps too (stage.journey); this is the short way for journeys
/// about the play itself, and the only way to a lesson that a new player's road alone reaches.
const Verb startStage("start stage", "CODE [LESSON]", [](Session& game, Arguments& arguments) {
    const int64_t code = arguments.Integer();
    const auto lesson = arguments.IsEmpty() ? Program::InGame::TutorialCode::CREATE_ACCOUNT
                                            : static_cast<Program::InGame::TutorialCode>(arguments.Integer());
    game.WaitWhile([] { return Program::Core::Present::IsChanging() ? "a page is opening" : ""; });
    const Ref<StageItem> stage = StageItem::IsOpened() ? StageItem::GetData(code) : nullptr;
    if (!stage) throw Failure("there is no stage " + std::to_string(code));
    const Ref<Program::InGame::GameStartData>& start = Program::InGame::InGame::StartData();
    const Ref<CellDeck> deck = CellDeck::EquippedDeck();
    if (!Program::InGame::SetPlayStageData(*start, stage, deck ? deck->Slots() : List<Ref<CellItem>>())) {
        throw Failure("the song of stage " + std::to_string(code) + " is not installed");
    }
    start->SetReturnScene("Lobby", {});
    start->myPlayer->tutorialCode = lesson;
    for (int slot = 0; slot < 3; ++slot) start->myPlayer->bonusMissions[slot].alreadyClear = stage->GetMissionCleared(slot);
    Program::Core::Present::OpenNextPresent("InGame", Program::Core::Present::LoadRuleData::FlushGarbage);
    game.WaitForPage("InGame");
});

/// From the lobby, the story page of a story stage, as the stage page opens it the first time that stage is chosen:
/// the short way for journeys about the story page, of any stage.
const Verb storyStage("story stage", "CODE", [](Session& game, Arguments& arguments) {
    const std::string word = arguments.Word();
    game.WaitForPage("Lobby");
    const Ref<StageItem> stage = StageItem::GetData(std::stoll(word));
    if (!stage) throw Failure("there is no stage " + word);
    using Program::Presents::Story;
    Program::Core::Present::OpenNextPresent("Story", Program::Core::Present::LoadRuleData::FlushGarbage,
                                            Story::OpenArg{.gameMode = Story::GameModeType::Normal, .obj = stage});
    game.WaitForPage("Story");
});

/// The stage page's popups, opened as its buttons open them, over the lobby: the short way for journeys about the
/// popups themselves (stage.journey opens them by their buttons).
const Verb trophyPopup("popup trophy", "", [](Session& game, Arguments&) {
    game.WaitForPage("Lobby");
    Program::Presents::PopupController::TrophyRewardPop::Show(false, false, false);
});

const Verb chaptersPopup("popup chapters", "", [](Session& game, Arguments&) {
    game.WaitForPage("Lobby");
    Program::Presents::PopupController::ChapterSelectPop::Show(ChapterItem::Cache().LastSelectedChapterNumber());
});

/// A pack's tooltip over a node of the chapter rewards, holding a line for each of the grades given.
const Verb packTooltip("popup pack tooltip", "NODE GRADES", [](Session& game, Arguments& arguments) {
    using Program::View::Pop::Content::CellPack::CellPackTooltipPopViewData;
    const Handle<Engine::Node> target = game.Find(arguments.Word());
    if (!target) throw Failure("there is no such node");
    const int grades = std::stoi(arguments.Word());
    const Ref<CellPackTooltipPopViewData> data = MakeRef<CellPackTooltipPopViewData>();
    for (int grade = 0; grade < grades; ++grade) {
        data->SlotDatas.Add({.GradeType = static_cast<Program::Model::Domain::Type::CellGradeType>(grade),
                             .Name = Locale::Get(140003001 + grade, ""),
                             .Quantity = 3 - grade});
    }
    data->GoldQuantity = 200;
    data->Index = 1;
    data->Target = target;
    if (Program::Presents::PopupController::CellPackTooltipPop::Show(data) < 0) throw Failure("the tooltip did not show");
});

}

}
