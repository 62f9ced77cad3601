#pragma once

#include "foundation/components/managed_component.h"
#include "foundation/curves/interpolator.h"
#include "runtime/delegate.h"

namespace Extension::Lumo3D {

/// Moves one value toward a target along the curve of one of its states. It has no frame step: each reading works the
/// progress out from the clock.
class NormalizedAction : public ManagedComponent {
    COMPONENT(NormalizedAction, ManagedComponent);

public:
    struct State {
        /// A state without a length is finished from the start.
        float GetProgress(float startTime, float currentTime) const;

        float totalTime = 0;
        Interpolator interpolator;
        STRUCT_FIELDS(totalTime, interpolator);
    };

    List<State>& Statuses() { return status; }
    int Count() const { return status.Count(); }
    /// Null for an index without a state. Never keep the pointer.
    const State* operator[](int index) const { return status.HasIndex(index) ? &status[index] : nullptr; }

    int CurrentIndex() const { return currentIndex; }
    void SetCurrentIndex(int index) { currentIndex = index; }
    const State* CurrentState() const { return (*this)[currentIndex]; }

    /// The clock in seconds; game time when there is none.
    const Delegate<float()>& CustomTimer() const { return customTimer; }
    void SetCustomTimer(Delegate<float()> timer) { customTimer = std::move(timer); }
    float CurrentTime() const;
    float StartTime() const { return startTime; }
    float TimeLength() const { return CurrentState() ? CurrentState()->totalTime : 0; }

    /// The target. Setting it makes the value jump there.
    float Value() const { return value; }
    void SetValue(float target);

    /// Starts from the value that is shown, so an interrupted move goes on without a jump.
    void Play(int stateIndex, float target);
    void Stop() { currentIndex = -1; }

    float Progress() const;
    bool IsPlaying() const { return Progress() < 1; }
    /// It never passes the target, even along a curve that overshoots.
    float CurrentValue() const;

    void OnRelease() override { customTimer = nullptr; }

private:
    List<State> status;
    int currentIndex = -1;
    float value = 1;
    float startValue = 0;
    Delegate<float()> customTimer;
    float startTime = 0;
};

}
