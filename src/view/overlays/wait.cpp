/*
 * Handles in a shared list are timed by the overlay's frame update, which reports progress and
 * retires those whose time is up. A separate count of locked handles drives the lock label and its
 * notices. Wherever a handle ends, it leaves the list and gives back its lock before its callback
 * runs, so a callback can start new handles or stop others without disturbing the bookkeeping.
 */
#include "view/overlays/wait.h"

#include "engine/scene/frame_time.h"
#include "view/overlays/screen_lock.h"

namespace Program::View {

using Engine::FrameTime;

REGISTER_COMPONENT(Wait, lockObject);

namespace {

[[clang::no_destroy]] ::Handle<Wait> instance;

}

void Wait::Handle::Complete() {
    progress = 1;
    callback.CallIfSet(Ref<Handle>(this));
}

Wait* Wait::Instance() { return instance.Get(); }

Ref<Wait::Handle> Wait::FireActive(float timeLength, bool locked, bool useProgress, OnProgressCallback callback) {
    Wait* wait = Instance();
    // Without an overlay nothing is stored, so the callback is never called.
    if (!wait) return nullptr;
    const Ref<Handle> handle = MakeRef<Handle>();
    handle->timeStart = FrameTime::RealNow();
    handle->timeLength = timeLength;
    handle->locked = locked;
    handle->useProgress = useProgress;
    handle->callback = std::move(callback);
    handle->isRunning = true;
    wait->list.Add(handle);
    if (locked) wait->IncreaseLock();
    SetIsActive(true);
    return handle;
}

bool Wait::Stop(const Ref<Handle>& handle, bool isCompleted, bool immediate) {
    Wait* wait = Instance();
    if (!wait || !handle || !handle->isRunning) return false;
    wait->Remove(handle);
    // Hiding comes before the callback, so a handle started there can bring the overlay back.
    if (immediate && wait->list.IsEmpty()) SetIsActive(false);
    if (isCompleted) handle->Complete();
    return true;
}

void Wait::StopAll(bool isComplete, bool immediate) {
    Wait* wait = Instance();
    if (!wait) return;
    // The list is emptied, every handle marked as stopped and the lock cleared before the first
    // callback, so handles and locks that callbacks add survive, and stopping a removed handle
    // again returns false.
    const List<Ref<Handle>> removed = std::exchange(wait->list, {});
    for (const Ref<Handle>& handle : removed) handle->isRunning = false;
    wait->ClearLock();
    if (immediate) SetIsActive(false);
    if (!isComplete) return;
    for (const Ref<Handle>& handle : removed) handle->Complete();
}

bool Wait::IsActive() { return Instance() && Instance()->IsActivated(); }

void Wait::SetIsActive(bool value) {
    if (Wait* wait = Instance(); wait && wait->IsActivated() != value) wait->SetActive(value);
}

void Wait::OnCreate() {
    Base::OnCreate();
    instance = this;
}

void Wait::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
    Base::OnDestroy();
}

void Wait::OnFrame() {
    const float now = FrameTime::RealNow();
    // A callback may start or stop handles: those it starts wait for the next frame, those it stops are skipped.
    for (const Ref<Handle>& handle : List<Ref<Handle>>(list)) {
        if (!handle->isRunning) continue;
        if (handle->timeLength > 0) {
            // A handle of length 2 started at 10 has progress 0.5 at 11. At 12.5 the ratio 1.25 is
            // clamped to exactly 1, which is why comparing for equality works.
            handle->progress = Math::Clamp01((now - handle->timeStart) / handle->timeLength);
            if (handle->progress == 1) {
                Remove(handle);
                handle->Complete();
            } else if (handle->useProgress) {
                handle->callback.CallIfSet(handle);
            }
        } else {
            Remove(handle);
            handle->Complete();
        }
    }
    // This checks the live list, not the copy, so handles started by callbacks keep the overlay
    // up.
    if (list.IsEmpty()) SetIsActive(false);
}

void Wait::IncreaseLock() {
    ++lockCount;
    // The label's own state marks the first lock; further ones only raise the count and send no
    // notice.
    if (!lockObject->IsActiveSelf()) {
        lockObject->SetActive(true);
        ScreenLock::Notify(SCREEN_LOCK, true);
    }
}

void Wait::DecreaseLock() {
    if (--lockCount <= 0) ClearLock();
}

void Wait::ClearLock() {
    lockCount = 0;
    if (lockObject->IsActiveSelf()) lockObject->SetActive(false);
    ScreenLock::Notify(SCREEN_LOCK, false);
}

// Callers pass only running handles, so a lock is given back once.
void Wait::Remove(const Ref<Handle>& handle) {
    handle->isRunning = false;
    list.Remove(handle);
    if (handle->locked) DecreaseLock();
}

}
