#pragma once

#include "content/domain/type/tutorial_code.h"
#include "features/title_lobby/screens/title.h"

namespace Program::Presents {

using Action = Delegate<void()>;

/// The title's eleven states, in the order of their types.
List<Ref<ITitleState>> MakeTitleStates();

/// Sets up what every later page relies on (the dialogs, the app-wide handlers), starts the title music and fades in.
class TitleStatePrepare : public ITitleState {
public:
    TitleStateType GetStateType() const override { return TitleStateType::Prepare; }
    void OnEnter() override;
    Task CoroutineUpdate() override;

    void ChangeToNextState();
    static void ShowSimpleIndicatorView(const List<Any>& args);
    static void HideSimpleIndicatorView(const List<Any>& args);
    static void OnAppReset(const List<Any>& args);
    static void OnAccountBanned(const List<Any>& args);
};

/// Deletes the folders of an older content layout.
class TitleStateRemoveOldContents : public ITitleState {
public:
    TitleStateType GetStateType() const override { return TitleStateType::RemoveOldContents; }
    void OnEnter() override;
    Task CoroutineUpdate() override;
};

/// Reads what the network check found, and stops the game for maintenance, an outdated client or no server.
class TitleStateCheckServerState : public ITitleState {
public:
    TitleStateType GetStateType() const override { return TitleStateType::CheckServerState; }
    void OnEnter() override;
    Task CoroutineUpdate() override;

    /// True when an error dialog was shown.
    bool CheckError();
    static std::string GetMaintenanceMsg();
    static void ApiStateError(int32_t apiState, const std::string& stateName);
};

/// Brings the sheets up to date under the loading bar.
class TitleStateDownloadTables : public ITitleState {
public:
    TitleStateType GetStateType() const override { return TitleStateType::DownloadTables; }
    void OnEnter() override;
    Task CoroutineUpdate() override;

    bool CheckError();
};

/// Waits with a button that asks for the content download again.
class TitleStateResourceDownloadCancel : public ITitleState {
public:
    TitleStateType GetStateType() const override { return TitleStateType::ResourceDownloadCancel; }
    void OnEnter() override;
    void OnLeave() override;
    Task CoroutineUpdate() override;

private:
    void OnClickResourceDownload();
};

/// Signs the player in with a saved login, or lets them choose one and agree to the terms as a new player.
class TitleStateLogin : public ITitleState {
public:
    struct AuthStatus : Object {
        bool isSelectedGuest = false;
        bool isRestrict = false;
        bool realApiLoginResult = false;
        bool socialLoginResult = false;
        Ref<Model::Service::AuthProviderData> authFromSocial;
        Ref<Model::Service::AuthProviderData> resultAuth;
    };

    TitleStateType GetStateType() const override { return TitleStateType::Login; }
    void OnEnter() override { progress = 0.01f; }
    Task CoroutineUpdate() override;

private:
    using AuthType = Model::Domain::Type::AuthProviderType;

    Task CoroutineTryLoginGameCenterOrGPGS();
    Task CoroutineTrySocialLogin(AuthType type, Ref<AuthStatus> status);
    Task CoroutineTryRealApiLogin(Ref<Model::Service::AuthProviderData> login, Ref<AuthStatus> status);
    Task CoroutineSelectAndTrySocialLogin(Ref<AuthStatus> status);
    Task CoroutineAgreementPopup();
    Task CoroutineSocialLoginBySavedFile(AuthType type, Ref<AuthStatus> status);
    Task CoroutineRealApiLogin(Ref<Model::Service::AuthProviderData> login, bool createStep, Ref<AuthStatus> status);
    Task CoroutineCreateAccount(Ref<AuthStatus> status);
    Task CoroutineStartNewPlay(Ref<AuthStatus> status);
    /// A saved login that the server answers it does not know would fail the same way at every start: the player is
    /// asked once whether to start again, and then chooses a login anew.
    Task CoroutineStartOverUnknownLogin(Ref<AuthStatus> status);
    void OnFailedLogin();
};

/// Sends an unfinished first-run tutorial where it goes on, or, after the content download, shows the start button.
class TitleStateCheckTutorial : public ITitleState {
public:
    TitleStateType GetStateType() const override { return TitleStateType::CheckTutorial; }
    bool Open() override;
    void Close() override;
    void OnEnter() override { progress = 0.01f; }
    Task CoroutineUpdate() override;

private:
    void Show_ResourceDownloadPop(Action doneAction);
    void Task_Ingame1();
    void Task_StageSelect();
    void Task_LobbyInventory();
    void Task_StageBriefing();
    void Task_Ingame2();

    OrderedMap<Model::Domain::Type::TutorialCode, Action> checkTasks;
};

/// The first story, in which the nickname popup makes the account.
class TitleStateTutorialStory1 : public ITitleState {
public:
    static constexpr const char* PrefabPath_Story1 = "prefab/Content/Tutorial/Tutorial1";

    TitleStateType GetStateType() const override { return TitleStateType::TutorialStory1; }
    void OnEnter() override;
    void OnLeave() override;
    Task CoroutineUpdate() override;

private:
    void PlayStory();
    void OnOpen(bool result);
    void CheckSkip();
    void ShowInputNickname();
    void HideInputNickname();
    void ShowNicknameThenSkip();
    void OnFinishTutorialStory1();
    /// Stops and closes the story and hides the story area.
    void CloseStory();
    Task UpdateSkipTutorial();

    bool isPlayingStory = false;
    TaskHandle skipTask;
};

class TitleStateTutorialInGame1 : public ITitleState {
public:
    TitleStateType GetStateType() const override { return TitleStateType::TutorialInGame1; }
    void OnEnter() override;
    Task CoroutineUpdate() override;
};

class TitleStateTutorialInGame2 : public ITitleState {
public:
    TitleStateType GetStateType() const override { return TitleStateType::TutorialInGame2; }
    void OnEnter() override;
    Task CoroutineUpdate() override;
};

/// Shows the start button, which leads into the lobby.
class TitleStateGotoLobby : public ITitleState {
public:
    TitleStateType GetStateType() const override { return TitleStateType::GotoLobby; }
    void OnEnter() override;
    Task CoroutineUpdate() override;

private:
    /// Recorded by production builds only.
    void LogDeviceInfo();
    void OnClickStart();
};

}
