#pragma once

#include "engine/ui/text.h"
#include "runtime/delegate.h"
#include "widgets/managed_ui_component.h"

namespace Program::View {

/// Timed handles that keep the wait overlay up. While any handle runs the overlay covers the screen; while a locked one
/// runs the lock label shows too, and the back key is refused. The page framework holds a locked handle through a
/// fading page change; popups use unlocked ones as short timers. Handles run on real time, so they also end while the
/// game is paused.
class Wait : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(Wait, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    static constexpr int32_t SCREEN_LOCK = 7774;

    class Handle;
    /// Called with progress every frame when asked for, and once with progress 1 at the end.
    using OnProgressCallback = Delegate<void(const Ref<Handle>&)>;

    class Handle : public Object {
    public:
        float TimeStart() const { return timeStart; }
        float TimeLength() const { return timeLength; }
        bool Locked() const { return locked; }
        bool UseProgress() const { return useProgress; }
        const OnProgressCallback& Callback() const { return callback; }
        float Progress() const { return progress; }
        void SetProgress(float value) { progress = value; }

        /// Reports the end now; the handle keeps running until it is stopped or its time is up.
        void Complete();

    private:
        friend class Wait;

        float timeStart = 0;
        float timeLength = 0;
        bool locked = false;
        bool useProgress = false;
        OnProgressCallback callback;
        float progress = 0;
        bool isRunning = false;
    };

    /// A length of 0 or less ends at the overlay's next frame. Empty without a wait overlay.
    static Ref<Handle> Active(float timeLength, bool locked, OnProgressCallback callback) {
        return FireActive(timeLength, locked, false, std::move(callback));
    }
    static Ref<Handle> ActiveWithProgress(float timeLength, bool locked, OnProgressCallback callback) {
        return FireActive(timeLength, locked, true, std::move(callback));
    }
    static Ref<Handle> FireActive(float timeLength, bool locked, bool useProgress, OnProgressCallback callback);

    /// False when the handle is not running. Without `immediate` the overlay goes at its next frame, once nothing runs.
    static bool Stop(const Ref<Handle>& handle, bool isCompleted, bool immediate = false);
    /// With `isComplete` each handle reports its end afterwards, in the order they were started.
    static void StopAll(bool isComplete, bool immediate = false);

    static bool IsActive();
    static void SetIsActive(bool value);

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    static Wait* Instance();

    void IncreaseLock();
    void DecreaseLock();
    void ClearLock();
    /// Takes the handle out of the list, and its lock with it.
    void Remove(const Ref<Handle>& handle);

    /// The lock label, shown while a locked handle runs.
    ::Handle<Engine::Node> lockObject;
    List<Ref<Handle>> list;
    int32_t lockCount = 0;
};

}
