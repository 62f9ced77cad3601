#include "features/title_lobby/screens/title.h"

#include "core/app/app_impl.h"
#include "core/app/versions.h"
#include "engine/preferences.h"
#include "features/player/model/account.h"
#include "features/title_lobby/screens/title_states.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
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
    if (!next) return;
    if (titleState) titleState->OnLeave();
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
}

void Title::InitializeView() {
    std::string tag;
    switch (Versions::ReleaseTarget()) {
        case Release::Development: tag = "DV"; break;
        case Release::QA: tag = "QA"; break;
        case Release::Production: tag = Versions::IsStaging() ? "ST" : ""; break;
        default: break;
    }
    view->Init(Format("v{0} {1}", Versions::Version(), tag));
    view->BindEvent(View::TitleView::Event::onClick_ClearAuth, {this, &Title::OnClickClearAuth});
}

void Title::InitializeStates() {
    for (Ref<ITitleState> state : MakeTitleStates()) states.Add(state->GetStateType(), std::move(state));
    for (const auto& [type, state] : states) {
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
        if (reserveClearAuth && Account::IsOpened()) {
            reserveClearAuth = false;
            Account::ClearAuth();
        }
        if (!titleState || titleState->IsDone()) {
            co_await NextFrame();
            continue;
        }
        const Ref<ITitleState> running = titleState;
        co_await running->CoroutineUpdate();
        // A state that ended its run in the same frame, still not done, runs again in the next one.
        if (titleState == running && !running->IsDone()) co_await NextFrame();
    }
}

void Title::OnClickClearAuth() {
    if (Versions::ReleaseTarget() == Release::Production) return;
    if (Account::IsOpened()) {
        Account::ClearAuth();
    } else {
        reserveClearAuth = true;
    }
    Engine::Preferences::DeleteAll();
    ChangeTitleState(TitleStateType::Prepare);
}

void Title::OnClose(const Core::PresentType& nextPresent) {
    CoroutineTaskManager::RemoveTask(updateTask);
    updateTask = nullptr;
    FinalizeStates();
    if (nextPresent != Core::PresentType("InGame")) View::Common::TopView::SetLockLabel(false);
    if (nextPresent) Model::Service::Implement::AppImpl::SetEnableAutoReset(true);
    SetIsEnableBackButton(true);
    ContentsPresent::OnClose(nextPresent);
}

}
