/*
 * Keeps a busy overlay on for as long as polled callbacks report unfinished work. On adds a
 * callback and asks for the overlay, directly or through the ShowAfterDelay task; OnFrame polls
 * the list while the overlay is on and switches it off when the list runs empty. OnActive makes
 * the switch and starts the clip, and OnLateFrame reports the clip's end and hides the node after
 * the outro. The static calls share one instance, the latest created.
 */
#include "view/overlays/loading_indicator.h"

#include "engine/scene/frame_time.h"
#include "foundation/cancellable_signal.h"
#include "foundation/lumo_extension.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "view/overlays/screen_lock.h"

namespace Program::View {

using namespace Engine;
using Extension::CancellableSignal;
using Extension::Lumo3D::CoroutineTaskManager;

REGISTER_COMPONENT(LoadingIndicator, Optional(introOutro), Optional(objectAnim));

namespace {

[[clang::no_destroy]] Handle<LoadingIndicator> instance;

constexpr std::string_view IntroClip = "Intro";
constexpr std::string_view OutroClip = "Outro";

}

LoadingIndicator* LoadingIndicator::Instance() { return instance.Get(); }

void LoadingIndicator::On(IsDoneCallback callback, float delay) {
    if (!callback) throw ArgumentNullException("LOADING_INDICATOR:ON:EXCEPT:BAD_CALLBACK");
    LoadingIndicator* indicator = Instance();
    if (!indicator) return;
    indicator->list.Add(std::move(callback));
    SetActiveWithDelay(true, delay);
}

void LoadingIndicator::Close(bool immediate) {
    LoadingIndicator* indicator = Instance();
    if (!indicator) return;
    // An empty list also ends a pending delay, because its signal asks IsDone; an overlay already
    // on goes at the next OnFrame.
    indicator->list.Clear();
    if (immediate) SetActiveWithDelay(false, 0);
}

bool LoadingIndicator::IsActive() { return Instance() && Instance()->activate; }

void LoadingIndicator::SetActiveWithDelay(bool value, float delay) {
    LoadingIndicator* indicator = Instance();
    if (!indicator || value == indicator->activate) return;
    if (!value || delay <= 0) return indicator->OnActive(value);

    // A nonzero wait means a task is already counting down, so only its time is shortened: with
    // 0.5 left, a request for 0.2 leaves 0.2 and a longer one changes nothing.
    if (indicator->waitForDelay != 0) {
        indicator->waitForDelay = std::min(indicator->waitForDelay, delay);
        return;
    }
    indicator->waitForDelay = delay;
    const int32_t generation = indicator->generation;
    const Handle<LoadingIndicator> watched = indicator;
    CoroutineTaskManager::AddTask(ShowAfterDelay(MakeRef<CancellableSignal>([watched, generation] {
        // The handle is tested first, as the other two tests read the indicator. OnActive raises
        // the generation, so a wait ends when the indicator was switched meanwhile; it also ends
        // when the work finishes before the delay does.
        return !watched || watched->generation != generation || watched->IsDone();
    })));
}

Task LoadingIndicator::ShowAfterDelay(Ref<CancellableSignal> signal) {
    float last = FrameTime::RealNow();
    co_await NextFrame();
    while (true) {
        if (CancellableSignal::IsCancelled(signal)) {
            if (LoadingIndicator* indicator = Instance()) indicator->waitForDelay = 0;
            co_return;
        }
        LoadingIndicator& indicator = *Instance();
        const float now = FrameTime::RealNow();
        indicator.waitForDelay = std::max(0.0f, indicator.waitForDelay - (now - last));
        last = now;
        if (indicator.waitForDelay <= 0) co_return indicator.OnActive(true);
        co_await NextFrame();
    }
}

Action LoadingIndicator::IntroDone() { return Instance() ? Instance()->introDone : nullptr; }

void LoadingIndicator::SetIntroDone(Action value) {
    if (LoadingIndicator* indicator = Instance()) indicator->introDone = std::move(value);
}

Action LoadingIndicator::OutroDone() { return Instance() ? Instance()->outroDone : nullptr; }

void LoadingIndicator::SetOutroDone(Action value) {
    if (LoadingIndicator* indicator = Instance()) indicator->outroDone = std::move(value);
}

bool LoadingIndicator::IsDone() {
    // Walks a copy, since Remove changes the list during the loop.
    for (const IsDoneCallback& callback : List<IsDoneCallback>(list)) {
        if (callback()) list.Remove(callback);
    }
    return list.IsEmpty();
}

void LoadingIndicator::OnActive(bool value) {
    activate = value;
    waitForDelay = 0;
    ++generation;
    ScreenLock::Notify(SCREEN_LOCK, value);

    if (introOutro) {
        // The clips play on this node or below, so it must be on before the intro starts.
        if (value) SetActive(true);
        float reversed = 0;
        const std::string_view cutShort = value ? OutroClip : IntroClip;
        if (inOutAction && introOutro->IsPlaying(cutShort)) {
            // A clip cut off at 0.3 lets the opposite one start at 0.7. The time is read before
            // the next clip is rewound and played, and before the interrupted clip's callback
            // runs.
            reversed = 1 - introOutro->State(cutShort)->NormalizedTime();
            (value ? outroDone : introDone).CallIfSet();
        }
        const std::string_view next = value ? IntroClip : OutroClip;
        introOutro->SetEnabled(true);
        introOutro->Rewind(next);
        introOutro->Play(next);
        if (reversed > 0) {
            introOutro->State(next)->SetNormalizedTime(reversed);
            introOutro->Sample();
        }
        inOutAction = true;
        // The node stays on so that the outro can be seen; OnLateFrame switches it off afterwards.
        if (!value) return;
    } else {
        inOutAction = false;
    }
    SetActive(value);
    if (value) Extension::Lumo3D::LumoExtension::ForcePlay(objectAnim, true);
}

void LoadingIndicator::OnCreate() {
    Base::OnCreate();
    instance = this;
}

void LoadingIndicator::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
    Base::OnDestroy();
}

void LoadingIndicator::OnFrame() {
    if (activate && IsDone()) SetActiveWithDelay(false, 0);
}

void LoadingIndicator::OnLateFrame() {
    // inOutAction is set only where introOutro exists, so testing it first guards the call.
    if (!inOutAction || introOutro->IsPlaying()) return;
    inOutAction = false;
    if (activate) return introDone.CallIfSet();
    outroDone.CallIfSet();
    SetActive(false);
}

}
