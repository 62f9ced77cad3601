/*
 * Carries the title from its first frame to the login: app-wide setup, removal of old folders, the
 * server check and the table download, each a state that names its successor when it is through.
 * The order of the steps therefore lies in the Title::Change calls, not in the list that
 * MakeTitleStates builds. A check that fails shows a dialog and changes to no other state, so the
 * title stays where it is until the dialog resets or quits the app. The state for a cancelled
 * content download stands outside this line and waits for a tap on its button.
 */
#include "features/title_lobby/screens/title_states.h"

#include "audio/builtin/bgm_manager.h"
#include "content/files/cdn_resources.h"
#include "content/files/www_file.h"
#include "content/pipeline/asset.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/app/app.h"
#include "core/app/app_impl.h"
#include "core/events/global_event_manager.h"
#include "core/files/app_storage.h"
#include "engine/input/input.h"
#include "features/cells/screens/inventory/cell_inventory.h"
#include "features/title_lobby/screens/popups/user_ban_pop.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/except_handler.h"
#include "net/net_stat.h"
#include "popup/base/pop_controller.h"
#include "popup/system/system_pop.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/pending.h"
#include "storage/files/storage.h"
#include "view/overlays/fade.h"
#include "view/overlays/simple_indicator_view.h"
#include "widgets/common/topbar/account_label.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents {

using namespace Core;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::BgmManager;
using Model::Service::Content::Locale;

using PopupController::SystemPop;
using ServerState = Core::ApiServerInfo::State;
using View::SimpleIndicatorView;
using SystemType = GlobalEvents::SystemType;

namespace {

constexpr int64_t COMMON_YES = 900000001, COMMON_NO = 900000002;

/// Registered once however often the title is visited: a second registration would run each handler twice.
void RegistOnce(SystemType type, void (*handler)(const List<Any>&)) {
    GlobalEventManager::Unregist(GlobalEvents::Category::System, type, handler);
    GlobalEventManager::Regist(GlobalEvents::Category::System, type, handler);
}

// The first button restarts the app, the second quits it. The code may be empty, as it is for a
// failed sheet download.
void ShowNetworkDialog(const std::string& code, const std::string& reason) {
    ExceptHandler::NetworkExcept(
        code, "", reason, Locale::Get(COMMON_YES), Locale::Get(COMMON_NO), [] { Model::Service::App::Reset(); },
        [] { Model::Service::App::Quit(); });
}

}

// Prepare.

void TitleStatePrepare::OnEnter() {
    ITitleState::OnEnter();
    // Above 0 and below 1: IsStart is true from here on, while IsDone stays false until the work
    // is through.
    progress = 0.01f;
    SystemPop::OpenForGame();
    Engine::Input::SetMultiTouchEnabled(false);
    View::Common::TopView::SetLockLabel(true);
    if (const auto label = View::Common::TopView::GetAccountLabel()) label->RegistEvent();
    Helper::CellInventoryManager::OnInitialize();
    // The four handlers are static functions, so the events can still reach them when no title
    // state exists any more.
    RegistOnce(SystemType::LoadingStart, &TitleStatePrepare::ShowSimpleIndicatorView);
    RegistOnce(SystemType::LoadingFinish, &TitleStatePrepare::HideSimpleIndicatorView);
    RegistOnce(SystemType::Reset, &TitleStatePrepare::OnAppReset);
    RegistOnce(SystemType::UserBanned, &TitleStatePrepare::OnAccountBanned);
}

// The states begin their work in the frame that makes them current: the title's order is that of the states, and
// a frame between them would only be waited.
Task TitleStatePrepare::CoroutineUpdate() {
    BgmManager::PlayRandom();
    progress = 0.1f;
    // The next state is entered only after the fade has called back; until then this one stays
    // below 1.
    Pending<> faded;
    View::Fade::In(0.25f, faded.Callback());
    co_await faded;
    progress = 1;
    ChangeToNextState();
}

// Without an open argument the title runs its full course from RemoveOldContents. With one, the
// folders and the server check are skipped: a cancelled download goes to its button, and a reason
// of None goes to DownloadTables.
void TitleStatePrepare::ChangeToNextState() {
    const Ref<Title>& title = Title::Instance();
    if (!title) return;
    const auto& openArg = title->OpenParam();
    if (!openArg) return title->ChangeTitleState(TitleStateType::RemoveOldContents);
    title->ChangeTitleState(openArg->turnBackReason == Title::TurnBackReason::ResourceDownloadCancel
                                ? TitleStateType::ResourceDownloadCancel
                                : TitleStateType::DownloadTables);
}

void TitleStatePrepare::ShowSimpleIndicatorView(const List<Any>&) { SimpleIndicatorView::Show(1.5f); }

void TitleStatePrepare::HideSimpleIndicatorView(const List<Any>&) { SimpleIndicatorView::Hide(false); }

// Clears what the last run left behind before the title starts anew: caches, popups, the tasks of
// CoroutineTaskManager, the indicator and the music. A popup or task that survived could act on
// pages that are gone.
void TitleStatePrepare::OnAppReset(const List<Any>&) {
    Extension::Lumo3D::Cdn::WWWFile::RemoveRamCacheAll();
    Extension::Lumo3D::Cdn::CdnResourcesDisposer::ResetAll();
    PopupController::PopController::ClearPops();
    CoroutineTaskManager::ClearTasks();
    SimpleIndicatorView::Hide(true);
    BgmManager::Stop(true);
    BgmManager::Stop(false);
}

void TitleStatePrepare::OnAccountBanned(const List<Any>& args) {
    // The first argument must hold the LoginRestrict that the popup shows; an event without
    // arguments is ignored.
    if (args.IsEmpty()) return;
    PopupController::UserBanPop::Show(args[0].As<Ref<Model::Domain::Entity::LoginRestrict>>());
}

// Remove old contents.

void TitleStateRemoveOldContents::OnEnter() {
    ITitleState::OnEnter();
    progress = 0.01f;
}

Task TitleStateRemoveOldContents::CoroutineUpdate() {
    const auto document = AppStorage::FolderDocument();
    const std::string paths[] = {document.GetFilename("music/"), document.GetFilename("melody/")};
    // The 2 is the length of paths, here and in the progress below: the first folder brings it to
    // 0.5, the second to 1. Another folder means changing both.
    for (int index = 0; index < 2; ++index) {
        if (STORAGE::Storage::ExistsDirectory(paths[index])) STORAGE::Storage::DeleteDirectory(paths[index]);
        // The delete is done when it returns; a folder that is still there gets a frame more, and is then logged once
        // and left: the title must not wait for it for ever.
        if (STORAGE::Storage::ExistsDirectory(paths[index])) co_await NextFrame();
        if (STORAGE::Storage::ExistsDirectory(paths[index])) Log::Warning("TITLE:OLD_FOLDER_STAYS:" + paths[index]);
        progress = static_cast<float>(index + 1) * (1.0f / 2);
    }
    progress = 1;
    // Reached also when a folder could not be deleted, since leftovers do not keep the player from
    // the game.
    Title::Change(TitleStateType::CheckServerState);
}

// Check the server state.

void TitleStateCheckServerState::OnEnter() { progress = 0.01f; }

// Looks once a frame until the network check has ended, however it ended; CheckError then reads
// the result. On an error progress is 1 all the same, so the step is not run again and no second
// dialog appears.
Task TitleStateCheckServerState::CoroutineUpdate() {
    while (!NetStat::IsDone()) co_await NextFrame();
    progress = 1;
    if (!CheckError()) Title::Change(TitleStateType::DownloadTables);
}

// Online is the only state that lets the title go on. The others show a dialog and return true.
bool TitleStateCheckServerState::CheckError() {
    // Indexed by the number of the state, so the names must keep the order of ServerState, and a
    // new state needs a name here.
    static constexpr const char* Names[] = {"None",    "Online", "Maintenance", "TimeOut",
                                            "Updated", "Error",  "Failed",      "Unknown"};
    const ServerState state = NetStat::GetApiServerInfo().GetState();
    switch (state) {
        case ServerState::Online: return false;
        case ServerState::Updated: ExceptHandler::ClientUpdatedExcept(); return true;
        case ServerState::Maintenance:
            ExceptHandler::MaintenanceExcept(GetMaintenanceMsg(), [](auto...) { Model::Service::App::Quit(); });
            return true;
        default: ApiStateError(static_cast<int32_t>(state), Names[static_cast<int>(state)]); return true;
    }
}

// Falls back to the fixed text when the manifest has no maintenance entry or its text is empty.
// Otherwise up to five arguments are put into the text: "{0} - {1}" with "10:00" and "12:00"
// becomes "10:00 - 12:00". With none, or with more than five, the text is returned as it stands.
std::string TitleStateCheckServerState::GetMaintenanceMsg() {
    static constexpr const char* Fallback = "점검 중입니다. 잠시 후에 다시 접속해주세요";
    const Ref<NetManifest::Maintenance> maintenance = NetStat::GetManifest().GetMaintenance();
    if (!maintenance) return Fallback;
    const std::string text = Locale::Get(maintenance->localeId, "");
    if (text.empty()) return Fallback;
    const List<Json>& args = maintenance->args;
    if (args.IsEmpty() || args.Count() > 5) return text;
    // Format is given all five values, so those without an argument stay empty strings.
    std::string values[5];
    for (int index = 0; index < args.Count(); ++index) {
        values[index] = args[index].IsString() ? args[index].As<std::string>() : args[index].ToString();
    }
    return Format(text, values[0], values[1], values[2], values[3], values[4]);
}

void TitleStateCheckServerState::ApiStateError(int32_t apiState, const std::string& stateName) {
    // A state numbered 3 gives the code "NS:3" and the reason "NetStat - TimeOut".
    ShowNetworkDialog(Format("NS:{0}", apiState), "NetStat - " + stateName);
}

// Download the tables.

void TitleStateDownloadTables::OnEnter() { progress = 0.01f; }

Task TitleStateDownloadTables::CoroutineUpdate() {
    Model::Service::Implement::ClientErrorLogHandler::SendCachedList();
    // The view is asked for anew before each use, because the page may close during a wait. The
    // download goes on without it; only the bar is left out.
    if (const Handle<View::TitleView> view = Title::CurrentView()) {
        view->SetLoadingProgress(0);
        view->SetLoadingProgressVisible(true);
    }
    Model::Service::Implement::AppImpl::SetEnableAutoReset(false);
    Model::Service::Asset::Start(true);
    if (const Handle<View::TitleView> view = Title::CurrentView()) view->AnimationPlay();
    // IsDone says only that the download has ended, not that it worked; CheckError tells the two
    // apart.
    while (!Model::Service::Asset::IsDone()) {
        if (const Handle<View::TitleView> view = Title::CurrentView())
            view->SetLoadingProgress(Model::Service::Asset::Progress());
        co_await NextFrame();
    }
    if (const Handle<View::TitleView> view = Title::CurrentView()) {
        // The loop ends without passing on the last progress, so the bar is filled here before it
        // is hidden.
        view->SetLoadingProgress(1);
        view->SetLoadingProgressVisible(false);
    }
    // After a failure the state is done as well: its dialog decides between a reset and quitting, and a download
    // restarted behind it would stack a dialog on each further failure.
    progress = 1;
    if (!CheckError()) Title::Change(TitleStateType::Login);
}

// An outdated client gets its own dialog, since a retry would not help it. Every other end but
// Done, including an exception of another kind, gets the network dialog with its retry.
bool TitleStateDownloadTables::CheckError() {
    using AssetState = Model::Service::Asset::State;
    if (Model::Service::Asset::GetState() == AssetState::Done) return false;
    if (Model::Service::Asset::GetState() == AssetState::Except && Model::Service::Asset::GetUpdatedException()) {
        ExceptHandler::ClientUpdatedExcept();
        return true;
    }
    ShowNetworkDialog("", "Sheet download failed.");
    return true;
}

// Resource download cancelled.

void TitleStateResourceDownloadCancel::OnEnter() {
    ITitleState::OnEnter();
    if (const Handle<View::TitleView> view = Title::CurrentView()) {
        view->SetLoadingProgressVisible(false);
        view->SetResourceDownloadBtnVisible(true);
        view->BindEvent(View::TitleView::Event::onClick_ResourceDownload,
                        {this, &TitleStateResourceDownloadCancel::OnClickResourceDownload});
    }
    // Done at once: the state goes on by the button's event and not by its task.
    progress = 1;
}

// Goes back to the tutorial gate and not straight to the download popup, so that the gate works
// out again which step the player is at. A new cancel there leads back to this state.
void TitleStateResourceDownloadCancel::OnClickResourceDownload() {
    const Handle<View::TitleView> view = Title::CurrentView();
    if (!view) return;
    view->SetResourceDownloadBtnVisible(false);
    Title::Change(TitleStateType::CheckTutorial);
}

void TitleStateResourceDownloadCancel::OnLeave() {
    if (const Handle<View::TitleView> view = Title::CurrentView()) {
        // Undoes the binding of OnEnter, so that the view does not go on calling a state that has
        // been left.
        view->BindEvent(View::TitleView::Event::onClick_ResourceDownload, nullptr);
    }
    ITitleState::OnLeave();
}

Task TitleStateResourceDownloadCancel::CoroutineUpdate() { co_await NextFrame(); }

// A new TitleStateType needs an entry here, or a change to it would do nothing.
List<Ref<ITitleState>> MakeTitleStates() {
    List<Ref<ITitleState>> states;
    states.Add(MakeRef<TitleStatePrepare>());
    states.Add(MakeRef<TitleStateRemoveOldContents>());
    states.Add(MakeRef<TitleStateCheckServerState>());
    states.Add(MakeRef<TitleStateDownloadTables>());
    states.Add(MakeRef<TitleStateLogin>());
    states.Add(MakeRef<TitleStateCheckTutorial>());
    states.Add(MakeRef<TitleStateTutorialStory1>());
    states.Add(MakeRef<TitleStateTutorialInGame1>());
    states.Add(MakeRef<TitleStateTutorialInGame2>());
    states.Add(MakeRef<TitleStateGotoLobby>());
    states.Add(MakeRef<TitleStateResourceDownloadCancel>());
    return states;
}

}
