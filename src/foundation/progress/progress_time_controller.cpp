#include "foundation/progress/progress_time_controller.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(ProgressTimeController, timers, timerStates);

void ProgressTimeController::OnCreate() {
    timerStates.Resize(timers.Count());
    for (int index = 0; index < timers.Count(); ++index) {
        const Handle<ProgressTimer>& timer = timers[index];
        if (!timer) continue;
        timer->SetOnPlay({this, [this, index] { OnTimerPlay(index); }});
        // Children are enabled before their parents, so this one has started before the hook was there.
        if (timer->PlayAutomatically() && timer->IsActiveAndEnabled()) timerStates[index] = true;
    }
}

void ProgressTimeController::OnTimerPlay(int index) {
    timerStates[index] = true;
    onTimeListener(index, 0);
}

void ProgressTimeController::OnLateFrame() {
    for (int index = 0; index < timers.Count(); ++index) {
        if (!timerStates[index] || !timers[index]) continue;
        const float progress = timers[index]->Progress();
        // Before the report, so that a listener can start the timer again.
        if (progress >= 1) timerStates[index] = false;
        onTimeListener(index, progress);
    }
}

}
