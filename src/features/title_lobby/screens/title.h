#pragma once

#include "core/pages/contents_present.h"
#include "features/title_lobby/screens/title_view.h"
#include "net/sign_in/auth_provider_file.h"
#include "runtime/ordered_map.h"

namespace Program::Presents {

enum class TitleStateType {
    Prepare,
    RemoveOldContents,
    CheckServerState,
    DownloadTables,
    Login,
    CheckTutorial,
    TutorialStory1,
    TutorialInGame1,
    TutorialInGame2,
    GotoLobby,
    ResourceDownloadCancel,
};

/// One step of the title. Its task runs again at every pass of the page until the step reports itself done; a step
/// moves the title on with Title::ChangeTitleState.
class ITitleState : public Object {
public:
    virtual TitleStateType GetStateType() const = 0;
    /// Once, when the page makes its states; false stops the making of the later ones.
    virtual bool Open() { return true; }
    virtual void Close() {}
    virtual void OnEnter() { progress = 0; }
    /// Also when the current state is entered again.
    virtual void OnLeave() {}
    bool IsStart() const { return progress > 0; }
    bool IsDone() const { return progress >= 1; }
    float Progress() const { return progress; }
    virtual Task CoroutineUpdate() = 0;

protected:
    float progress = 0;
};

/// The title page: it runs the states from the preparation through the content download and the login to the first
/// tutorials or the lobby.
class Title : public Core::ContentsPresent<View::TitleView> {
public:
    enum class TurnBackReason { None, ResourceDownloadCancel };
    struct OpenArg {
        TurnBackReason turnBackReason = TurnBackReason::None;
    };

    /// The title page that opened last; it stays set after the page has closed.
    static const Ref<Title>& Instance() { return instance; }
    const std::optional<OpenArg>& OpenParam() const { return openParam; }
    /// The login that a new account is to be tied to.
    const Ref<Model::Service::AuthProviderData>& AuthData() const { return authData; }
    void SetAuthData(Ref<Model::Service::AuthProviderData> value) { authData = std::move(value); }

    /// The view of the open title page, or none.
    static Handle<View::TitleView> CurrentView() { return instance ? instance->View() : nullptr; }
    /// ChangeTitleState on the title page that opened last.
    static void Change(TitleStateType type) {
        if (instance) instance->ChangeTitleState(type);
    }

    Ref<ITitleState> GetTitleState(TitleStateType type) const;
    /// A type without a state changes nothing. Entering the current state again leaves it first.
    void ChangeTitleState(TitleStateType type);
    TitleStateType CurrentStateType() const;

protected:
    void OnOpen(const Any& openArg) override;
    void OnClose(const Core::PresentType& nextPresent) override;

private:
    void InitializeView();
    void InitializeStates();
    void FinalizeStates();
    Task UpdateTask();
    void OnClickClearAuth();
    /// When something that the game needs could not start a thread, says so once, with a retry that starts the
    /// launch over; true while that holds the title.
    bool IsHeldByMissingThreads();
    Task WatchMissingThreads();

    [[clang::no_destroy]] static inline Ref<Title> instance;
    std::optional<OpenArg> openParam;
    Ref<ITitleState> titleState;
    OrderedMap<TitleStateType, Ref<ITitleState>> states;
    TaskHandle updateTask;
    TaskHandle missingThreadsWatch;
    Ref<Model::Service::AuthProviderData> authData;
    bool reserveClearAuth = false;
    bool isMissingThreadsShown = false;
};

}
