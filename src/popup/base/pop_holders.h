#pragma once

#include "core/events/global_event_manager.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "popup/base/base_pop.h"
#include "runtime/ordered_map.h"

namespace Program::Presents::PopupController {

namespace HolderDetail {

/// Every open holder closes when the application resets.
inline void RegistReset(const Core::CallbackGlobalEvent& callback) {
    Core::GlobalEventManager::Regist(Core::GlobalEvents::Category::System, Core::GlobalEvents::SystemType::Reset,
                                     callback);
}

inline void UnregistReset(const Core::CallbackGlobalEvent& callback) {
    Core::GlobalEventManager::Unregist(Core::GlobalEvents::Category::System, Core::GlobalEvents::SystemType::Reset,
                                       callback);
}

}

/// What the holders of one presenter share. `Holder` keeps the state of each kind of holder apart.
template <class Holder, class TInstance>
class SingleHolder {
public:
    static bool IsOpened() { return Held() && instance->IsOpened(); }
    static bool IsShown() { return Held() && instance->IsShown(); }
    static bool ForceBack() { return Held() && instance->ForceBack(); }
    static Ref<PopEvent> OnShowEvent() { return Held() ? instance->OnShowEvent() : nullptr; }
    static Ref<PopEvent> OnHideEvent() { return Held() ? instance->OnHideEvent() : nullptr; }
    /// Empty while there is none.
    static const Ref<TInstance>& Current() { return Held(); }

protected:
    /// The presenter, dropped once it has ended without the holder: its view went with the world that held it, as
    /// when the game quits and starts again in the same process, while this state lives on.
    static const Ref<TInstance>& Held() {
        if (instance && instance->HasEnded()) instance = nullptr;
        return instance;
    }

    [[clang::no_destroy]] static inline Ref<TInstance> instance;
};

/// At most one presenter, made by Open (or by Show) and dropped by Close; most popups use it. With immediate close the
/// presenter goes as soon as it has been hidden, and the next Show makes a new one with fresh data.
template <class TInstance>
class DynamicPop : public SingleHolder<DynamicPop<TInstance>, TInstance> {
    using Holder = SingleHolder<DynamicPop<TInstance>, TInstance>;
    using Holder::Held;
    using Holder::instance;

public:
    using Holder::IsOpened;
    /// False, changing nothing, when the popup is opened already.
    static bool Open(bool useImmediateClose = false, bool foremost = false, bool delayAlloc = false) {
        if (IsOpened()) return false;
        immediateClose = useImmediateClose;
        // One that never finished opening is replaced without a close.
        instance = MakeRef<TInstance>();
        instance->OnHideEvent()->Add(&DynamicPop::OnHidden);
        HolderDetail::UnregistReset(&DynamicPop::OnReset);
        HolderDetail::RegistReset(&DynamicPop::OnReset);
        return instance->Open(foremost, delayAlloc);
    }

    /// Loads the popup's template ahead of an Open in a later frame; nothing is opened.
    static void LoadAhead() {
        if (!IsOpened()) MakeRef<TInstance>()->LoadTemplate();
    }

    /// A popup with open tasks shows in the frame in which they end; this reports true before anything is seen.
    static bool Show(bool useImmediateClose = false, bool foremost = false, bool delayAlloc = false) {
        if (!IsOpened()) {
            Open(useImmediateClose, foremost, delayAlloc);
            if (Held() && instance->HasOpenTasks()) {
                CoroutineTaskManager::AddTask(FunctionShow());
                return true;
            }
        }
        return Held() && instance->Show();
    }

    static void Hide() {
        if (IsOpened()) instance->Hide();
    }

    /// A presenter still in its open chain stays.
    static void Close() {
        if (!IsOpened()) return;
        std::exchange(instance, nullptr)->Close();
        HolderDetail::UnregistReset(&DynamicPop::OnReset);
    }

    static void BindEvent(View::EventKey key, View::EventHandler handler) {
        if (IsOpened()) instance->BindEvent(key, std::move(handler));
    }

private:
    static void OnHidden() {
        if (immediateClose) Close();
    }

    static void OnReset(const Core::EventValues&) { Close(); }

    static Task FunctionShow() {
        while (Held() && !instance->IsOpened()) co_await NextFrame();
        if (Held()) instance->Show();
    }

    static inline bool immediateClose = false;
};

/// One presenter kept through any number of hides and shows until Close; a page opens it with itself and closes it
/// when it closes.
template <class TInstance>
class StaticPop : public SingleHolder<StaticPop<TInstance>, TInstance> {
    using Holder = SingleHolder<StaticPop<TInstance>, TInstance>;
    using Holder::Held;
    using Holder::instance;

public:
    static bool Open(bool foremost = false, bool delayAlloc = false) {
        if (!Held()) instance = MakeRef<TInstance>();
        HolderDetail::UnregistReset(&StaticPop::OnReset);
        HolderDetail::RegistReset(&StaticPop::OnReset);
        return instance->Open(foremost, delayAlloc);
    }

    static bool Show() {
        if (!Held()) return false;
        return instance->IsShown() || instance->Show();
    }

    static void Hide() {
        if (Held() && instance->IsShown()) instance->Hide();
    }

    /// Drops the presenter whatever its state.
    static void Close() {
        if (!Held()) return;
        std::exchange(instance, nullptr)->Close();
        HolderDetail::UnregistReset(&StaticPop::OnReset);
    }

    static void BindEvent(View::EventKey key, View::EventHandler handler) {
        if (Held()) instance->BindEvent(key, std::move(handler));
    }

private:
    static void OnReset(const Core::EventValues&) { Close(); }
};

/// A pool of presenters of one popup, for popups of which several can be on screen at once. Each is known by a key;
/// keys keep growing across closes, so a stale key never reaches a newer popup. -1 stands for none.
template <class TInstance>
class MultiplePop {
public:
    /// The first opener decides the settings; later opens change nothing.
    static bool Open(bool useImmediateClose = false, bool isForemost = false, bool isDelayAlloc = false,
                     int preOpenCount = 1) {
        if (isOpened) return true;
        isOpened = true;
        immediateClose = useImmediateClose;
        foremost = isForemost;
        delayAlloc = isDelayAlloc;
        Instances().Clear();
        for (int count = 0; count < preOpenCount; ++count) OpenNewPop();
        HolderDetail::RegistReset(&MultiplePop::OnReset);
        return true;
    }

    static void Close() {
        if (!isOpened) return;
        isOpened = false;
        for (const Ref<TInstance>& pop : Instances().Values()) pop->Close();
        Instances().Clear();
        HolderDetail::UnregistReset(&MultiplePop::OnReset);
    }

    static void Close(int64_t key) {
        if (!isOpened) return;
        if (const Ref<TInstance> pop = GetInstance(key)) pop->Close();
        Instances().Remove(key);
    }

    static void Show(int64_t key) {
        if (const Ref<TInstance> pop = GetInstance(key); pop && !pop->IsShown()) pop->Show();
    }

    static void Hide(int64_t key) {
        if (const Ref<TInstance> pop = GetInstance(key)) pop->Hide();
    }

    /// A presenter that is neither shown nor on its way to be, or a new one.
    static int64_t GetNextKey() {
        if (!isOpened) return -1;
        for (const auto& [key, pop] : Live()) {
            if (!pop->IsBusy()) return key;
        }
        return OpenNewPop();
    }

    static int64_t OpenNewPop() {
        if (!isOpened) return -1;
        const Ref<TInstance> pop = MakeRef<TInstance>();
        if (!pop->Open(foremost, delayAlloc)) return -1;
        const int64_t key = ++lastInstanceKey;
        Instances().Add(key, pop);
        if (immediateClose) pop->OnHideEvent()->Add([key] { Close(key); });
        return key;
    }

    static Ref<TInstance> GetInstance(int64_t key) { return isOpened ? Live().GetOrDefault(key) : nullptr; }
    static bool IsOpened() { return isOpened; }
    static bool IsShown(int64_t key) { return Ask(key, &TInstance::IsShown); }
    static bool ForceBack(int64_t key) { return Ask(key, &TInstance::ForceBack); }
    /// Whether the view object itself is switched on, whatever its parents say.
    static bool IsActive(int64_t key) {
        const Ref<TInstance> pop = GetInstance(key);
        return pop && pop->ViewObject() && pop->ViewObject()->IsActiveSelf();
    }
    static Ref<PopEvent> OnShowEvent(int64_t key) {
        const Ref<TInstance> pop = GetInstance(key);
        return pop ? pop->OnShowEvent() : nullptr;
    }
    static Ref<PopEvent> OnHideEvent(int64_t key) {
        const Ref<TInstance> pop = GetInstance(key);
        return pop ? pop->OnHideEvent() : nullptr;
    }
    static List<Ref<PopEvent>> OnShowEventAll() { return Events(&TInstance::OnShowEvent); }
    static List<Ref<PopEvent>> OnHideEventAll() { return Events(&TInstance::OnHideEvent); }
    static int Count() { return isOpened ? Live().Count() : 0; }

private:
    static OrderedMap<int64_t, Ref<TInstance>>& Instances() {
        [[clang::no_destroy]] static OrderedMap<int64_t, Ref<TInstance>> instances;
        return instances;
    }

    /// Without the presenters that ended by themselves: their views went with the world that held them, while the
    /// pool lives on.
    static OrderedMap<int64_t, Ref<TInstance>>& Live() {
        OrderedMap<int64_t, Ref<TInstance>>& instances = Instances();
        for (const int64_t key : instances.Keys()) {
            if (instances[key]->HasEnded()) instances.Remove(key);
        }
        return instances;
    }

    static bool Ask(int64_t key, bool (BasePop::*question)() const) {
        const Ref<TInstance> pop = GetInstance(key);
        return pop && (*pop.*question)();
    }

    static List<Ref<PopEvent>> Events(const Ref<PopEvent>& (BasePop::*event)() const) {
        List<Ref<PopEvent>> events;
        if (!isOpened) return events;
        for (const Ref<TInstance>& pop : Live().Values()) events.Add((*pop.*event)());
        return events;
    }

    static void OnReset(const Core::EventValues&) { Close(); }

    static inline bool isOpened = false;
    static inline int64_t lastInstanceKey = -1;
    static inline bool immediateClose = false;
    static inline bool foremost = false;
    static inline bool delayAlloc = false;
};

}
