#pragma once

#include "core/pages/contents_present.h"
#include "features/ingame/screens/game_touches.h"
#include "features/ingame/screens/in_game_view.h"
#include "core/events/global_event_manager.h"
#include "platform/push/push_client.h"
#include "play/session/in_game_manager.h"
#include "play/sound/sound_manager.h"

namespace Program::InGame {
class ResolutionController;
}

namespace Program::Presents {

/// The play page: it plays the song of `InGame::InGame::StartData()`. The song and its chart load before the scene;
/// then the session starts after a lesson or the intro, is stepped each frame and shown each late frame, can be paused,
/// resumed, stopped, restarted and revived, and at its end the page leads on: after the first lesson to the second
/// opening story, otherwise to the page that the start data names.
class InGame : public Core::ContentsPresent<View::InGameView>, public Program::InGame::IInGameView {
public:
    using ResultType = Program::InGame::ResultType;

    /// The play page that is open, or none.
    static Handle<InGame> Current();
    /// The open play's sounds, or none while no play is open.
    static Ref<Program::InGame::SoundManager> Sound();
    /// The open play's session, for whoever must read its notes and clock.
    const Ref<Program::InGame::InGameManager>& GamePlayManager() const { return game; }
    /// From the end of the intro to the end of the song.
    bool IsPlaying() const { return isPlaying; }
    bool IsCoroutineOpenFinished() const { return !openProcess; }
    /// The track and the lanes' rectangle go to the session again, as after a change of the window's size.
    void OnResize();

    // What the session asks of the screen.
    void PlayTutorial(Program::InGame::TutorialCode code) override;
    void PlayIntro() override;
    void PlayHpToScore() override;
    void PlayOutro(Program::InGame::ResultType result) override;
    void ActivePopRevive() override;
    void OnReady() override;
    void ReturnToPrevScene(AnalystClientErrorCode errorCode, std::string value1, std::string value2,
                           std::string value3) override;

protected:
    bool DoOpen() const override { return preloaded; }
    bool HasGivenUp() const override { return startFailed; }
    /// Opened again, it would start the play once more.
    bool MayOpenAgain() const override { return false; }
    void OnPreloading() override;
    void OnLoadFailed(const std::string& reason) override;
    void OnOpen(const Any& openArg) override;
    void OnClose(const Core::PresentType& nextPresent) override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnBack() override;
    void OnAppSuspend() override;
    void OnAppResume() override;

private:
    Task Preload();
    Task OpenProcess();
    /// What a play changes around it while it runs, and gives back when it closes.
    void InitializeForInGame();
    void FinalizeForInGame();
    void BindViewEvents();
    void OnShopOpen(const Core::EventValues&);
    void OnShopClose(const Core::EventValues&);

    void OnIntroDone();
    void OnOutroDone();
    void OnHpToScoreDone();
    void OnPauseClick();
    void OnResumeClick();
    void OnStopClick();
    void OnRetryClick();
    void OnReviveSuccessClick();
    void OnReviveCancelClick();
    void PlaySound(Program::InGame::SoundManager::SoundType type);
    /// The result page of the mode; after the first lesson, marked done, the second opening story.
    void GoToGameResultScene();
    /// One change of page at most: fade to black, stop the song, wait for silence, open the page; `opened` runs
    /// once it has opened.
    void ChangeScene(const std::string& sceneType, const Any& openArg, Action opened = {});
    Task CoroutineNextPresent(std::string sceneType, Any openArg, Action opened);
    /// A start that failed at any step: the start is given up as its mode gives a play up, the player is back on the
    /// page the play was started from, and a dialog there says that the song could not start, with the step's code.
    void GiveUpStart(AnalystClientErrorCode errorCode);
    const Ref<Program::InGame::GameStartData>& PlayStartData() const;

    Ref<Program::InGame::GameStartData> startData;
    Ref<Program::InGame::SoundManager> sound;
    Ref<Program::InGame::ResolutionController> resolution;
    Ref<Program::InGame::InGameManager> game;
    Ref<View::GameTouches::Source> touches;
    Ref<Extension::CancellableSignal> signal;
    TaskHandle preloadTask;
    TaskHandle openProcess;
    Platform::PushClient::Display pushNotificationRecvModeBackup = Platform::PushClient::Display::Notification;
    /// Real seconds since the start at which a ranked match went to the background.
    float rankPauseStartTime = 0;
    bool preloaded = false;
    bool processChangeScene = false;
    bool gameStart = false;
    bool isPlaying = false;
    bool closed = false;
    bool startFailed = false;
};

}
