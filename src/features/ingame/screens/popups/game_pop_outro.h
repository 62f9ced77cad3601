#pragma once

#include "features/ingame/screens/popups/timed_panel.h"
#include "play/sound/sound_manager.h"

namespace Engine {
class Text;
}

namespace Program::View::InGameUI {

/// The words over the lanes when a song ends, with its jingle; its end leads on to the result.
class GamePopOutro : public TimedPanel {
    COMPONENT(GamePopOutro, TimedPanel);

public:
    void Open(Action onComplete);
    void PlayOutro();
    void Close();

protected:
    void OnDestroy() override;

    /// Set by the kind of panel.
    Model::Domain::TextId textId = 0;
    Program::InGame::SoundManager::SoundType soundType = Program::InGame::SoundManager::SoundType::PlaySuccessFin;

private:
    Handle<Engine::Text> label;
    Action onComplete;
};

/// A song that was cleared.
class GamePopClear : public GamePopOutro {
    COMPONENT(GamePopClear, GamePopOutro);

public:
    GamePopClear();
};

/// A song that was not: HP ran out, or the score fell short.
class GamePopFail : public GamePopOutro {
    COMPONENT(GamePopFail, GamePopOutro);

public:
    GamePopFail();
};

/// Over the lanes while a ranked match turns the heart that is left into score.
class GamePopRankHp : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(GamePopRankHp, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    /// Empty texts tell of the heart bonus.
    void Open(const std::string& subject, const std::string& desc);
    void SetShown(bool shown);
    bool IsShown() const { return target && target->IsActiveSelf(); }

private:
    Handle<Engine::Node> target;
    Handle<Engine::Text> labelSubject;
    Handle<Engine::Text> labelDesc;
};

}
