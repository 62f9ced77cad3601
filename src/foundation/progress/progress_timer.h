#pragma once

#include "engine/scene/component.h"
#include "foundation/namespaces.h"
#include "runtime/delegate.h"

namespace Extension::Lumo3D {

/// Turns frame time into a progress from 0 to 1. It counts for as long as it is enabled and not paused.
class ProgressTimer : public Component {
    COMPONENT(ProgressTimer, Component);

public:
    float Duration() const { return duration; }
    void SetDuration(float value) { duration = value; }
    /// Whether the progress of a timer without a duration is 1 rather than 0.
    bool DurationZeroIsComplete() const { return durationZeroIsComplete; }
    void SetDurationZeroIsComplete(bool value) { durationZeroIsComplete = value; }
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    bool IsPaused() const { return pause; }
    void SetPause(bool value) { pause = value; }
    /// Whether it starts again each time it is enabled.
    bool PlayAutomatically() const { return playAutomatically; }
    void SetPlayAutomatically(bool value) { playAutomatically = value; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    bool IfInactiveThenAlwaysZero() const { return ifInactiveThenAlwaysZero; }
    void SetIfInactiveThenAlwaysZero(bool value) { ifInactiveThenAlwaysZero = value; }
    const Delegate<void()>& OnPlay() const { return onPlay; }
    void SetOnPlay(Delegate<void()> value) { onPlay = std::move(value); }

    /// Back to the start; a pause stays.
    void Play();
    float AccumulateTime() const { return ReadsZero() ? 0 : accumulateTime; }
    float Progress() const;

    void OnEnable() override;
    void OnFrame() override;
    void OnRelease() override { onPlay = nullptr; }

private:
    bool ReadsZero() const { return ifInactiveThenAlwaysZero && !IsActiveAndEnabled(); }

    float duration = 0;
    bool durationZeroIsComplete = false;
    float speed = 1;
    bool pause = false;
    float accumulateTime = 0;
    bool playAutomatically = false;
    bool loop = false;
    bool ifInactiveThenAlwaysZero = false;
    Delegate<void()> onPlay;
};

}
