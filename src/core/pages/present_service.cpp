#include "core/pages/present_service.h"

#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/preferences.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "view/base/present_view.h"

namespace Program::Core {

using namespace Engine;

namespace {

void LogFailure(std::string_view tag, std::string_view pages, const std::exception& exception) {
    Log::Error(Format("PRESENT:{0}:{1}, EXCEPT:{2} {3}", tag, pages, exception, OriginOf(exception)));
}

/// As far as a held load gets: its pictures are drawn and its nodes built.
constexpr float BuiltProgress = 0.9f;

/// A scene that is held back would otherwise stay in memory for good.
void Abandon(const Ref<SceneOperation>& load) {
    if (load) load->Cancel();
}

/// The page's scene, held back until AdvanceLoad lets it in.
Ref<SceneOperation> LoadHeld(const PresentType& page) {
    const Ref<SceneOperation> load = Scenes::Load(page.Name());
    load->SetAllowActivation(false);
    return load;
}

}

void Present::Service::Guard(const char* tag, const auto& call) const {
    try {
        call();
    } catch (const std::exception& exception) {
        LogFailure(tag, presentType.Name(), exception);
    }
}

void Present::Service::CallPage(const char* tag, void (Present::*hook)()) const {
    if (const Ref<Present> page = loadedPresent) Guard(tag, [&] { ((*page).*hook)(); });
}

void Present::Service::CloseSingleton() {
    ClosePresent(nullptr);
    Abandon(asyncOper);
    if (wait) Abandon(wait->rule.Preloaded());
}

void Present::Service::OpenNext(Request request) {
    if (!PresentType::Find(request.presentType.Name())) {
        // Found out before the current page closes, so that the player is not left with an empty screen.
        Abandon(request.rule.Preloaded());
        return Guard("LOAD_EXCEPT", [&] { request.presentType.Create(); });
    }
    if (IsLoadUnderWay()) {
        if (!preloadPresent || !preloadPresent->HasGivenUp()) return Park(std::move(request));
        Abandon(std::exchange(asyncOper, nullptr));
        Abandon(std::exchange(asyncOperFakeOpenForGarbageCollect, nullptr));
        fastOpenWait = false;
    }

    ClosePresent(request.presentType);
    if (wait) {
        Abandon(request.rule.Preloaded());
        return Log::Error(Format("PRESENT:NEXT_DUPLICATED_EXCEPTION#2:{0}, WAIT:{1}", request.presentType.Name(),
                                 wait->presentType.Name()));
    }

    presentTypePrev = std::exchange(presentType, request.presentType);
    openArg = std::move(request.openArg);
    openCallback = std::move(request.callback);
    isChanging = true;
    Preferences::Save();

    const int32_t generation = presentGeneration;
    Guard("LOAD_EXCEPT", [&] {
        const Ref<Present> page = preloadPresent = presentType.Create();
        page->OnPreloading();
    });
    if (preloadPresent && generation == presentGeneration) return StartLoad(request.rule);

    // The page could not be made, or has already asked for another.
    Abandon(request.rule.Preloaded());
    isChanging = IsLoadUnderWay();
}

void Present::Service::Park(Request request) {
    if (!wait) {
        wait = std::move(request);
        return;
    }
    Abandon(request.rule.Preloaded());
    Log::Error(Format("PRESENT:NEXT_DUPLICATED_EXCEPTION#1:{0}, RULE:{1}, ARG:{2}, WAIT:{3}, CURRENT:{4}",
                      request.presentType.Name(), request.rule, request.openArg, wait->presentType, presentType));
}

void Present::Service::StartLoad(const LoadRuleData& rule) {
    switch (rule.Rule()) {
        case LoadRule::FlushGarbage: asyncOperFakeOpenForGarbageCollect = Scenes::Load("Next"); break;
        case LoadRule::Direct:
            fastOpenWait = !preloadPresent->DoOpen();
            if (!fastOpenWait) asyncOper = LoadHeld(presentType);
            break;
        case LoadRule::PreloadedScene: asyncOper = rule.Preloaded(); break;
    }
}

bool Present::Service::AdvanceLoad() {
    if (fastOpenWait || asyncOperFakeOpenForGarbageCollect) {
        const bool isFlushed = fastOpenWait || asyncOperFakeOpenForGarbageCollect->IsDone();
        if (!isFlushed || !preloadPresent->DoOpen()) return false;
        fastOpenWait = false;
        asyncOperFakeOpenForGarbageCollect = nullptr;
        asyncOper = LoadHeld(presentType);
    }
    // The workers draw the scene's pictures over the frames before it is built; then one frame's end builds its nodes
    // and the next one's adds them, so that no frame does all of it. The old page has gone already, behind the fade
    // that its caller put up.
    asyncOper->SetAllowActivation(asyncOper->Progress() >= BuiltProgress);
    preloadPresent->loadingProgress = asyncOper->Progress();
    return asyncOper->IsDone();
}

void Present::Service::FinishLoad() {
    // The page may ask for the next one while it opens, and that request brings its own callback.
    const Action callback = std::exchange(openCallback, nullptr);
    const std::string failure = asyncOper->Error();
    asyncOper = nullptr;
    OpenPresent(failure);
    Guard("OPEN_CALLBACK_EXCEPT", [&] { callback.CallIfSet(); });
    Guard("OPEN_LISTENER_EXCEPT", [&] { openListener.CallIfSet(); });
    isChanging = IsLoadUnderWay();
}

void Present::Service::OpenPresent(const std::string& failure) {
    const Handle<View::PresentView> view = FindView();
    if (const Handle<Node> oldRoot = std::exchange(unloadWaitObj, nullptr)) Scenes::Unload(oldRoot->GetScene()->Name());
    if (!view) {
        if (const Ref<Present> page = preloadPresent) {
            Guard("LOAD_FAILED_EXCEPT", [&] { page->OnLoadFailed(failure.empty() ? "no view" : failure); });
        }
        return;
    }

    const Ref<Present> page = loadedPresent = std::exchange(preloadPresent, nullptr);
    // The quick taps that went on while it loaded must not land on it, whatever began them.
    EventSystem::EndTapSeries();
    page->abstractView = view;
    if (hideCount > 0) ShowView(false);
    page->loadingProgress = 1;
    page->isPresentOpened = true;
    const Any arg = std::exchange(openArg, {});
    if (page->MayOpenAgain()) lastPlace = Place{presentType, arg};
    Guard("OPEN_EXCEPT", [&] { page->OnOpen(arg); });
}

Handle<View::PresentView> Present::Service::FindView() const {
    const std::string name = presentType.Name();
    // When a page fades into itself, its old scene is still there under the same name.
    const Handle<Node> root = Scenes::Roots().Find([&](const Handle<Node>& node) {
        return node->Name() == name && node->GetScene()->Name() == name && node != unloadWaitObj;
    });
    if (!root) {
        Log::Error("PRESENT:ERROR:VIEW_NOT_FOUND:" + name);
        return nullptr;
    }
    const Handle<View::PresentView> view = root->GetComponent<View::PresentView>();
    if (!view) Log::Error("PRESENT:ERROR:VIEW_COMPONENT_NOT_FOUND:" + name);
    return view;
}

void Present::Service::ClosePresent(const PresentType& nextPresent) {
    ++presentGeneration;
    const Ref<Present> page = loadedPresent ? loadedPresent : preloadPresent;
    if (!page) return;
    // The press that leaves a page is the last that it takes: the rest of a quick double tap on that spot belongs to
    // no button of the next page, which may open under the finger.
    EventSystem::EndTapSeries();

    try {
        // Asked before it closes, while it still knows where the player is on it.
        if (page == loadedPresent && lastPlace && lastPlace->presentType == presentType) {
            lastPlace->openArg = page->OpenArgAgain(lastPlace->openArg);
        }
        page->CloseState();
        page->tasks.Clear();
        page->OnClose(nextPresent);
    } catch (const std::exception& exception) {
        LogFailure("CLOSE_EXCEPT", presentType.Name() + ", NEXT:" + nextPresent.Name(), exception);
    }
    // Also after a failure: the old view must not stay on screen, and a task that is left would keep its page alive.
    if (const Handle<View::PresentView> view = std::exchange(page->abstractView, nullptr)) {
        unloadWaitObj = view->GetNode();
        unloadWaitObj->SetActive(false);
    }
    page->stateTasks = page->stateCloseTasks = page->tasks = {};
    preloadPresent = loadedPresent = nullptr;
}

void Present::Service::Update() {
    if (isResumeStart) Resume();
    if (isSuspended) return;

    const bool opensNow = preloadPresent && IsLoadUnderWay();
    if (opensNow) {
        if (!AdvanceLoad()) return;
        FinishLoad();
    }

    CallPage("UPDATE_EXCEPT", &Present::OnUpdate);
    if (loadedPresent) Guard("STATETASK_EXCEPT", [&] { loadedPresent->stateTasks(); });
    if (loadedPresent) Guard("TASK_EXCEPT", [&] { loadedPresent->tasks(); });

    if (opensNow && wait) OpenNext(*std::exchange(wait, std::nullopt));
    if (Input::WasKeyPressed(Key::Escape)) Back();
}

void Present::Service::LateUpdate() { CallPage("UPDATE_EXCEPT", &Present::OnLateUpdate); }

void Present::Service::Back() {
    if (!isEnableBackButton) return;
    BackPreProcessResult result = BackPreProcessResult::None;
    if (backPreProcess) Guard("BACK_PREPROCESS_EXCEPT", [&] { result = backPreProcess(); });
    if (result == BackPreProcessResult::CancelBack) return;
    if (result == BackPreProcessResult::None) CallPage("BACK_EXCEPT", &Present::OnBack);
    Guard("BACK_POSTPROCESS_EXCEPT", [&] { backPostProcess.CallIfSet(); });
}

void Present::Service::Suspend() {
    if (std::exchange(isSuspended, true) || !loadedPresent) return;
    loadedPresent->isPresentSuspended = true;
    CallPage("SUSPEND_EXCEPT", &Present::OnAppSuspend);
}

void Present::Service::Resume() {
    isResumeStart = isSuspended = false;
    if (loadedPresent && std::exchange(loadedPresent->isPresentSuspended, false)) {
        CallPage("RESUME_EXCEPT", &Present::OnAppResume);
    }
}

void Present::Service::ShowView(bool isShown) const {
    if (loadedPresent && loadedPresent->abstractView) loadedPresent->abstractView->SetShow(isShown);
}

}
