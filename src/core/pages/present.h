#pragma once

#include "core/pages/present_type.h"
#include "core/services/internal_singleton.h"
#include "foundation/cancellable_signal.h"
#include "foundation/namespaces.h"
#include "runtime/any.h"
#include "runtime/listeners.h"

namespace Engine {
class SceneOperation;
}

namespace Program::View {
class PresentView;
}

namespace Program::Core {

/// The base of every page, and in its static operations the service that keeps exactly one of them current. A page's
/// exceptions are logged, and the game goes on. docs/pages.md shows how to write one.
class Present : public InternalSingleton<Present> {
public:
    enum class LoadRule {
        /// Passes through the empty scene "Next", so that the old page's memory is free before the new one loads.
        FlushGarbage,
        Direct,
        /// Takes over a load that the caller has started.
        PreloadedScene,
    };

    class LoadRuleData {
    public:
        static const LoadRuleData FlushGarbage, Direct;

        explicit LoadRuleData(bool isDirect) : rule(isDirect ? LoadRule::Direct : LoadRule::FlushGarbage) {}
        explicit LoadRuleData(Ref<Engine::SceneOperation> preloaded)
            : rule(LoadRule::PreloadedScene), preloadedScene(std::move(preloaded)) {}

        LoadRule Rule() const { return rule; }
        const Ref<Engine::SceneOperation>& Preloaded() const { return preloadedScene; }
        std::string ToString() const;

    private:
        LoadRule rule;
        Ref<Engine::SceneOperation> preloadedScene;
    };

    enum class BackPreProcessResult { None, CancelBack, GoToPostProcess };
    using BackPreProcessCallback = Delegate<BackPreProcessResult()>;
    using BackPostProcessCallback = Delegate<void()>;
    using Action = Delegate<void()>;

    static constexpr int32_t NoState = -1;
    static LoadRuleData DefaultLoadRule;

    // The service.

    static void Open();

    /// Closes the current page at once; `callback` runs when the new one has opened. During a load one request waits
    /// its turn, and a further one is dropped with an error.
    static void OpenNextPresent(PresentType presentType, std::optional<LoadRuleData> rule = {}, Any openArg = {},
                                Action callback = {});

    /// Empty from a request until its page has opened.
    static Ref<Present> CurrentPresent();
    /// The page that is open or loading.
    static PresentType CurrentPresentType();
    /// Whether the page that is open or loading has this name; false while there are no pages.
    static bool IsCurrent(std::string_view name);
    static PresentType PrevPresentType();
    static bool IsLoading();
    static bool IsChanging();
    /// Runs each time that a page has opened.
    static Action OpenListener();
    static void SetOpenListener(Action listener);

    /// The back key: the pre-process, the page's OnBack, the post-process. It does nothing until it is enabled.
    static void Back();
    static bool IsEnableBackButton();
    static void SetIsEnableBackButton(bool value);
    static BackPreProcessCallback BackPreProcess();
    static void SetBackPreProcess(BackPreProcessCallback callback);
    static BackPostProcessCallback BackPostProcess();
    static void SetBackPostProcess(BackPostProcessCallback callback);

    /// Counted: the view, of this page or a later one, stays hidden until each Hide has had its Show.
    static void Hide();
    static void Show();
    static bool IsShown();

    /// Cancelled by the next page change, and when the service closes.
    static Ref<Extension::CancellableSignal> CreateGenericSignal();

    /// For App. A resume takes effect in the next frame.
    static void UpdatePresent();
    static void LateUpdatePresent();
    static void AppSuspend();
    static void AppResume();
    static bool IsSuspended();

    // A page.

    float LoadingProgress() const { return loadingProgress; }
    /// It stays true once the page has closed.
    bool IsPresentOpened() const { return isPresentOpened; }
    bool IsPresentSuspended() const { return isPresentSuspended; }
    /// Empty before the page opens and after it has closed.
    Handle<View::PresentView> AbstractView() const { return abstractView; }
    /// Makes the view invisible for good.
    void Discard();

    /// Ends the present state first, even when it is the same one. Add the new state's tasks afterwards.
    void SetState(RuntimeDetail::Whole auto value) {
        CloseState();
        state = static_cast<int32_t>(value);
    }
    bool IsCurrentState(RuntimeDetail::Whole auto value) const { return state == static_cast<int32_t>(value); }
    /// A new page is in state 0.
    int32_t GetState() const { return state; }
    void CloseState();

    /// Run in every frame, after OnUpdate, until the state ends.
    void AddStateTask(Action task) { stateTasks.Add(std::move(task)); }
    void RemoveStateTask(const Action& task) { stateTasks.Remove(task); }
    void ResetStateTask(Action task) { Replace(stateTasks, std::move(task)); }
    void ClearStateTask() { stateTasks.Clear(); }

    /// Run once, when the state ends.
    void AddStateCloseEvent(Action call) { stateCloseTasks.Add(std::move(call)); }
    void RemoveStateCloseEvent(const Action& call) { stateCloseTasks.Remove(call); }
    void ResetStateCloseEvent(Action call) { Replace(stateCloseTasks, std::move(call)); }
    void ClearStateCloseEvent() { stateCloseTasks.Clear(); }

    /// Run in every frame, after the state's tasks, until the page closes.
    void AddTask(Action task) { tasks.Add(std::move(task)); }
    void RemoveTask(const Action& task) { tasks.Remove(task); }
    void ResetTask(Action task) { Replace(tasks, std::move(task)); }
    void ClearTask() { tasks.Clear(); }

protected:
    /// The page's scene starts to load once this holds.
    virtual bool DoOpen() const { return true; }
    /// The page will not open whatever the frames bring, as when what it loads ahead has failed: its load is
    /// dropped, and the page that it asks for next opens at once instead of waiting for a load that cannot end.
    virtual bool HasGivenUp() const { return false; }
    virtual void OnPreloading() {}
    /// The page's scene could not be built, as when memory ran out while its pictures were drawn, or it holds no view:
    /// the page will not open. By default the player is told and the last page that may open again opens as it
    /// opened, so that nothing is spent and the next tap is taken there; with no such page, or when that fails too,
    /// the dialog tries this one again. A page with a way back of its own answers here instead.
    virtual void OnLoadFailed(const std::string& reason);
    /// The argument that the page now loading is to open with: what an OnLoadFailed of its own has to go on.
    static const Any& LoadingOpenArg();
    /// Whether a page that cannot be built may send the player back here, opened again with the same argument. A
    /// play, a result or a story would play or count once more.
    virtual bool MayOpenAgain() const { return true; }
    /// The argument that opens the page again where the player left it, given the one that it opened with: a page with
    /// places of its own, such as the lobby's tabs, names the one it is on.
    virtual Any OpenArgAgain(const Any& openedWith) const { return openedWith; }
    virtual void OnOpen(const Any& /*openArg*/) {}
    /// `nextPresent` is empty when the application closes; the view is then already gone. A page that is still loading
    /// is closed too.
    virtual void OnClose(const PresentType& /*nextPresent*/) {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnBack() {}
    virtual void OnAppSuspend() {}
    virtual void OnAppResume() {}

private:
    friend InternalSingleton;
    /// In present_service.h.
    class Service;

    static void Replace(Listeners<void()>& actions, Action action);

    Handle<View::PresentView> abstractView;
    Listeners<void()> stateTasks;
    Listeners<void()> stateCloseTasks;
    Listeners<void()> tasks;
    int32_t state = 0;
    float loadingProgress = 0;
    bool isPresentOpened = false;
    bool isPresentSuspended = false;
};

}
