#include "popup/base/base_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "core/app/app.h"
#include "engine/input/event_system.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "popup/base/pop_controller.h"
#include "popup/base/pop_support.h"
#include "popup/root/popup_root.h"
#include "popup/system/system_pop.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Presents::PopupController {

using Model::Service::App;
using Model::Service::Content::BuiltInAudio;

bool BasePop::Open(bool isForemost, bool isDelayAlloc) {
    if (isOpened) return true;
    foremost = isForemost;
    delayAlloc = isDelayAlloc;
    if (!data) data = AllocData();
    if (!delayAlloc && !MakeView()) {
        Close();
        return false;
    }
    if (const std::string key = ExtraCloseKey(); !key.empty()) App::AddExtraCloseEvent(key, {this, &BasePop::Close});
    CoroutineTaskManager::RemoveTask(openTask);
    openTask = CoroutineTaskManager::AddTask(OpenChain(OpenTasks()));
    return true;
}

Task BasePop::OpenChain(std::vector<Task> tasks) {
    for (Task& task : tasks) co_await std::move(task);
    isOpened = true;
    openTask = nullptr;
}

void BasePop::Close() {
    if (!isOpened) return;
    hasEnded = true;
    if (isShown || isAppearing) EventSystem::EndTapSeries();
    // The app may have closed first, when the game quits.
    if (const std::string key = ExtraCloseKey(); !key.empty() && App::IsOpened()) App::RemoveExtraCloseEvent(key);
    // Close tasks may outlive the view, so nobody keeps their handle.
    CoroutineTaskManager::AddTask(CloseChain(CloseTasks()));
    DestroyPop();
    if (data) std::exchange(data, nullptr)->Close();
}

Task BasePop::CloseChain(std::vector<Task> tasks) {
    for (Task& task : tasks) co_await std::move(task);
    isOpened = false;
}

bool BasePop::Show() {
    if (!isOpened) return false;
    if (isShown) return true;
    if (!view && !MakeView()) return false;
    CoroutineTaskManager::RemoveTask(showTask);
    showTask = CoroutineTaskManager::AddTask(ShowChain(ShowTasks()));
    return true;
}

Task BasePop::ShowChain(std::vector<Task> tasks) {
    bool isGoingOn = true;
    for (Task& task : tasks) {
        // After a wait the failure flag is read, and the task takes one more step whatever it says.
        while (task.Step() && isGoingOn) {
            co_await task.CurrentWait();
            if (IsFailedToShow()) isGoingOn = false;
        }
        if (!isGoingOn) break;
    }
    EndShowTask();
}

void BasePop::EndShowTask() {
    showTask = nullptr;
    if (IsFailedToShow() || !view) return;
    view->SetOnShowTask(data);
    PopController::AddActive(this);
    isAppearing = true;
    view->Show({this, &BasePop::OnViewShown});
}

void BasePop::OnViewShown() {
    isAppearing = false;
    isShown = true;
    if (const Ref<PopEvent> event = onShowEvent) event->Raise();
}

void BasePop::Hide() {
    if (!isOpened || !isShown) return;
    // The press that puts a popup away is the last that it takes: the rest of a quick double tap must not reach
    // what it leaves uncovered, as a stage of the list below or the next row's info.
    EventSystem::EndTapSeries();
    PopController::RemoveActive(this);
    PopController::AddLeaving(this);
    CoroutineTaskManager::RemoveTask(hideTask);
    hideTask = CoroutineTaskManager::AddTask(HideChain(HideTasks()));
}

Task BasePop::HideChain(std::vector<Task> tasks) {
    for (Task& task : tasks) co_await std::move(task);
    EndHideTask();
}

void BasePop::EndHideTask() {
    hideTask = nullptr;
    if (view) view->Hide({this, &BasePop::OnViewHidden});
}

void BasePop::OnViewHidden() {
    isShown = false;
    PopController::RemoveLeaving(this);
    if (const Ref<PopEvent> event = onHideEvent) event->Raise();
}

void BasePop::Back() {
    if (!view || !view->Interactable()) return;
    PlayPopSound(BuiltInAudio::ReturnButton);
    Hide();
}

BasePopView::TopViewOrderType BasePop::TopViewOrder() const {
    return view ? view->TopViewOrder() : BasePopView::TopViewOrderType::Default;
}

void BasePop::BindEvent(View::EventKey key, View::EventHandler handler) { view->BindEvent(key, std::move(handler)); }

std::string BasePop::TemplateResource() const {
    const std::string path = TemplatePath();
    if (path.empty()) return path;
    return path.find(BaseTemplatePath) != std::string::npos ? path : std::string(BaseTemplatePath) + path;
}

void BasePop::LoadTemplate() const {
    const std::string resource = TemplateResource();
    if (resource.empty()) return;
    try {
        Resources::Load<Template>(resource);
    } catch (const LoadException&) {
    }
}

bool BasePop::CreatePop() {
    const std::string resource = TemplateResource();
    if (resource.empty()) return false;
    const Ref<Template> source = Resources::Load<Template>(resource);
    if (!source) return false;
    const Handle<PopupRoot> root = PopupRoot::Instance();
    if (!root) {
        Log::Warning(Format("POPUP:NO_ROOT:{0}", resource));
        return false;
    }
    viewObject = root->Place(source, foremost);
    if (!viewObject) return false;
    view = viewObject->GetComponent<BasePopView>();
    if (!view) {
        std::exchange(viewObject, nullptr)->Destroy();
        return false;
    }
    view->OnCloseEvent().Add({this, &BasePop::OnClickClose});
    view->OnDestroyEvent().Add({this, &BasePop::OnViewDestroyed});
    viewObject->SetActive(false);
    return true;
}

bool BasePop::MakeView() {
    try {
        return CreatePop();
    } catch (const std::bad_alloc& exception) {
        TellNotMade(exception);
    } catch (const MachineShortException& exception) {
        TellNotMade(exception);
    }
    return false;
}

void BasePop::TellNotMade(const std::exception& exception) {
    using Codes = Model::Domain::Code::LocaleCode::Codes;
    Log::Warning(Format("POPUP:CREATE_EXCEPT:{0}, EXCEPT:{1}", TemplateResource(), exception));
    DestroyPop();
    // The dialog is a popup too, and when the machine cannot make it either there is nobody left to tell.
    static bool isTelling = false;
    if (isTelling) return;
    isTelling = true;
    try {
        if (!SystemPop::IsOpened()) SystemPop::OpenForGame();
        SystemPop::Show(PopText(Codes::SYSTEM_POP_POPUP_FAIL_TITLE, "창을 열지 못했어요"),
                        PopText(Codes::SYSTEM_POP_PAGE_FAIL_MSG, "쓴 것도 잃은 것도 없어요. 잠시 후 다시 해 주세요."),
                        SystemPopBtnStyle::Ok, true, nullptr, exception.what());
    } catch (...) {
        isTelling = false;
        throw;
    }
    isTelling = false;
}

void BasePop::OnViewDestroyed() {
    // Gone without this presenter's Close: the popup ends here as a Close would end it, or else it would go on
    // believing itself open and shown, keep its place in the stack and the back key, and its holder would hand out a
    // presenter without a view.
    if (isOpened) {
        Close();
    } else {
        DestroyPop();
    }
    isOpened = false;
    isShown = false;
    hasEnded = true;
}

void BasePop::DestroyPop() {
    if (!view) return;
    for (Ref<PopEvent>* event : {&onShowEvent, &onHideEvent}) {
        if (*event) std::exchange(*event, nullptr)->Clear();
    }
    for (TaskHandle* task : {&openTask, &showTask, &hideTask}) {
        CoroutineTaskManager::RemoveTask(std::exchange(*task, nullptr));
    }
    isAppearing = false;
    view->OnDestroyEvent().Remove({this, &BasePop::OnViewDestroyed});
    if (const Handle<Node> node = std::exchange(viewObject, nullptr)) node->Destroy();
    view = nullptr;
    PopController::RemoveActive(this);
    PopController::RemoveLeaving(this);
}

}
