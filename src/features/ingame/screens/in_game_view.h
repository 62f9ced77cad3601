#pragma once

#include <array>

#include "features/ingame/screens/game_object_pool.h"
#include "features/ingame/screens/game_touches.h"
#include "features/ingame/screens/tutorial/in_game_tutorial.h"
#include "play/session/data_manager.h"
#include "view/base/present_view.h"

namespace Engine {
class Image;
class Text;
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

/// The play screen: the track with its four lanes, the notes falling to the judgement line, the lane flashes, the
/// judgement text, the combo, the score and the HP and fever gauges. It shows what the play's data says each frame and
/// owns nothing of the play.
class InGameView : public PresentView {
    COMPONENT(InGameView, PresentView);

public:
    /// What the panels and the top bar tell the page.
    enum class Event {
        OnIntroDone,
        OnOutroDone,
        OnHpToScoreDone,
        OnPauseClick,
        OnResumeClick,
        OnStopClick,
        OnRetryClick,
        OnReviveClick,
        OnReviveCancelClick,
    };

    /// The track's height in design pixels: the judgement windows are set for it.
    static constexpr float TrackHeight = 1700;
    /// Notes shown at once, per kind; more than the densest second of any chart needs.
    static constexpr int NotePoolSize = 96;
    static constexpr int LongNotePoolSize = 24;

    void OnCreate() override;
    /// Prepares the pools and the texts before the first frame.
    void Open();
    void Close();

    /// The lanes' rectangle on the screen, lower-left and upper-right, in pixels.
    std::pair<Engine::Vector2, Engine::Vector2> LaneScreenArea() const;
    const Handle<GameTouches>& Touches() const { return gameTouches; }
    /// One late frame of the play.
    void ShowFrame(const InGame::DataManager& data);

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
    float PlayAreaHeight() const;
    /// From the end of the intro.
    bool GameStart() const { return gameStart; }
    /// Opens the top bar and the panels with the play's texts; their buttons become this view's events.
    void OpenPanels(const InGame::GameStartData& startData, Ref<InGame::DataManager> dataManager);
    /// A code without a lesson, or one that cannot be shown, plays the intro.
    void PlayTutorial(InGame::TutorialCode code);
    void PlayIntro();
    void ActivePopPause();
    void ActivePopRevive();
    void PlayHpToScore();
    void PlayOutro(InGame::ResultType resultStatus);

private:
    void ShowNotes(const InGame::DataManager& data, double elapsed);
    void ShowJudgement(const InGame::DataManager& data);
    void ShowGauges(const InGame::DataManager& data);
    /// HP, points, fever and skill messages, and the bonus missions, on the top bar.
    void ShowTopInfo(const InGame::DataManager& data);
    void PrepareMessages(const InGame::GameStartData& startData);
    /// One note head or long-note body: handed out for a frame, and shown or hidden once the frame is laid out.
    class PoolItem : public Object {
    public:
        explicit PoolItem(Handle<Engine::Node> node) : node(std::move(node)) {}
        void Open() { wanted = true; }
        void Clear() { wanted = false; }
        void SetActive(bool active);
        /// Shows or hides the object as the frame wants it.
        void Apply() { SetActive(wanted); }
        void Place(float x, float y, float height);

    private:
        Handle<Engine::Node> node;
        bool wanted = false;
    };
    using Pool = GameObjectPool<Ref<PoolItem>>;
    static void Fill(Pool& pool, const Handle<Engine::Node>& parent, const Handle<Engine::Node>& itemTemplate, int count,
                     bool under);

    Handle<GameTouches> gameTouches;
    Handle<Engine::Node> track;
    Handle<Engine::Node> notes;
    Handle<Engine::Node> noteTemplate;
    Handle<Engine::Node> longNoteTemplate;
    Handle<Engine::Node> laneFlashes;
    Handle<Engine::Text> judgeText;
    Handle<Engine::Text> comboText;
    Handle<Engine::Text> comboCaption;
    Handle<Engine::Image> feverFill;
    Handle<Engine::Node> feverGauge;
    Handle<Engine::Text> feverText;
    Handle<InGameUI::GameTopInfo> topInfo;
    Handle<InGameUI::GamePopIntro> popIntro;
    Handle<InGameUI::GamePopPause> popPause;
    Handle<InGameUI::GamePopClear> popClear;
    Handle<InGameUI::GamePopFail> popFail;
    Handle<InGameUI::GamePopContinue> popContinue;
    Handle<InGameUI::GamePopRankHp> popRankHp;
    Handle<Engine::Node> canvas_frontPop;
    Ref<InGameTutorial> tutorial;

    Pool notePool;
    Pool longNotePool;
    std::array<Handle<Engine::Image>, 4> flashes{};
    std::array<float, 4> flashLeft{};
    std::array<double, 4> shownJudgeCounts{};
    float judgeShownFor = 0;
    int32_t shownCombo = -1;
    bool opened = false;
    bool gameStart = false;

    // What the top bar shows, so that its effects come only with a change.
    Ref<InGame::DataManager> dataManager;
    float prevHpRatio = 1;
    int prevHpType = -1;
    InGame::FeverStatus currentFever = InGame::FeverStatus::Normal;
    std::array<bool, 3> bonusMissionClear{};
    /// The prepared messages: fever, super fever, each lane's skill (name and what it does), each mission, all.
    int feverMessage = -1, superFeverMessage = -1, allMissionsMessage = -1;
    std::array<std::array<int, 2>, 4> skillMessages{};
    std::array<int, 3> missionMessages{};
};

}
