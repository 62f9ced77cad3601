#pragma once

#include "features/ingame/screens/popups/timed_panel.h"

namespace Engine {
class Button;
class ClipPlayer;
class Text;
}

namespace Program::View::InGameUI {

/// The pause panel: what is playing, and the ways on: resume, stop (to the result) and restart.
class GamePopPause : public TimedPanel {
    COMPONENT(GamePopPause, TimedPanel);

public:
    void Open(const std::string& chapter, const std::string& difficult, const std::string& title,
              const std::string& musician, Action onResume, Action onStop, Action onRetry);
    /// Shown at once; hidden by fading out while the timer runs.
    void ViewPopup(bool show);
    /// Off in the first lesson, where the play must be played to its end.
    void SetActiveExitButtons(bool visible);
    void Close();

protected:
    void OnDestroy() override;

private:
    Handle<Engine::ClipPlayer> anim;
    Handle<Engine::Text> labelChapter;
    Handle<Engine::Text> labelDifficult;
    Handle<Engine::Text> labelTitle;
    Handle<Engine::Text> labelMusician;
    Handle<Engine::Button> btnStop;
    Handle<Engine::Button> btnResume;
    Handle<Engine::Button> btnRestart;
    Handle<Engine::Node> objStopDisable;
    Handle<Engine::Node> objRestartDisable;
    Handle<Engine::Text> labelPauseTitle;
    Handle<Engine::Text> labelResume;
    Handle<Engine::Text> labelRestart;
    Handle<Engine::Text> labelStop;
    Action onResume;
    Action onStop;
    Action onRetry;
};

}
