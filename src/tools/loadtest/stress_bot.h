#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/any.h"
#include "runtime/list.h"
#include "runtime/task.h"
#include "tools/loadtest/stress_bot_options.h"
#include "view/base/base_view.h"

namespace Engine {
class Animator;
class Button;
class ClipPlayer;
class Text;
}

namespace Extension::Lumo3D::UI {
class CheckButton;
}

namespace Program::View::Content::CellInventory {
class CellEquippedInfoView;
class CellStickerView;
}

namespace Program::View::Content::Character {
class CharacterNuvoView;
}

namespace Program::Test {

/// A simulated player without any game screen, for loading the game server: it opens the services itself and runs a
/// flow of routines, each doing one kind of player action through the models, and shows in one status line what it is
/// doing. Every line is logged as well, so that a parent process or a journey can follow it.
class StressBot : public View::BaseView {
    COMPONENT(StressBot, View::BaseView);

public:
    /// One step of a flow: a routine task, not yet started, and the name of the factory that made it.
    struct Step {
        std::string name;
        Task routine;
    };

    /// The flows that --flow and the journeys name, in the order of the catalogue.
    static const List<std::string>& FlowNames();
    /// The bot of the scene, if one runs.
    static Handle<StressBot> Instance();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    void SetNick(const std::string& value);
    void SetCommunityNick(const std::string& value);
    void SetCurrentStatus(const std::string& value);

    void SetStatus(const std::string& text, const List<Any>& values = {});
    void SetWarning(const std::string& text, const Any& reason = {}, const List<Any>& values = {});
    void SetError(const std::string& text, const Any& reason = {}, const List<Any>& values = {});
    static std::string AppendParam(const std::string& text, const List<Any>& values);

    bool Random(float rate);
    int32_t Random(int32_t min, int32_t max);
    double Random(double min, double max);

    void AppearPanel(const Handle<Engine::ClipPlayer>& panel);
    void DisappearPanel();

    void Play();
    void SetFlow();
    /// Builds the flow of that name of the catalogue; false for a name it lacks.
    bool SetFlowByName(const std::string& name);
    void SetFlowFirst();
    void SetFlowSecond();
    void SetFlowThird();
    void SetFlowFourth();
    void SetFlowFifth();
    void SetFlowSixth();
    void SetFlowOnlyRanking();
    void SetFlowOnlyRaduv();
    void SetFlowOnlyStage();
    void SetFlowOnlyCommunity();
    void SetFlowOnlyCommunitySinpe();

    // The routines, one fresh instance a call.
    Task AssetLoad();
    Task LoadCellSmallImagse();
    Task AccountCreate();
    Task AccountLogin();
    Task AccountSetTutorialStep();
    Task AccountSetComment();
    Task AccountChangeNickname();
    Task AttendanceGetBoard();
    Task AttendanceAttend();
    // The shop, the cell deck and the dress room.
    Task StoreRefreshInfo();
    Task StorePurchaseCurrency();
    Task StorePurchaseCellPack();
    Task CellDeckUse();
    Task CellDeckEquip();
    Task CellDeckUpgrade();
    Task DressroomUse();
    Task DressroomSetTitle();
    Task DressroomEquip();
    // The mailbox and the parcel boxes.
    Task MessengerGetMessages();
    Task MessengerTake();
    Task MessengerTakeAll();
    Task ParcelRoutine();
    Task StageRoutine();
    Task StageTakeTrophyReward();
    Task RankOff();
    Task RankRoutine();
    Task RankGetRanking();
    Task RankGetCellTrend();
    Task RaduvInitialize();
    Task RaduvPick();
    Task RaduvRoutine();
    // Clubs.
    Task CommunitySearchRecommend();
    Task CommunitySearchKeyward();
    Task CommunitySearchKeywardSnipe();
    Task CommunitySearchOptional();
    Task CommunityOtherDetail();
    Task CommunityGetRanking();
    Task CommunityCreate();
    Task CommunityEdit();
    Task CommunityJoin();
    Task CommunityJoinSnipe();
    Task CommunityLike();
    Task CommunityOff();
    Task CommunityGetMyRequestTicket();
    Task CommunityUpdateSendMessagePoint();
    Task CommunityLeave();
    Task CommunityShareCoordi();

    // What the panel, the runner and the tests read.
    const std::string& CurrentStatus() const { return currentStatus; }
    const std::vector<Step>& Flow() const { return flow; }
    bool IsRunning() const { return static_cast<bool>(direct); }
    bool IsRoutineRunning() const { return static_cast<bool>(currentDirect); }
    bool IsExitRequested() const { return exit; }
    void RequestExit() { exit = true; }
    bool StageTimeValidationCheck() const { return stageTimeValidationCheck; }
    bool FunctionSetView() const { return functionSetView; }
    void SetFunctionSetView(bool value) { functionSetView = value; }
    /// Passes started since the view was created.
    int Passes() const { return passes; }
    /// Once its bounds stopped it and the runner is back on Ready.
    bool HasEnded() const { return ended && !direct; }
    /// "at 41 s on "Community.Join Except"", one for each park.
    const List<std::string>& Parked() const { return parked; }

private:
    Task Function();
    Task StartByItself();
    Task WatchForStalls();
    void Add(std::string name, Task routine);
    void Complete() { function = false; }

    Handle<Engine::Animator> anim;
    Handle<Engine::Text> textNick;
    Handle<Engine::Text> textCommunity;
    Handle<Engine::Text> textCurrentStatus;
    Handle<Engine::Button> buttonStart;
    Handle<Engine::Button> buttonExit;
    bool stageTimeValidationCheck = false;
    Handle<Extension::Lumo3D::UI::CheckButton> buttonStageTimeValidation;
    Handle<Engine::ClipPlayer> cellDeckAnim;
    Handle<View::Content::CellInventory::CellEquippedInfoView> cellDeckView;
    Handle<Engine::ClipPlayer> cellStickerAnim;
    Handle<View::Content::CellInventory::CellStickerView> cellStickerView;
    Handle<Engine::ClipPlayer> nuvoAnim;
    Handle<View::Content::Character::CharacterNuvoView> nuvoView;
    std::vector<Step> flow;
    bool functionSetView = true;
    int64_t snipeId = 2;
    std::string snipeName = "S00";
    bool exit = false;
    bool function = false;
    Handle<Engine::ClipPlayer> currentPanel;
    TaskHandle direct;
    TaskHandle currentDirect;

    std::string currentStatus;
    StressBotOptions options;
    TaskHandle startByItself;
    TaskHandle watchForStalls;
    int statusChanges = 0;
    double runSeconds = 0;
    List<std::string> parked;
    int passes = 0;
    /// Set once the run's bounds have stopped the bot: it starts no more passes.
    bool ended = false;
};

}
