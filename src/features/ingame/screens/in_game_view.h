#pragma once

#include <array>

#include "features/ingame/screens/combo/game_combo_box.h"
#include "features/ingame/screens/combo/game_combo_gauge.h"
#include "features/ingame/screens/effects/game_bg.h"
#include "features/ingame/screens/effects/game_front.h"
#include "features/ingame/screens/effects/game_judge_line.h"
#include "features/ingame/screens/effects/hp_type.h"
#include "features/ingame/screens/game_touches.h"
#include "features/ingame/screens/lanes/game_button.h"
#include "features/ingame/screens/track/game_track.h"
#include "features/ingame/screens/tutorial/in_game_tutorial.h"
#include "play/session/data_manager.h"
#include "view/base/present_view.h"

namespace Program::InGame {
class SoundManager;
}

namespace Program::View::InGameUI {
class GameTopInfo;
class GamePopIntro;
class GamePopPause;
class GamePopClear;
class GamePopFail;
class GamePopContinue;
class GamePopRankHp;
}

namespace Program::View {

/// The play screen. It opens its widgets for a play with the start data's cells and texts, and once a late frame turns
/// what the play recorded for that frame into presses, effects, numbers, messages and sounds: it shows the play and
/// owns nothing of it. Its top bar, panels and lessons tell the page what the player chose through its events.
class InGameView : public PresentView {
    COMPONENT(InGameView, PresentView);

public:
    using FeverStatus = ::Program::InGame::FeverStatus;
    using HpType = Content::InGame::HpType;
    static constexpr float RES_RATIO_09_16 = 1.7777778f;
    static constexpr float RES_RATIO_09_195 = 2.1666667f;
    static constexpr Vector2 RES_FULLHD{1080, 1920};
    /// The track's height in design pixels: the judgement windows are set for it.
    static constexpr float TrackHeight = 1700;

    /// What the panels and the top bar tell the page.
    enum class Event {
        OnIntroDone, OnOutroDone, OnHpToScoreDone, OnPauseClick, OnResumeClick, OnStopClick, OnRetryClick,
        OnReviveClick, OnReviveCancelClick
    };

    /// Opens every widget for the play, the top bar and the panels with the play's texts; `onOpenComplete` comes once
    /// the lanes' cards have loaded. Nothing opens without its widgets; a song without a record opens with empty
    /// titles.
    void Open(const Ref<::Program::InGame::GameStartData>& startData, Ref<::Program::InGame::DataManager> dataManager,
              Delegate<void()> onOpenComplete);
    void Close();
    /// The effect sounds of the play that is open.
    void SetSoundManager(Ref<::Program::InGame::SoundManager> sounds) { sound = std::move(sounds); }
    void Init();
    /// The play area's height for the screen's shape.
    void OnResolutionUpdate();
    static int PlayAreaHeight(Vector2 canvas, float screenRatio);
    /// The late frame, before the notes: presses, HP, judgements and combo, skills, fever, the ground.
    void OnUpdate();
    /// The notes, the judge line and the fever gauge at the song clock.
    void OnUpdatePlayer01(float elapsedTime);
    void SetHpRatio(HpType hpType, float ratio);
    void SetScoringPlayer01(int64_t totalScore, bool isCritical, int64_t noteScore);
    void SetScoringPlayer02(int64_t score);
    void SetFeverGaugeUpdate();
    bool GameStart() const { return gameStart; }
    void SetGameStart(bool started) { gameStart = started; }

    /// Has GL hold now every picture that the screen draws, the pooled notes and effects as well as what shows:
    /// false when one cannot be held, as when memory runs out, and the screen would be drawn with holes in it.
    bool HoldPictures();

    /// The lanes' rectangle on the screen, lower-left and upper-right, in pixels.
    std::pair<Engine::Vector2, Engine::Vector2> LaneScreenArea() const;
    const Handle<GameTouches>& Touches() const { return gameTouches; }
    const Handle<Content::InGame::GameBg>& Background() const { return background; }
    const Handle<Content::InGame::GameJudgeLine>& JudgeLine() const { return judgeLine; }
    const Handle<Content::InGame::GameTrack>& Track() const { return track; }
    const Handle<Content::InGame::GameComboBox>& ComboBox() const { return comboBox; }
    const Handle<Content::InGame::GameComboGauge>& ComboAndGauge() const { return comboGauge; }
    const Handle<Content::InGame::GameButton>& Button() const { return button; }
    const Handle<Content::InGame::GameFront>& Front() const { return front; }
    Vector2 ScreenResolution() const { return screenResolution; }
    float ScreenAspectRatio() const { return screenAspectRatio; }
    float PlayAspectRatio() const { return playAspectRatio; }
    void SetPlayAspectRatio(float ratio) { playAspectRatio = ratio; }

    // The top bar, the panels and the lessons.
    const Handle<InGameUI::GameTopInfo>& TopInfo() const { return topInfo; }
    const Handle<InGameUI::GamePopIntro>& PopIntro() const { return popIntro; }
    const Handle<InGameUI::GamePopPause>& PopPause() const { return popPause; }
    const Handle<InGameUI::GamePopClear>& PopClear() const { return popClear; }
    const Handle<InGameUI::GamePopFail>& PopFail() const { return popFail; }
    const Handle<InGameUI::GamePopContinue>& PopContinue() const { return popContinue; }
    const Handle<InGameUI::GamePopRankHp>& PopRankHp() const { return popRankHp; }
    /// Where the lessons lie, over everything else of the play.
    const Handle<Engine::Node>& FrontPop() const { return canvas_frontPop; }
    /// The testers' value panel, for a QA driver that places it from its template; the play itself leaves both empty.
    const Ref<Engine::Template>& ViewQATemplate() const { return viewQA_Template; }
    const Handle<Extension::Lumo3D::UI::ManagedUIComponent>& ViewQA() const { return viewQA; }
    /// A code without a lesson, or one that cannot be shown, plays the intro.
    void PlayTutorial(::Program::InGame::TutorialCode code);
    void PlayIntro();
    void ActivePopPause();
    void ActivePopRevive();
    void PlayHpToScore();
    void PlayOutro(::Program::InGame::ResultType resultStatus);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetChangeHpAndMode();
    void ShowJudgedAndCombo();
    void ShowSkillActivate();
    /// A story stage's missions whose clear state changed in this frame.
    void CheckBonusMission();
    void PlaySound(int type);
    /// The top bar and the panels, with the play's texts; their buttons become this view's events.
    void OpenPanels(const ::Program::InGame::GameStartData& startData);
    /// Every message the play can show is made now, glyphs and all, so that no frame of the play makes one.
    void PrepareMessages(const ::Program::InGame::GameStartData& startData);

    Handle<RectTransform> canvasTransform;
    Handle<GameTouches> gameTouches;
    Handle<Content::InGame::GameBg> background;
    Handle<RectTransform> contents;
    Handle<Content::InGame::GameJudgeLine> judgeLine;
    Handle<Content::InGame::GameTrack> track;
    Handle<Content::InGame::GameComboBox> comboBox;
    Handle<Content::InGame::GameComboGauge> comboGauge;
    Handle<RectTransform> interactable;
    Handle<Content::InGame::GameButton> button;
    Handle<Content::InGame::GameFront> front;
    Handle<InGameUI::GameTopInfo> topInfo;
    Handle<InGameUI::GamePopIntro> popIntro;
    Handle<InGameUI::GamePopPause> popPause;
    Handle<InGameUI::GamePopClear> popClear;
    Handle<InGameUI::GamePopFail> popFail;
    Handle<InGameUI::GamePopContinue> popContinue;
    Handle<InGameUI::GamePopRankHp> popRankHp;
    Handle<Engine::Node> canvas_frontPop;
    Ref<Engine::Template> viewQA_Template;
    Handle<Extension::Lumo3D::UI::ManagedUIComponent> viewQA;
    Ref<InGameTutorial> tutorial;

    Vector2 screenResolution{};
    float screenAspectRatio = 0;
    float playAspectRatio = 0;
    Ref<::Program::InGame::DataManager> dataManager;
    Ref<::Program::InGame::GameStartData> start;
    Ref<::Program::InGame::SoundManager> sound;
    bool gameStart = false;
    std::array<bool, 3> bonusMissionClear{};
    FeverStatus currentFever = FeverStatus::Normal;
    int32_t lastComboCount = 0;
    HpType prevHpType = HpType::Zero;
    float prevHpRatio = 1;
    bool opened = false;
    /// The prepared messages: fever, super fever, each lane's skill (its cell's name and the skill's), each mission,
    /// all missions; -1 where there is none.
    int feverMessage = -1, superFeverMessage = -1, allMissionsMessage = -1;
    std::array<std::array<int, 2>, 4> skillMessages{};
    std::array<int, 3> missionMessages{};
};

}
