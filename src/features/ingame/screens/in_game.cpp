#include "features/ingame/screens/in_game.h"

#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/events/global_events.h"
#include "core/app/alarm.h"
#include "core/app/versions.h"
#include "engine/input/input.h"
#include "engine/scene/frame_time.h"
#include "features/ingame/screens/popups/game_pop_pause.h"
#include "features/player/model/ticket_charger.h"
#include "features/player/model/tutorial_controller.h"
#include "features/stage/screens/result/result.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/push/push_notification.h"
#include "play/session/data_manager.h"
#include "play/session/in_game.h"
#include "play/session/play_services.h"
#include "play/session/resolution_controller.h"
#include "play/session/time_controller.h"
#include "popup/system/system_pop.h"
#include "runtime/enum_names.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/fault_point.h"
#include "view/overlays/fade.h"
#include "view/screen/touch_fx_view.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents {

using namespace Program::InGame;
using Records = Program::InGame::InGame;
using Model::Service::Content::TicketCharger;
using Model::Service::Content::TutorialController;
using Extension::Lumo3D::CoroutineTaskManager;
using Core::GlobalEventManager;
namespace Events = Core::GlobalEvents;
using View::Common::TopView;
using ViewEvent = View::InGameView::Event;
using SoundType = SoundManager::SoundType;
using Codes = Model::Domain::Code::LocaleCode::Codes;

REGISTER_PRESENT(InGame);

namespace {

Handle<InGame>& Instance() {
    static Handle<InGame> page;
    return page;
}

std::string Text(Codes code, std::string_view fallback) {
    using Model::Service::Content::Locale;
    return Locale::IsOpened() ? Locale::Get(static_cast<Model::Domain::TextId>(code), fallback) : std::string(fallback);
}

/// The page that follows the first lesson.
constexpr const char* SecondStoryPage = "TutorialStory2";

void SetTicketCharging(bool enabled) {
    if (TicketCharger::IsOpened()) TicketCharger::SetEnabled(enabled);
}

Result::ContentsType ResultContentsOf(GameModeType mode) {
    switch (mode) {
        case GameModeType::Rank: return Result::ContentsType::Ranking;
        case GameModeType::Streaming: return Result::ContentsType::Streaming;
        case GameModeType::Radadudir: return Result::ContentsType::Radadudir;
        default: return Result::ContentsType::Story;
    }
}

}

Handle<InGame> InGame::Current() { return Instance(); }

Ref<SoundManager> InGame::Sound() { return Instance() ? Instance()->sound : nullptr; }

const Ref<GameStartData>& InGame::PlayStartData() const { return startData ? startData : Records::StartData(); }

// Preloading: the chart and every sound are in memory before the play screen exists.

void InGame::OnPreloading() {
    ContentsPresent::OnPreloading();
    Instance() = Handle<InGame>(this);
    preloaded = false;
    // The whole play works on a copy; it goes back to the records when the page closes.
    startData = Records::CopyStartData();
    sound = MakeRef<SoundManager>();
    resolution = MakeRef<ResolutionController>();
    signal = CreateGenericSignal();
    preloadTask = CoroutineTaskManager::AddTask(Preload());
}

void InGame::OnLoadFailed(const std::string& reason) {
    // The play screen's pictures could not be drawn, as on a phone short of memory: the start fails as at any step.
    Log::Warning(Format("[InGame] load - {0}", reason));
    ReturnToPrevScene(AnalystClientErrorCode::Ingame_Start_Exception, reason, "", "");
}

Task InGame::Preload() {
    // A failed preload asks for the way back from inside, and the page may close before the routine returns.
    const Ref<SoundManager> loading = sound;
    co_await loading->CoroutineOpen(signal, startData, Ref<IInGameView>(Ref(this)));
    if (loading->PreloadFailed() || processChangeScene || closed) co_return;
    preloaded = true;
}

// Opening.

void InGame::OnOpen(const Any& openArg) {
    ContentsPresent::OnOpen(openArg);
    View::TouchFxView::SetEnable(false);
    InitializeForInGame();
    CoroutineTaskManager::RemoveTask(openProcess);
    BindViewEvents();
    openProcess = CoroutineTaskManager::AddTask(OpenProcess());
}

void InGame::InitializeForInGame() {
    processChangeScene = false;
    GlobalEventManager::Regist(Events::Category::Shop, Events::ShopType::Open, {this, &InGame::OnShopOpen});
    GlobalEventManager::Regist(Events::Category::Shop, Events::ShopType::Close, {this, &InGame::OnShopClose});
    TopView::Show(false, false);
    TopView::SetLockLabel(true);
    Model::Service::Alarm::SetLock(true);
    SetTicketCharging(false);
    // Several fingers play at once. The desktop has no screen sleep to hold off.
    Engine::Input::SetMultiTouchEnabled(true);
    pushNotificationRecvModeBackup = Core::PushNotification::GetRecvMode();
    Core::PushNotification::SetRecvMode(Core::PushNotification::RecvMode::None);
}

void InGame::FinalizeForInGame() {
    Core::PushNotification::SetRecvMode(pushNotificationRecvModeBackup);
    Engine::Input::SetMultiTouchEnabled(true);
    SetTicketCharging(true);
    Model::Service::Alarm::SetLock(false);
    GlobalEventManager::Unregist(Events::Category::Shop, Events::ShopType::Open, {this, &InGame::OnShopOpen});
    GlobalEventManager::Unregist(Events::Category::Shop, Events::ShopType::Close, {this, &InGame::OnShopClose});
    TopView::Show(true, false);
    TopView::SetLockLabel(false);
}

void InGame::BindViewEvents() {
    if (!view) return;
    const auto bind = [this](ViewEvent event, void (InGame::*handler)()) {
        view->BindEvent(event, {this, [this, handler](const Any&) { (this->*handler)(); }});
    };
    bind(ViewEvent::OnIntroDone, &InGame::OnIntroDone);
    bind(ViewEvent::OnOutroDone, &InGame::OnOutroDone);
    bind(ViewEvent::OnHpToScoreDone, &InGame::OnHpToScoreDone);
    bind(ViewEvent::OnPauseClick, &InGame::OnPauseClick);
    bind(ViewEvent::OnResumeClick, &InGame::OnResumeClick);
    bind(ViewEvent::OnStopClick, &InGame::OnStopClick);
    bind(ViewEvent::OnRetryClick, &InGame::OnRetryClick);
    bind(ViewEvent::OnReviveClick, &InGame::OnReviveSuccessClick);
    bind(ViewEvent::OnReviveCancelClick, &InGame::OnReviveCancelClick);
}

Task InGame::OpenProcess() {
    game = MakeRef<InGameManager>();
    touches = MakeRef<View::GameTouches::Source>(view ? view->Touches() : nullptr);
    try {
        // No rules of our own: the session judges the cells' skills with the standard ones.
        game->Open(startData, touches, nullptr, Ref<IInGameView>(Ref(this)));
        const Ref<DataManager>& data = game->Player1()->DataManager();
        sound->SetPlayer(data);
        data->Time()->SetSongPlayer(sound);
        if (startData->myPlayer->context && !data->Time()->IsOpened()) {
            ReturnToPrevScene(AnalystClientErrorCode::TimeController_SequencerOpen, "", "", "");
            openProcess = nullptr;
            co_return;
        }
        if (view) {
            if (FaultPoint::Strikes("play screen")) throw std::bad_alloc();
            view->SetSoundManager(sound);
            view->Open(startData, data, {});
            view->Init();
        }
    } catch (const std::exception& failure) {
        // A picture or template of the screen that could not be made, or memory that ran out while the session was
        // built: the play cannot go on half made.
        Log::Warning(Format("[InGame] open - {0}", failure));
        ReturnToPrevScene(AnalystClientErrorCode::Ingame_Start_Exception, failure.what(), "", "");
        openProcess = nullptr;
        co_return;
    }
    // The reduced resolution that the settings may ask for, behind a black screen; the layout settles meanwhile.
    co_await resolution->CoroutineOpen(startData->myPlayer->screenReducePhase);
    OnResize();
    // Pictures that GL cannot hold draw as nothing: such a play would run without its notes, lanes and frames. It
    // fails as any other step of the start, before the start is sent and anything spent.
    if (view && !view->HoldPictures()) {
        Log::Warning("[InGame] open - the play screen's pictures cannot be held");
        ReturnToPrevScene(AnalystClientErrorCode::Ingame_Start_Exception, "pictures", "", "");
        openProcess = nullptr;
        co_return;
    }
    co_await game->CoroutineReadyGame(startData);
    // A refused start call has already asked for the way back.
    if (game->Ready() == InGameManager::ReadyState::Failed || processChangeScene) {
        openProcess = nullptr;
        co_return;
    }
    const TutorialCode tutorial = startData->myPlayer->tutorialCode;
    const bool lesson = tutorial == TutorialCode::IN_GAME_1 || tutorial == TutorialCode::IN_GAME_2 ||
                        tutorial == TutorialCode::IN_GAME_3 || tutorial == TutorialCode::IN_GAME_4;
    if (lesson && !TutorialController::IsCleared(tutorial)) PlayTutorial(tutorial);
    else PlayIntro();
    openProcess = nullptr;
}

void InGame::OnResize() {
    if (!game || !view || !view->Touches()) return;
    const auto [lowerLeft, upperRight] = view->LaneScreenArea();
    const Handle<View::GameTouches>& fingers = view->Touches();
    fingers->SetLaneArea(lowerLeft, upperRight);
    const Engine::Vector2 min = fingers->LaneAreaMin(), max = fingers->LaneAreaMax();
    game->OnResize(View::InGameView::TrackHeight, {min.x, min.y}, {max.x, max.y});
    view->OnResolutionUpdate();
}

// What the session asks of the screen.

void InGame::PlayTutorial(TutorialCode code) {
    if (view) view->PlayTutorial(code);
    else OnIntroDone();
}

void InGame::PlayIntro() {
    if (view) view->PlayIntro();
    else OnIntroDone();
}

void InGame::PlayHpToScore() {
    isPlaying = false;
    if (view) view->PlayHpToScore();
    else OnHpToScoreDone();
}

void InGame::PlayOutro(ResultType result) {
    isPlaying = false;
    if (view) view->PlayOutro(result);
    else OnOutroDone();
}

void InGame::ActivePopRevive() {
    if (view && view->PopContinue()) view->ActivePopRevive();
    else if (game) game->OnRevive(false); // a screen without the panel cannot offer it
}

void InGame::OnReady() { View::Fade::In(View::Fade::DEFAULT_IN_TIME); }

// The screen's events.

void InGame::OnIntroDone() {
    if (!game || processChangeScene) return;
    gameStart = true;
    if (view) view->SetGameStart(true);
    isPlaying = true;
    game->StartGame();
}

void InGame::OnOutroDone() { GoToGameResultScene(); }

void InGame::OnHpToScoreDone() {
    const Ref<DataManager> data = game && game->Player1() ? game->Player1()->DataManager() : nullptr;
    PlayOutro(data ? data->Result()->ResultStatus() : ResultType::Stop);
}

void InGame::OnPauseClick() {
    // Before the intro has ended the session is not yet playing, and its start plays it all the same.
    if (game) game->OnPause();
}

void InGame::OnResumeClick() {
    PlaySound(SoundType::NormalButton);
    if (game) game->OnResume();
}

void InGame::OnStopClick() {
    if (game) game->OnStop();
    PlaySound(SoundType::ReturnButton);
    GoToGameResultScene();
}

void InGame::OnRetryClick() {
    PlaySound(SoundType::ReturnButton);
    ReturnToPrevScene(AnalystClientErrorCode::Success, "", "", "");
}

void InGame::OnReviveSuccessClick() {
    if (game) game->OnRevive(true);
}

void InGame::OnReviveCancelClick() {
    if (game) game->OnRevive(false);
}

void InGame::PlaySound(SoundType type) {
    if (sound) sound->Play(type, false);
}

void InGame::OnShopOpen(const Core::EventValues&) {
    View::TouchFxView::SetEnable(true);
    TopView::Show(true, false);
    SetTicketCharging(true);
}

void InGame::OnShopClose(const Core::EventValues&) {
    View::TouchFxView::SetEnable(false);
    TopView::Show(false, false);
    SetTicketCharging(false);
}

// Leaving.

void InGame::GoToGameResultScene() {
    const Ref<GameStartData>& data = PlayStartData();
    if (data->myPlayer->tutorialCode == TutorialCode::IN_GAME_1) {
        TutorialController::SetCleared(TutorialCode::IN_GAME_1);
        ChangeScene(SecondStoryPage, {});
        return;
    }
    const Result::ContentsType contents = ResultContentsOf(data->gameMode);
    if (Result::HasContentsResult(contents)) {
        ChangeScene("Result", Result::OpenArg{.contentsType = contents});
        return;
    }
    // A mode whose result screen is still to come goes back where it came from.
    const Any* arg = std::any_cast<Any>(&data->returnOpenArg);
    ChangeScene(data->returnSceneType, arg ? *arg : Any());
}

void InGame::ReturnToPrevScene(AnalystClientErrorCode errorCode, std::string value1, std::string value2,
                               std::string value3) {
    const bool failed = errorCode != AnalystClientErrorCode::Success && errorCode != AnalystClientErrorCode::None;
    if (failed) {
        if (Model::Service::Versions::ReleaseTarget() != Model::Service::ReleaseTargetType::Production) {
            Log::Warning(Format("[InGame] error - {0}", EnumName(errorCode)));
        }
        Model::Service::Implement::ClientErrorLogHandler::OnErrorLog(errorCode, value1, value2, value3);
        return GiveUpStart(errorCode);
    }
    const Ref<GameStartData>& data = PlayStartData();
    const Any* arg = std::any_cast<Any>(&data->returnOpenArg);
    ChangeScene(data->returnSceneType, arg ? *arg : Any());
    if (!data->returnSceneType.empty()) {
        TopView::Show(true, false);
        TopView::SetLockLabel(false);
    }
}

void InGame::GiveUpStart(AnalystClientErrorCode errorCode) {
    if (startFailed || processChangeScene) return;
    startFailed = true;
    isPlaying = false;
    const Ref<InGame> self(this);
    const bool told = sound && sound->DamageReported();
    const auto leave = [self, errorCode, told](bool lost) {
        if (self->processChangeScene || self->closed) return;
        const Ref<GameStartData>& data = self->PlayStartData();
        const Any* arg = std::any_cast<Any>(&data->returnOpenArg);
        // Shown by the page that the player is back on, so that it stays while that page fades in and answers to it.
        self->ChangeScene(data->returnSceneType, arg ? *arg : Any(), [errorCode, lost, told] {
            if (told) return;
            PopupController::SystemPop::Show(
                Format("{0} ({1})", Text(Codes::INGAME_POP_START_FAIL_TITLE, "노래를 시작하지 못했어요"),
                       static_cast<int32_t>(errorCode)),
                lost ? Text(Codes::INGAME_POP_START_FAIL_RANK_MSG, "시작한 대전은 포기한 것으로 패배 처리됐어요.")
                     : Text(Codes::INGAME_POP_START_FAIL_MSG, "쓴 것은 없어요. 다시 시작해 보세요."),
                PopupController::SystemPopBtnStyle::Ok, true, nullptr);
        });
        if (!data->returnSceneType.empty()) {
            TopView::Show(true, false);
            TopView::SetLockLabel(false);
        }
    };
    if (const Ref<IPlayServices>& services = PlayServices::Get()) services->GiveUpStart(PlayStartData()->gameMode, leave);
    else leave(false);
}

void InGame::ChangeScene(const std::string& sceneType, const Any& openArg, Action opened) {
    if (processChangeScene) return;
    processChangeScene = true;
    isPlaying = false;
    const Ref<InGame> self(this);
    View::Fade::Out(Engine::Color::Black(), 0, View::Fade::FadeType::Default, [self, sceneType, openArg, opened] {
        CoroutineTaskManager::AddTask(self->CoroutineNextPresent(sceneType, openArg, opened));
    });
}

Task InGame::CoroutineNextPresent(std::string sceneType, Any openArg, Action opened) {
    if (sound) {
        sound->Stop(SoundType::Bgm);
        sound->Stop(SoundType::Key);
        // The clear or fail jingle plays out.
        for (int guard = 0; sound->IsPlaying() && guard < 600; ++guard) co_await NextFrame();
    }
    OpenNextPresent(Core::PresentType(sceneType), LoadRuleData::FlushGarbage, openArg, opened);
}

// Frames.

void InGame::OnUpdate() {
    ContentsPresent::OnUpdate();
    if (game && !openProcess && gameStart && !closed) game->OnUpdate();
}

void InGame::OnLateUpdate() {
    ContentsPresent::OnLateUpdate();
    if (!game || openProcess || closed || !game->Player1()) return;
    const Ref<DataManager>& data = game->Player1()->DataManager();
    if (!data) return;
    if (view) {
        view->OnUpdate();
        view->OnUpdatePlayer01(static_cast<float>(data->Time()->Elapsed()));
    }
    if (sound) sound->OnUpdate(Engine::FrameTime::Delta());
    data->InitFrame();
}

void InGame::OnBack() {
    if (!view || !view->GameStart() || !game || processChangeScene) return;
    // While the second chance is offered the play stays where the heart ran out: a resume would play on without HP.
    if (game->InProcessRevive()) return;
    game->OnBack();
    if (game->Player1()->IsPaused()) view->ActivePopPause();
    else if (view->PopPause()) view->PopPause()->ViewPopup(false);
    ContentsPresent::OnBack();
}

void InGame::OnAppSuspend() {
    ContentsPresent::OnAppSuspend();
    if (!view || !view->GameStart() || !game || !game->Player1()) return;
    if (PlayStartData()->gameMode == GameModeType::Rank) {
        // A ranked match goes on while the player is away.
        rankPauseStartTime = Engine::FrameTime::RealNow();
        return;
    }
    game->OnPause();
    const bool panelShown = view->PopPause() && view->PopPause()->IsShown();
    if (!panelShown && !game->Player1()->DataManager()->NoHp()) view->ActivePopPause();
}

void InGame::OnAppResume() {
    ContentsPresent::OnAppResume();
    if (!view || !view->GameStart() || !game || !game->Player1()) return;
    if (PlayStartData()->gameMode == GameModeType::Rank) {
        game->Player1()->OnProcessResumeRank(Engine::FrameTime::RealNow() - rankPauseStartTime);
        return;
    }
    // While the pause panel or the second chance is up the play waits for the player's choice.
    if (!(view->PopPause() && view->PopPause()->IsShown()) && !game->InProcessRevive()) game->OnResume();
}

void InGame::OnClose(const Core::PresentType& nextPresent) {
    if (!closed) {
        closed = true;
        isPlaying = false;
        CoroutineTaskManager::RemoveTask(preloadTask);
        CoroutineTaskManager::RemoveTask(openProcess);
        openProcess = nullptr;
        if (signal) Extension::CancellableSignal::Cancel(signal);
        FinalizeForInGame();
        View::TouchFxView::SetEnable(true);
        // A play that never opened its session has no result, and hands back its start data unchanged.
        const Ref<DataManager> data = game && game->Player1() ? game->Player1()->DataManager() : nullptr;
        if (startData) Records::OnClosePlay(startData, data ? data->Result() : nullptr);
        if (game) game->Close();
        if (sound) sound->Close();
        if (resolution) resolution->Close();
        if (view) {
            view->Close();
            view->RemoveEventAll();
        }
        game = nullptr;
        sound = nullptr;
        if (Instance().Get() == this) Instance() = nullptr;
    }
    ContentsPresent::OnClose(nextPresent);
}

}
