#pragma once

#include "engine/animation/clip_player.h"
#include "engine/ui/canvas_group.h"
#include "foundation/components/managed_component.h"
#include "runtime/delegate.h"

namespace Program::View::Content::InGame::Unit {

/// Counts a duration on the game clock and calls back when it is up; it can pause, and a paused timer never ends.
/// The play's banners, bursts and panels that close themselves use one.
class TimerBase : public Extension::Lumo3D::SetupableComponent {
    COMPONENT(TimerBase, SetupableComponent);

public:
    float Duration() const { return limitSec; }
    void SetDuration(float seconds) { limitSec = seconds; }
    const Delegate<void()>& OnCallbackDone() const { return onCallbackDone; }
    void SetOnCallbackDone(Delegate<void()> callback) { onCallbackDone = std::move(callback); }
    bool IsRunning() const { return isRunning; }
    bool IsPaused() const { return isPaused; }

    /// False when it could not start, on an inactive node: it has then ended at once, callback included. Starting a
    /// running timer starts it again.
    virtual bool DoStart();
    /// Ends without the callback.
    virtual void DoStop();
    /// Ends with the callback.
    void DoDone();
    /// False when there was nothing to pause or resume.
    virtual bool DoPause();
    virtual bool DoResume();

protected:
    void OnEnable() override;
    void OnFrame() override;
    void OnRelease() override { onCallbackDone = nullptr; }
    void CallBack();

    float limitSec = 1;
    bool isStartAutomatically = false;
    Delegate<void()> onCallbackDone;
    bool isRunning = false;
    bool isPaused = false;
    float finishTime = 0;
    float pauseStartTime = 0;
};

/// A timer that switches its target on for as long as it runs: the widget activates the target and starts the timer,
/// and the target goes off when the time is up or the timer is stopped.
class TimerInactive : public TimerBase {
    COMPONENT(TimerInactive, TimerBase);

public:
    const Handle<Node>& TargetObject() const { return targetObject; }
    void SetTargetObject(Handle<Node> target) { targetObject = std::move(target); }
    void SetActiveTarget(bool active);

    /// Runs only on a target that is switched on; otherwise it ends at once and leaves the target off.
    bool DoStart() override;
    void DoStop() override;

private:
    Handle<Node> targetObject;
};

/// A timer that shows a canvas group and plays a clip while it runs.
class TimerVisible : public TimerBase {
    COMPONENT(TimerVisible, TimerBase);

public:
    bool DoStart() override;
    void DoStop() override;
    bool DoPause() override;
    bool DoResume() override;

protected:
    void OnCreate() override;

private:
    bool isStartGroupAlphaMax = false;
    Handle<CanvasGroup> canvasGroup;
    Handle<ClipPlayer> anim;
};

}
