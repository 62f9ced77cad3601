#pragma once

#include "content/domain/type/analyst_client_error_code.h"
#include "play/session/ai_player_manager.h"
#include "play/session/player_manager.h"
#include "runtime/task.h"

namespace Program::InGame {

/// What the play screen does for the session: its sequences, its popups and leaving the page. The screen
/// implements it; the rules only say when.
class IInGameView {
public:
    using AnalystClientErrorCode = Model::Domain::Type::AnalystClientErrorCode;
    virtual ~IInGameView() = default;

    virtual void PlayTutorial(TutorialCode code) = 0;
    /// Its end starts the game.
    virtual void PlayIntro() = 0;
    /// Its end plays the outro.
    virtual void PlayHpToScore() = 0;
    virtual void PlayOutro(ResultType result) = 0;
    virtual void ActivePopRevive() = 0;
    /// The start call went through: the top bar's counters are brought up to date and the screen fades in.
    virtual void OnReady() = 0;
    /// Logs the error, when there is one, and goes back to the page the play came from.
    virtual void ReturnToPrevScene(AnalystClientErrorCode errorCode, std::string value1, std::string value2,
                                   std::string value3) = 0;
};

/// One play of one song: the local player and, in a ranked match, the recorded opponent, from the server's start call
/// to the end of the play.
class InGameManager : public Object {
public:
    enum class ReadyState { NotReady, Ready, Failed };

    /// Without `rules`, the cells' own (`CellSkillRules`).
    void Open(Ref<GameStartData> startData, Ref<ITouchSource> touches, Ref<ISkillRules> rules, Ref<IInGameView> view);
    void Close();
    /// The server's start call of the mode, and what follows from its answer.
    Task CoroutineReadyGame(Ref<GameStartData> startData);
    ReadyState Ready() const { return readyState; }

    /// After the intro.
    void StartGame();
    void OnBack();
    void OnPause();
    void OnResume();
    void OnRevive(bool isRevive);
    void OnUpdate();
    void OnFinishGame();
    /// The player gives the play up from the pause: it ends as it stands, with no verdict of its own, so the result
    /// shows the heart that was left rather than the mark of a play that never finished.
    void OnStop();
    void SetGameResultStatus();
    void OnResize(double trackHeight, glm::vec2 laneLowerLeft, glm::vec2 laneUpperRight);

    const Ref<PlayerManager>& Player1() const { return player1; }
    const Ref<AIPlayerManager>& AIPlayer() const { return aiPlayer; }
    bool InProcessRevive() const { return inProcessRevive; }
    bool IsDoneProcessedOff() const { return isDoneProcessedOff; }

private:
    /// When the play ended and the share of the heart left.
    void RecordEnd();
    Ref<PlayerManager> player1;
    Ref<AIPlayerManager> aiPlayer;
    Ref<IInGameView> view;
    bool inProcessRevive = false;
    bool isDoneProcessedOff = false;
    ReadyState readyState = ReadyState::NotReady;
};

}
