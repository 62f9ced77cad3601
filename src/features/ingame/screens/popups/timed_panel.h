#pragma once

#include "runtime/delegate.h"
#include "widgets/managed_ui_component.h"

namespace Program::View::InGameUI {

/// A panel of the play screen that lies over the lanes for a while. Its component stays on an active node and shows
/// or hides `target`; the timer hides the target when it runs out and then calls back.
class TimedPanel : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(TimedPanel, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    using Action = Delegate<void()>;

    bool IsShown() const { return target && target->IsActiveSelf(); }
    bool IsTimerRunning() const { return static_cast<bool>(timer); }

protected:
    void ShowTarget(bool shown);
    /// Without a target there is nothing to time, and `done` comes at once.
    void StartTimer(Action done);
    /// Hides the target; no callback.
    void StopTimer();
    void OnDestroy() override;

    Handle<Engine::Node> target;
    float seconds = 1;

private:
    Task RunTimer(Action done);

    TaskHandle timer;
};

}
