#pragma once

#include "core/pages/contents_present.h"
#include "features/ingame/screens/game_touches.h"
#include "features/ingame/screens/in_game_view.h"
#include "play/session/in_game_manager.h"

namespace Program::InGame {
class ResolutionController;
class SoundManager;
}

namespace Program::Presents {

/// The play page: it plays the song of `InGame::InGame::StartData()`. The song and its chart load before the scene;
/// then the session starts, is stepped each frame and shown each late frame, and at its end the page goes back to the
/// page that the start data names.
class InGame : public Core::ContentsPresent<View::InGameView>, public Program::InGame::IInGameView {
public:
    using ResultType = Program::InGame::ResultType;

    /// The play page that is open, or none.
    static Handle<InGame> Current();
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
    void OnPreloading() override;
    void OnOpen(const Any& openArg) override;
    void OnClose(const Core::PresentType& nextPresent) override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnBack() override;

private:
    Task Preload();
    Task OpenProcess();
    Task Intro();
    Task HpToScore();
    Task Outro(ResultType result);
    void OnIntroDone();
    void OnOutroDone();
    /// The result pages; the first lesson is marked done and the title takes over.
    void GoToGameResultScene();
    /// One change of page at most: fade to black, stop the song, wait for silence, open the page.
    void ChangeScene(const std::string& sceneType, const Any& openArg);
    Task CoroutineNextPresent(std::string sceneType, Any openArg);
    const Ref<Program::InGame::GameStartData>& PlayStartData() const;

    Ref<Program::InGame::GameStartData> startData;
    Ref<Program::InGame::SoundManager> sound;
    Ref<Program::InGame::ResolutionController> resolution;
    Ref<Program::InGame::InGameManager> game;
    Ref<View::GameTouches::Source> touches;
    Ref<Extension::CancellableSignal> signal;
    TaskHandle preloadTask;
    TaskHandle openProcess;
    TaskHandle sequence;
    bool preloaded = false;
    bool processChangeScene = false;
    bool gameStart = false;
    bool isPlaying = false;
    bool closed = false;
};

}
