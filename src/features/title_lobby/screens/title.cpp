/*
 * Runs the title page as a state machine. The states are made and opened with the page, Prepare is
 * entered first, and one coroutine keeps running the current state's update, idling while that
 * state is done. ChangeTitleState makes the switch, calling OnLeave on the old state before
 * OnEnter on the new one. A second coroutine watches for threads that could not start; when the
 * dialog about them is up, it stops the first. Closing the page removes both coroutines before it
 * closes the states.
 */
#include "features/title_lobby/screens/title.h"

#include "core/app/app_impl.h"
#include "core/app/versions.h"
#include "content/domain/code/locale_code.h"
#include "engine/preferences.h"
#include "features/player/model/account.h"
#include "features/title_lobby/screens/title_states.h"
#include "core/app/app.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "popup/base/pop_support.h"
#include "popup/system/system_pop.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/thread_start.h"
#include "runtime/text/strings.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents {

using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Versions;
using Model::Service::Content::Account;
using Release = Model::Service::ReleaseTargetType;

REGISTER_PRESENT(Title);

Ref<ITitleState> Title::GetTitleState(TitleStateType type) const {
    return states.ContainsKey(type) ? states[type] : nullptr;
}

void Title::ChangeTitleState(TitleStateType type) {
    const Ref<ITitleState> next = GetTitleState(type);
    // A type without a state is ignored, and the current state stays. The current type is accepted
    // too: its state leaves and enters again.
    if (!next) return;
    if (titleState) titleState->OnLeave();
    // Switched between the two calls, so CurrentStateType still names the old state during OnLeave
    // and already names the new one during OnEnter.
    titleState = next;
    titleState->OnEnter();
}

TitleStateType Title::CurrentStateType() const {
    return titleState ? titleState->GetStateType() : TitleStateType::Prepare;
}

void Title::OnOpen(const Any& openArg) {
    ContentsPresent::OnOpen(openArg);
    instance = Ref(this);
    openParam = openArg.Is<OpenArg>() ? std::optional(openArg.As<OpenArg>()) : std::nullopt;
    InitializeView();
    InitializeStates();
    ChangeTitleState(TitleStateType::Prepare);
    updateTask = CoroutineTaskManager::AddTask(UpdateTask());
    missingThreadsWatch = CoroutineTaskManager::AddTask(WatchMissingThreads());
}

void Title::InitializeView() {
    std::string tag;
    switch (Versions::ReleaseTarget()) {
        case Release::Development: tag = "DV"; break;
        case Release::QA: tag = "QA"; break;
        // Production shows a tag only on staging. A QA build of version 1.2.0 reads "v1.2.0 QA".
        case Release::Production: tag = Versions::IsStaging() ? "ST" : ""; break;
        default: break;
    }
    view->Init(Format("v{0} {1}", Versions::Version(), tag));
    view->BindEvent(View::TitleView::Event::onClick_ClearAuth, {this, &Title::OnClickClearAuth});
}

void Title::InitializeStates() {
    for (Ref<ITitleState> state : MakeTitleStates()) states.Add(state->GetStateType(), std::move(state));
    for (const auto& [type, state] : states) {
        // The first state that fails to open ends the loop, and those after it stay unopened.
        // FinalizeStates closes them all the same, so Close has to cope with a state that was
        // never opened.
        if (!state->Open()) break;
    }
}

void Title::FinalizeStates() {
    for (const auto& [type, state] : states) state->Close();
    states.Clear();
    titleState = nullptr;
}

Task Title::UpdateTask() {
    while (true) {
        // Carries out a clearing that was asked for before the account service was open, ahead of
        // the next state update.
        if (reserveClearAuth && Account::IsOpened()) {
            reserveClearAuth = false;
            Account::ClearAuth();
        }
        if (!titleState || titleState->IsDone()) {
            co_await NextFrame();
            continue;
        }
        // Held in a reference of its own, because the state may be replaced during its update and
        // is still compared afterwards. If it was replaced, the new state starts without a frame
        // between.
        const Ref<ITitleState> running = titleState;
        co_await running->CoroutineUpdate();
        // A state that ended its run in the same frame, still not done, runs again in the next one.
        if (titleState == running && !running->IsDone()) co_await NextFrame();
    }
}

// A task of its own, since UpdateTask may be waiting inside a state's update for many frames.
Task Title::WatchMissingThreads() {
    while (!IsHeldByMissingThreads()) co_await NextFrame();
    // The states stop where they are: what they would go on to needs the threads that are missing, and a dialog of
    // theirs would only stand over the retry.
    CoroutineTaskManager::RemoveTask(updateTask);
    updateTask = nullptr;
}

bool Title::IsHeldByMissingThreads() {
    // Once the dialog has been shown, later calls answer true without showing another.
    if (isMissingThreadsShown) return true;
    List<std::string> missing;
    for (std::string& name : ThreadStart::Missing()) missing.Add(std::move(name));
    if (missing.IsEmpty()) return false;
    using namespace PopupController;
    using Codes = Model::Domain::Code::LocaleCode::Codes;
    // The fallbacks speak while the sheets are not open, as when the stand-in that serves them could not start.
    const int64_t shown = SystemPop::Show(
        PopText(Codes::SYSTEM_POP_THREADS_FAIL_TITLE, "게임을 시작하지 못했어요"),
        PopText(Codes::SYSTEM_POP_THREADS_FAIL_MSG,
                "기기에 여유가 없어 게임을 준비하지 못했어요.\n다른 앱을 닫고 다시 시도해 주세요."),
        SystemPopBtnStyle::YesNo, /*autoHide=*/true, SystemPopIconType::Default,
        PopText(Codes::SYSTEM_POP_NETWORK_BTN1, "다시 시도"), PopText(Codes::SYSTEM_POP_THREADS_FAIL_QUIT, "종료"),
        nullptr, nullptr,
        [](SystemPopResult result) {
            if (result != SystemPopResult::Yes) return Model::Service::App::Quit();
            // What the launch needs at once, such as the stand-in that answers its calls, starts again now; the
            // pools and the web thread ask again at their next use, as the launch starts over.
            ThreadStart::TryAgain();
            Model::Service::App::Reset();
        },
        "(" + Join(", ", missing) + ")");
    // A negative id means that the dialog did not show. The flag stays unset, so the watch tries
    // again in the next frame.
    if (shown < 0) return false;
    Log::Info("TITLE:THREADS_MISSING:" + Join(",", missing));
    isMissingThreadsShown = true;
    return true;
}

void Title::OnClickClearAuth() {
    if (Versions::ReleaseTarget() == Release::Production) return;
    if (Account::IsOpened()) {
        Account::ClearAuth();
    } else {
        reserveClearAuth = true;
    }
    // Wiped whether the account is cleared now or later; the title then starts over from Prepare.
    Engine::Preferences::DeleteAll();
    ChangeTitleState(TitleStateType::Prepare);
}

void Title::OnClose(const Core::PresentType& nextPresent) {
    // The tasks go first, so that no update runs on a state that FinalizeStates has closed.
    CoroutineTaskManager::RemoveTask(updateTask);
    updateTask = nullptr;
    CoroutineTaskManager::RemoveTask(missingThreadsWatch);
    missingThreadsWatch = nullptr;
    FinalizeStates();
    if (nextPresent != Core::PresentType("InGame")) View::Common::TopView::SetLockLabel(false);
    // A close with no next page leaves the automatic reset as it was.
    if (nextPresent) Model::Service::Implement::AppImpl::SetEnableAutoReset(true);
    SetIsEnableBackButton(true);
    ContentsPresent::OnClose(nextPresent);
}

}
