#pragma once

#include "foundation/components/managed_component.h"
#include "foundation/progress/progress_timer.h"
#include "runtime/listeners.h"

namespace Extension::Lumo3D {

/// Reports each of its timers in every late frame, from its start until it has reached 1. It takes over their OnPlay.
class ProgressTimeController : public ManagedComponent {
    COMPONENT(ProgressTimeController, ManagedComponent);

public:
    const List<Handle<ProgressTimer>>& GetTimers() const { return timers; }
    /// Which of them are being reported.
    const List<bool>& GetStates() const { return timerStates; }
    /// Gets a timer's index and its progress.
    Listeners<void(int, float)>& TimeListener() { return onTimeListener; }

    void OnCreate() override;
    void OnLateFrame() override;
    void OnRelease() override { onTimeListener.Clear(); }

private:
    void OnTimerPlay(int index);

    List<Handle<ProgressTimer>> timers;
    List<bool> timerStates;
    Listeners<void(int, float)> onTimeListener;
};

}
