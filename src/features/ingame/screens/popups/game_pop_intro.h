#pragma once

#include "features/ingame/screens/popups/timed_panel.h"
#include "play/session/game_start_data.h"

namespace Engine {
class Template;
class Text;
}

namespace Program::View::InGameUI {

/// The intro of a story or season play: chapter, difficulty, song and artist.
class GamePopIntro_Stage : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(GamePopIntro_Stage, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    void Open(Program::InGame::InGameMode gameMode, const std::string& chapter, const std::string& difficult,
              const std::string& title, const std::string& musician);

private:
    Handle<Engine::Node> objStage;
    /// The ribbon that carries the chapter line; it goes with the line, or with its text when there is none.
    Handle<Engine::Node> chapterRibbon;
    Handle<Engine::Text> labelStageChapter;
    Handle<Engine::Text> labelStageDifficult;
    Handle<Engine::Text> labelStageTitle;
    Handle<Engine::Text> labelStageMusician;
};

/// The intro of a ranked match: the song, and the rules of the match with their symbol.
class GamePopIntro_Rank : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(GamePopIntro_Rank, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    void Open(Program::InGame::InGameMode gameMode, const std::string& difficult, const std::string& title,
              const std::string& musician, const std::string& rankMode, const std::string& rankDesc);

private:
    Handle<Engine::Node> objRank;
    Handle<Engine::Text> labelRankDifficult;
    Handle<Engine::Text> labelRankTitle;
    Handle<Engine::Text> labelRankMusician;
    Handle<Engine::Text> labelRankMode;
    Handle<Engine::Text> labelRankTip;
    Handle<Engine::Node> objHeart;
    Handle<Engine::Node> objNote;
    Handle<Engine::Node> objStar;
    Handle<Engine::Node> objClover;
};

/// What the player sees before the first note: the mode's layer, made anew for each play, for a moment.
class GamePopIntro : public TimedPanel {
    COMPONENT(GamePopIntro, TimedPanel);

public:
    void Open(Program::InGame::InGameMode gameMode, const std::string& chapter, const std::string& difficult,
              const std::string& title, const std::string& musician, const std::string& rankMode,
              const std::string& rankDesc, Action onComplete);
    /// Without a layer it never reports done.
    void PlayIntro();
    void Close();

protected:
    void OnDestroy() override;

private:
    Ref<Engine::Template> stageTemplate;
    Ref<Engine::Template> rankTemplate;
    Handle<Engine::Node> layers;
    Handle<GamePopIntro_Stage> stageLayer;
    Handle<GamePopIntro_Rank> rankLayer;
    Action onComplete;
};

}
