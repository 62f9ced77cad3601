#include "features/ingame/screens/in_game.h"

#include "core/analytics/client_error_log_handler.h"
#include "engine/scene/frame_time.h"
#include "features/player/model/tutorial_controller.h"
#include "features/stage/screens/result/result.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "play/session/data_manager.h"
#include "play/session/in_game.h"
#include "play/session/resolution_controller.h"
#include "play/session/time_controller.h"
#include "play/sound/sound_manager.h"
#include "runtime/enum_names.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "view/overlays/fade.h"

namespace Program::Presents {

using namespace Program::InGame;
using Records = Program::InGame::InGame;
using Model::Service::Content::TutorialController;
using Extension::Lumo3D::CoroutineTaskManager;

REGISTER_PRESENT(InGame);

namespace {

Handle<InGame>& Instance() {
    static Handle<InGame> page;
    return page;
}

constexpr float IntroSeconds = 1.2f;
constexpr float HpToScoreSeconds = 1.0f;
constexpr float OutroSeconds = 2.0f;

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
    processChangeScene = false;
    CoroutineTaskManager::RemoveTask(openProcess);
    openProcess = CoroutineTaskManager::AddTask(OpenProcess());
}

Task InGame::OpenProcess() {
    game = MakeRef<InGameManager>();
    touches = MakeRef<View::GameTouches::Source>(view ? view->Touches() : nullptr);
    // No rules of our own: the session judges the cells' skills with the standard ones.
    game->Open(startData, touches, nullptr, Ref<IInGameView>(Ref(this)));
    const Ref<DataManager>& data = game->Player1()->DataManager();
    sound->SetPlayer(data);
    data->Time()->SetSongPlayer(sound);
    if (view) {
        view->SetSoundManager(sound);
        view->Open(startData, data, {});
        view->Init();
    }
    // The reduced resolution that the settings may ask for, behind a black screen; the layout settles meanwhile.
    co_await resolution->CoroutineOpen(startData->myPlayer->screenReducePhase);
    OnResize();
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

void InGame::PlayTutorial(TutorialCode) {
    // TODO(play tutorials): the lesson's overlays; until then the lesson is played as the song it is
    PlayIntro();
}

void InGame::PlayIntro() {
    CoroutineTaskManager::RemoveTask(sequence);
    sequence = CoroutineTaskManager::AddTask(Intro());
}

Task InGame::Intro() {
    if (view) view->SetBanner("준비!");
    co_await Seconds(IntroSeconds);
    if (view) view->SetBanner("");
    OnIntroDone();
}

void InGame::OnIntroDone() {
    if (!game || processChangeScene) return;
    gameStart = true;
    if (view) view->SetGameStart(true);
    isPlaying = true;
    game->StartGame();
}

void InGame::PlayHpToScore() {
    isPlaying = false;
    CoroutineTaskManager::RemoveTask(sequence);
    sequence = CoroutineTaskManager::AddTask(HpToScore());
}

Task InGame::HpToScore() {
    co_await Seconds(HpToScoreSeconds);
    const Ref<DataManager>& data = game && game->Player1() ? game->Player1()->DataManager() : nullptr;
    PlayOutro(data ? data->Result()->ResultStatus() : ResultType::Stop);
}

void InGame::PlayOutro(ResultType result) {
    isPlaying = false;
    CoroutineTaskManager::RemoveTask(sequence);
    sequence = CoroutineTaskManager::AddTask(Outro(result));
}

Task InGame::Outro(ResultType result) {
    if (view) view->SetBanner(result == ResultType::Success ? "클리어!" : "아쉬워요…");
    co_await Seconds(OutroSeconds);
    OnOutroDone();
}

void InGame::OnOutroDone() { GoToGameResultScene(); }

void InGame::ActivePopRevive() {
    // TODO(revive): the revive panel; until then the offer is declined and the play ends
    if (game) game->OnRevive(false);
}

void InGame::OnReady() { View::Fade::In(View::Fade::DEFAULT_IN_TIME); }

// Leaving.

void InGame::GoToGameResultScene() {
    const Ref<GameStartData>& data = PlayStartData();
    if (data->myPlayer->tutorialCode == TutorialCode::IN_GAME_1) {
        TutorialController::SetCleared(TutorialCode::IN_GAME_1);
        // TODO(story): the second tutorial story; until then the title goes on from the lesson
        ChangeScene("Title", {});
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
    if (errorCode != AnalystClientErrorCode::Success && errorCode != AnalystClientErrorCode::None) {
        Log::Warning(Format("[InGame] error - {0}", EnumName(errorCode)));
        Model::Service::Implement::ClientErrorLogHandler::OnErrorLog(errorCode, value1, value2, value3);
    }
    const Ref<GameStartData>& data = PlayStartData();
    const Any* arg = std::any_cast<Any>(&data->returnOpenArg);
    ChangeScene(data->returnSceneType, arg ? *arg : Any());
}

void InGame::ChangeScene(const std::string& sceneType, const Any& openArg) {
    if (processChangeScene) return;
    processChangeScene = true;
    isPlaying = false;
    const Ref<InGame> self(this);
    View::Fade::Out(Engine::Color::Black(), 0, View::Fade::FadeType::Default, [self, sceneType, openArg] {
        CoroutineTaskManager::AddTask(self->CoroutineNextPresent(sceneType, openArg));
    });
}

Task InGame::CoroutineNextPresent(std::string sceneType, Any openArg) {
    if (sound) {
        sound->Stop(SoundManager::SoundType::Bgm);
        sound->Stop(SoundManager::SoundType::Key);
        // The clear or fail jingle plays out.
        for (int guard = 0; sound->IsPlaying() && guard < 600; ++guard) co_await NextFrame();
    }
    OpenNextPresent(Core::PresentType(sceneType), LoadRuleData::FlushGarbage, openArg);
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
    if (!gameStart || !game || processChangeScene) return;
    // TODO(pause): the pause panel; until then the back key pauses and resumes with the usual rewind
    game->OnBack();
    if (view) view->SetBanner(game->Player1()->IsPaused() ? "일시 정지" : "");
    ContentsPresent::OnBack();
}

void InGame::OnClose(const Core::PresentType& nextPresent) {
    if (!closed) {
        closed = true;
        isPlaying = false;
        CoroutineTaskManager::RemoveTask(preloadTask);
        CoroutineTaskManager::RemoveTask(openProcess);
        CoroutineTaskManager::RemoveTask(sequence);
        openProcess = nullptr;
        if (signal) Extension::CancellableSignal::Cancel(signal);
        // A play that never opened its session has no result, and hands back its start data unchanged.
        const Ref<DataManager> data = game && game->Player1() ? game->Player1()->DataManager() : nullptr;
        if (startData) Records::OnClosePlay(startData, data ? data->Result() : nullptr);
        if (game) game->Close();
        if (sound) sound->Close();
        if (resolution) resolution->Close();
        if (view) view->Close();
        game = nullptr;
        sound = nullptr;
        if (Instance().Get() == this) Instance() = nullptr;
    }
    ContentsPresent::OnClose(nextPresent);
}

}
