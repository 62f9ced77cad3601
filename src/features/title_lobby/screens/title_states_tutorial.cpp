/*
 * Takes a signed-in or new player from the title into the first tutorials or the lobby. The gate
 * looks for the first tutorial not yet cleared and opens the page where it goes on, asking for the
 * content download first where that is needed. A new player goes through the story instead, in
 * which the nickname popup and the end of the story can come in either order; isPlayingStory
 * settles which of them starts the first play. These states are done almost as soon as they are
 * entered: popups, fades and view events move them on, not their tasks. A cancelled or failed
 * download leads to ResourceDownloadCancel.
 */
#include <thread>

#include "audio/builtin/bgm_manager.h"
#include "audio/builtin/built_in_audio.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/app/versions.h"
#include "engine/application.h"
#include "engine/assets/resources.h"
#include "features/cells/model/cell_deck.h"
#include "features/cells/model/cell_item.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/ingame/model/play_stage_data.h"
#include "features/lobby/screens/lobby.h"
#include "features/player/model/account.h"
#include "features/player/model/tutorial_controller.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/stage.h"
#include "features/stage/screens/stage.h"
#include "features/story/model/stage_story_helper.h"
#include "features/story/screens/story_root_view.h"
#include "features/story/screens/tutorial/tutorial_blind_root.h"
#include "features/story/screens/tutorial/tutorial_event_root.h"
#include "features/title_lobby/screens/popups/tutorial_nickname_pop.h"
#include "features/title_lobby/screens/title_states.h"
#include "foundation/screen/screen_reducer.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/except_handler.h"
#include "play/session/in_game.h"
#include "popup/content/resource_download_pop.h"
#include "popup/system/system_pop.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/simple_indicator_view.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents {

using Extension::Lumo3D::CoroutineTaskManager;
using Helper::StageStoryHelper;
using Model::Domain::Type::TutorialCode;
using Model::Service::Versions;
using Model::Service::Content::BgmManager;
using Model::Service::Content::TutorialController;
using View::SimpleIndicatorView;
using View::Tutorial::TutorialBlindRoot;
using View::Tutorial::TutorialEventRoot;
using namespace PopupController;
using Release = Model::Service::ReleaseTargetType;

namespace {

// The music stops and the state changes inside the fade's callback, so both wait for the fade to
// call it.
void StopMusicAndChange(TitleStateType type) {
    View::FadeHelper::ShowTipFade(0.25f, [type] {
        BgmManager::Stop(false);
        Title::Change(type);
    });
}

// The argument is captured by value, because the callback may run after the caller has returned.
void OpenLobby(Lobby::OpenArg openArg) {
    View::FadeHelper::ShowTipFade(0.25f, [openArg] {
        Core::Present::OpenNextPresent(Core::PresentType::Of<Lobby>(), Core::Present::LoadRuleData::FlushGarbage,
                                       openArg);
    });
}

// Takes an Any, so that a caller can open the stage page with no argument at all.
void OpenStage(Any openArg) {
    View::FadeHelper::ShowTipFade(0.25f, [openArg] {
        Core::Present::OpenNextPresent(Core::PresentType::Of<Stage>(), Core::Present::LoadRuleData::FlushGarbage,
                                       openArg);
    });
}

/// The first stage of chapter 1's easy map, where the briefing tutorials begin; -1 when the content has none.
int64_t FirstStageCode() {
    // A missing chapter gives a null stage and so the same -1 as a missing stage; the callers test
    // for a value below 0.
    const Ref<Model::Service::Content::ChapterItem> chapter =
        Model::Service::Content::ChapterItem::GetDataAtChapterNumber(1);
    const Ref<Model::Service::Content::StageItem> stage =
        chapter ? chapter->GetStageItemAtDataIndex(Model::Domain::Type::DifficultType::Easy, 0) : nullptr;
    return stage ? stage->Code() : -1;
}

}

// The tutorial gate.

bool TitleStateCheckTutorial::Open() {
    // Ties each tutorial to the page where it goes on. Several codes share a page: OPEN_CELL_PACK
    // and EQUIP_CELL both open the stage page, UPGRADE_CELL and SELECT_STAGE both the lobby's
    // inventory. The actions are bound to this state, and Close drops them.
    checkTasks.Add(TutorialCode::IN_GAME_1, {this, &TitleStateCheckTutorial::Task_Ingame1});
    checkTasks.Add(TutorialCode::OPEN_CELL_PACK, {this, &TitleStateCheckTutorial::Task_StageSelect});
    checkTasks.Add(TutorialCode::EQUIP_CELL, {this, &TitleStateCheckTutorial::Task_StageSelect});
    checkTasks.Add(TutorialCode::UPGRADE_CELL, {this, &TitleStateCheckTutorial::Task_LobbyInventory});
    checkTasks.Add(TutorialCode::SELECT_STAGE, {this, &TitleStateCheckTutorial::Task_LobbyInventory});
    checkTasks.Add(TutorialCode::EQUIP_CELL_AT_BRIEF, {this, &TitleStateCheckTutorial::Task_StageBriefing});
    checkTasks.Add(TutorialCode::IN_GAME_2, {this, &TitleStateCheckTutorial::Task_Ingame2});
    return true;
}

void TitleStateCheckTutorial::Close() { checkTasks.Clear(); }

Task TitleStateCheckTutorial::CoroutineUpdate() {
    View::Common::TopView::UpdateAllCurrencyImmediate();
    SimpleIndicatorView::Show(0);
    // Only the first uncleared code in the map's order counts. With IN_GAME_1 cleared and
    // OPEN_CELL_PACK not, the loop skips one entry, opens the stage page and returns; the later
    // codes are not looked at.
    for (const auto& [code, action] : checkTasks) {
        if (TutorialController::IsCleared(code)) continue;
        SimpleIndicatorView::Hide(false);
        progress = 1;
        // Compares the numbers of the codes: one up to OPEN_CELL_PACK starts at once, a later one
        // must have the content downloaded first. Renumbering TutorialCode would move this border.
        if (static_cast<int>(code) <= static_cast<int>(TutorialCode::OPEN_CELL_PACK)) {
            action();
        } else {
            Show_ResourceDownloadPop(action);
        }
        co_return;
    }
    SimpleIndicatorView::Hide(false);
    progress = 1;
    // With every listed tutorial cleared there is no action to run, and a null one sends the
    // popup's success to GotoLobby.
    Show_ResourceDownloadPop(nullptr);
}

// Three ends are possible. Success runs doneAction, or goes to GotoLobby without one; a failure
// shows a dialog and then goes to ResourceDownloadCancel; a cancel goes there directly. The
// lambdas hold copies of both actions, since the popup answers after this method has returned.
void TitleStateCheckTutorial::Show_ResourceDownloadPop(Action doneAction) {
    const Action forceStop = [] { Title::Change(TitleStateType::ResourceDownloadCancel); };
    ResourceDownloadPop::Show(
        [doneAction, forceStop](bool isSuccess) {
            if (!isSuccess) return Core::ExceptHandler::DownloadExcept([forceStop](auto...) { forceStop(); });
            if (doneAction) return doneAction();
            Title::Change(TitleStateType::GotoLobby);
        },
        forceStop);
}

void TitleStateCheckTutorial::Task_Ingame1() { StopMusicAndChange(TitleStateType::TutorialInGame1); }

void TitleStateCheckTutorial::Task_StageSelect() { OpenStage({}); }

void TitleStateCheckTutorial::Task_LobbyInventory() { OpenLobby({.openState = Lobby::State::Inventory}); }

void TitleStateCheckTutorial::Task_StageBriefing() {
    const int64_t first = FirstStageCode();
    // Without a first stage there is nothing to brief, so the player gets the plain lobby instead
    // of a stage page with the code -1.
    if (first < 0) return OpenLobby({});
    OpenStage(Stage::OpenArg{.openState = Stage::State::Briefing, .stageCode = first});
}

void TitleStateCheckTutorial::Task_Ingame2() { StopMusicAndChange(TitleStateType::TutorialInGame2); }

// The first story.

void TitleStateTutorialStory1::OnEnter() {
    ITitleState::OnEnter();
    // Done from the start, because the story and the popups lead on from here. The flag is cleared
    // too, as the same state object serves each visit.
    progress = 1;
    isPlayingStory = false;
    // Production builds go straight to the story; the others first ask what to skip.
    if (Versions::ReleaseTarget() == Release::Production) {
        PlayStory();
    } else {
        CheckSkip();
    }
}

// Opens the story and leaves the rest to OnOpen. When the story cannot be loaded, the view is
// missing or the opening is refused, the nickname popup comes at once, so that the player can
// still make an account and go on to the first play.
void TitleStateTutorialStory1::PlayStory() {
    const Ref<Engine::Template> story = Engine::Resources::Load<Engine::Template>(PrefabPath_Story1);
    const Handle<View::TitleView> view = Title::CurrentView();
    const Handle<View::StoryRootView> storyArea = view ? view->StoryView() : nullptr;
    // Nothing waits on the root's skip: the story's own taps carry it, and its end leads on.
    if (storyArea) storyArea->SetCanNotSkip(true);
    if (story && storyArea &&
        StageStoryHelper::OpenStory(story, storyArea, {this, [this] { OnOpen(true); }},
                                    {this, [this] { OnOpen(false); }})) {
        return;
    }
    if (!story)
        Log::Error(std::string("[TitleStateTutorialStory1 : PlayStory] The first story is not packaged: ") +
                   PrefabPath_Story1);
    isPlayingStory = false;
    ShowInputNickname();
}

void TitleStateTutorialStory1::OnOpen(bool result) {
    if (!result) {
        isPlayingStory = false;
        ShowInputNickname();
        return;
    }
    // Set before Play, so that a nickname popup that hides in the middle of the story does not
    // start the first play.
    isPlayingStory = true;
    if (const Handle<View::TitleView> view = Title::CurrentView()) view->SetStoryViewVisible(true);
    TutorialBlindRoot::Open();
    // The story itself calls for the nickname popup through this event; OnLeave removes the
    // listener again.
    TutorialEventRoot::AddListener(TutorialEventRoot::Event::onEnterInputNickname,
                                   {this, &TitleStateTutorialStory1::ShowInputNickname});
    StageStoryHelper::Play({this, &TitleStateTutorialStory1::OnFinishTutorialStory1});
}

// Two questions give three ways. Yes to the first clears all tutorials after the nickname; No and
// then Yes skips only the story and goes on to the first play; No twice plays the story. Each
// lambda holds a Ref to the state, which keeps it alive while a dialog is open.
void TitleStateTutorialStory1::CheckSkip() {
    SystemPop::Show("튜토리얼 스킵", "모든 튜토리얼을 건너뛸까요?", SystemPopBtnStyle::YesNo, true,
                    [self = Ref(this)](SystemPopResult result) {
                        if (result == SystemPopResult::Yes) return self->ShowNicknameThenSkip();
                        SystemPop::Show("튜토리얼 스킵", "스토리만 건너뛸까요?", SystemPopBtnStyle::YesNo, true,
                                        [self](SystemPopResult storyOnly) {
                                            if (storyOnly != SystemPopResult::Yes) return self->PlayStory();
                                            self->isPlayingStory = false;
                                            BgmManager::Stop(false);
                                            self->ShowInputNickname();
                                        });
                    });
}

void TitleStateTutorialStory1::ShowInputNickname() {
    TutorialNicknamePop::Open(true, false, false);
    // Added before Show, so that the hiding is not missed; HideInputNickname then decides what
    // follows.
    TutorialNicknamePop::OnHideEvent()->Add({this, &TitleStateTutorialStory1::HideInputNickname});
    const Ref<Title>& title = Title::Instance();
    // The login that the login step stored in the title, to be tied to the new account.
    TutorialNicknamePop::Show(title ? title->AuthData() : nullptr);
}

// Shows the same popup as ShowInputNickname but with another handler: its hiding starts the skip
// task, where HideInputNickname would start the first play.
void TitleStateTutorialStory1::ShowNicknameThenSkip() {
    TutorialNicknamePop::Open(true, false, false);
    TutorialNicknamePop::OnHideEvent()->Add(
        [self = Ref(this)] { self->skipTask = CoroutineTaskManager::AddTask(self->UpdateSkipTutorial()); });
    const Ref<Title>& title = Title::Instance();
    TutorialNicknamePop::Show(title ? title->AuthData() : nullptr);
}

void TitleStateTutorialStory1::HideInputNickname() {
    if (TutorialNicknamePop::IsOpened()) {
        TutorialNicknamePop::OnHideEvent()->Remove({this, &TitleStateTutorialStory1::HideInputNickname});
    }
    View::Common::TopView::UpdateAllCurrencyImmediate();
    // While the story runs, its own end leads on through OnFinishTutorialStory1. Going on here too
    // would cut the story short.
    if (isPlayingStory) return;
    StopMusicAndChange(TitleStateType::TutorialInGame1);
}

void TitleStateTutorialStory1::OnFinishTutorialStory1() {
    if (!Model::Service::Content::Account::IsLoggedIn()) {
        // The first play reads the new account's deck: without one the player must still give a name, and its
        // popup's hiding starts the play instead.
        CloseStory();
        // Cleared before the popup is dealt with, so that its hiding passes the check in
        // HideInputNickname and starts the play. A popup that is already open is kept, and its
        // handler sees the new value as well.
        isPlayingStory = false;
        if (!TutorialNicknamePop::IsOpened()) ShowInputNickname();
        return;
    }
    // The story is closed inside the fade's callback, just before the change of state. It holds a
    // Ref, so the state lives until then.
    View::FadeHelper::ShowTipFade(0.25f, [self = Ref(this)] {
        self->CloseStory();
        Title::Change(TitleStateType::TutorialInGame1);
    });
}

// Called by OnFinishTutorialStory1 and again by OnLeave, so it has to bear being run twice, and
// also when no story was opened.
void TitleStateTutorialStory1::CloseStory() {
    StageStoryHelper::Stop();
    StageStoryHelper::Close();
    if (const Handle<View::TitleView> view = Title::CurrentView()) view->SetStoryViewVisible(false);
}

Task TitleStateTutorialStory1::UpdateSkipTutorial() {
    SimpleIndicatorView::Show(1.5f);
    // Clears each number from CREATE_ACCOUNT to RADADUDIR, both included, with a wait of 0.15
    // seconds after each: ten codes would take 1.5 seconds. Otherwise the gate would send the
    // player back into a tutorial at a later start.
    for (int code = static_cast<int>(TutorialCode::CREATE_ACCOUNT); code <= static_cast<int>(TutorialCode::RADADUDIR);
         ++code) {
        TutorialController::SetCleared(static_cast<TutorialCode>(code));
        co_await Seconds(0.15f);
    }
    SimpleIndicatorView::Hide(false);
    const Action toCancel = [] { Title::Change(TitleStateType::ResourceDownloadCancel); };
    // Has the same ends as the gate's download popup, except that success always goes to the lobby
    // button: no tutorial is left to go on with.
    ResourceDownloadPop::Show(
        [toCancel](bool isSuccess) {
            if (!isSuccess) return Core::ExceptHandler::DownloadExcept([toCancel](auto...) { toCancel(); });
            Title::Change(TitleStateType::GotoLobby);
        },
        toCancel);
    View::Common::TopView::UpdateAllCurrencyImmediate();
    // The task lets go of its own handle at the end, so OnLeave does not remove a task that is
    // through.
    skipTask = nullptr;
}

void TitleStateTutorialStory1::OnLeave() {
    // Removed first, so that a skip still running clears no more codes once the state is left. The
    // handle is null when no skip was started.
    CoroutineTaskManager::RemoveTask(skipTask);
    skipTask = nullptr;
    TutorialEventRoot::RemoveListener(TutorialEventRoot::Event::onEnterInputNickname,
                                      {this, &TitleStateTutorialStory1::ShowInputNickname});
    CloseStory();
    ITitleState::OnLeave();
}

// The work hangs on events; the task only has to give one frame away.
Task TitleStateTutorialStory1::CoroutineUpdate() { co_await NextFrame(); }

// The first and second tutorial plays.

void TitleStateTutorialInGame1::OnEnter() {
    ITitleState::OnEnter();
    // The start data is shared with the play page, which gets no argument when it is opened: what
    // is to be played has to be written here before OpenNextPresent.
    const Ref<Program::InGame::GameStartData>& startData = Program::InGame::InGame::StartData();
    startData->SetReturnScene("Title", {});
    startData->myPlayer->tutorialCode = TutorialCode::IN_GAME_1;
    // Set before the checks, so that a failure below shows its dialog once and the step is not
    // repeated.
    progress = 1;
    const int64_t stageCode =
        Model::Service::Content::Config::GetLong(Model::Domain::Code::ConfigCode::TUTORIAL_BASIC_TRIGGER_STAGE);
    const Ref<Model::Service::Content::StageItem> stage = Model::Service::Content::StageItem::GetData(stageCode);
    if (!stage) {
        Core::ExceptHandler::SystemExcept(
            Model::Domain::Type::AnalystClientErrorCode::PlayTutorialIngame1_GotoIngameTutorial_Null_StageItem, true,
            std::to_string(stageCode));
        return;
    }
    // Without an equipped deck the stage data is filled with an empty list of cells; a missing
    // deck alone is no error here.
    const Ref<Model::Service::Content::CellDeck> deck = Model::Service::Content::CellDeck::EquippedDeck();
    if (!Program::InGame::SetPlayStageData(*startData, stage,
                                           deck ? deck->Slots() : List<Ref<Model::Service::Content::CellItem>>())) {
        Core::ExceptHandler::SystemExcept(
            Model::Domain::Type::AnalystClientErrorCode::PlayTutorialIngame1_GotoIngameTutorial_Fail_SetPlayStageData);
        return;
    }
    // Opened without a fade, because the gate and the story already enter this state from the
    // callback of one.
    Core::Present::OpenNextPresent("InGame");
}

Task TitleStateTutorialInGame1::CoroutineUpdate() { co_await NextFrame(); }

void TitleStateTutorialInGame2::OnEnter() {
    ITitleState::OnEnter();
    progress = 1;
    const int64_t first = FirstStageCode();
    // Opens the briefing of the first stage. Without such a stage the page opens with no argument,
    // unlike Task_StageBriefing, which turns to the lobby.
    OpenStage(first < 0 ? Any() : Any(Stage::OpenArg{.openState = Stage::State::Briefing, .stageCode = first}));
}

Task TitleStateTutorialInGame2::CoroutineUpdate() { co_await NextFrame(); }

// Into the lobby.

void TitleStateGotoLobby::OnEnter() {
    progress = 0;
    if (const Handle<View::TitleView> view = Title::CurrentView()) {
        // Bound before the button is shown, so that the first tap already has a handler.
        view->BindEvent(View::TitleView::Event::onClick_Start, {this, &TitleStateGotoLobby::OnClickStart});
        view->SetStartButtonVisible(true);
        // Signed in, she wears the outfit that the player saved.
        using Model::Service::Content::ClothesSlot;
        // The slot is asked for only when ClothesSlot is open. With no slot, or no such view, the
        // look stays as it is.
        const Ref<ClothesSlot> slot = ClothesSlot::IsOpened() ? ClothesSlot::GetSelectedSlot(true) : nullptr;
        if (slot && view->NuvoView()) {
            view->NuvoView()->ChangeClothes(Model::Service::Content::CharacterNuvoHelper::CreateLookData(true, *slot));
        }
        // The moment that a signed-in start is timed to.
        Log::Info("TITLE:TAKES_INPUT:TOUCH_TO_START");
    }
    SimpleIndicatorView::Hide(false);
    progress = 1;
}

void TitleStateGotoLobby::LogDeviceInfo() {
    using Engine::Application;
    using Extension::Lumo3D::ScreenReducer;
    const int width = ScreenReducer::SystemWidth(), height = ScreenReducer::SystemHeight();
    const std::string screen = Format("ScreenSize({0}x{1}) ReducedScreenSize({2}x{3})", width, height,
                                      static_cast<int>(width * 0.75), static_cast<int>(height * 0.75));
    // The desktop cannot tell the graphics figures and the sensors of a phone: they read as none.
    const std::string device = Format(
        "DeviceModel({0})GraphicMemSize({1})GraphicMultiThread({2})GraphicShaderLevel({3})MaxTextureSize({4})"
        "NPOTSupport({5})OS({6})ProcessorCount({7})MRTCount({8})SystemMemSize({9})ETC2RGBA8({10})PVRTCRGBA4({11})"
        "Accelerometer({12})Gyroscope({13})LocationService({14})Vibration({15})",
        Application::DeviceModel(), 0, false, 0, 0, 0, Application::OperatingSystem(),
        static_cast<int>(std::thread::hardware_concurrency()), 0, Application::SystemMemoryMegabytes(), false, false,
        false, false, false, false);
    Model::Service::Implement::ClientErrorLogHandler::OnErrorLog(
        Model::Domain::Type::AnalystClientErrorCode::UnknownDeviceInfo, screen, device);
}

void TitleStateGotoLobby::OnClickStart() {
    if (const Handle<View::TitleView> view = Title::CurrentView()) {
        // Unbound first: the lobby opens only from the fade's callback, and a second tap in the
        // meantime would ask for it again.
        view->BindEvent(View::TitleView::Event::onClick_Start, nullptr);
    }
    Model::Service::Content::BuiltInAudio::Play(Model::Service::Content::BuiltInAudio::GameStart);
    OpenLobby({.openState = Lobby::State::Nuvo, .openPortalCommunity = true});
}

Task TitleStateGotoLobby::CoroutineUpdate() { co_await NextFrame(); }

}
