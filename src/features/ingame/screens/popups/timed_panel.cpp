/*
 * Shows a target for a set time and calls back once it is hidden; one timer runs at a time, as
 * starting another stops the first.
 */
#include "features/ingame/screens/popups/timed_panel.h"

namespace Program::View::InGameUI {

REGISTER_COMPONENT(TimedPanel, target, seconds);

void TimedPanel::ShowTarget(bool shown) {
    if (target && target->IsActiveSelf() != shown) target->SetActive(shown);
}

void TimedPanel::StartTimer(Action done) {
    StopTask(timer);
    if (!target || !target->IsActiveSelf() || !GetNode()->IsActiveInHierarchy()) {
        ShowTarget(false);
        if (done) done();
        return;
    }
    timer = StartTask(RunTimer(std::move(done)));
}

void TimedPanel::StopTimer() {
    StopTask(timer);
    ShowTarget(false);
}

Task TimedPanel::RunTimer(Action done) {
    co_await Seconds(seconds);
    ShowTarget(false);
    // Cleared before the callback, so that a timer started from within `done` keeps its handle.
    timer = nullptr;
    if (done) done();
}

void TimedPanel::OnDestroy() {
    StopTask(timer);
    Base::OnDestroy();
}

}
