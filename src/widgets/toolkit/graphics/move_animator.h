#pragma once

#include "foundation/curves/interpolator.h"
#include "runtime/delegate.h"
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

/// Moves a rectangle from where a source rectangle is to where a destination is, along a curve, after a delay. It
/// plays from its first frame; to play again, ResetPositions and then SetIsPlaying(true).
class MoveAnimator : public ManagedUIComponent {
    COMPONENT(MoveAnimator, ManagedUIComponent);

public:
    const Handle<RectTransform>& Source() const { return source; }
    void SetSource(const Handle<RectTransform>& value) { source = value; }
    const Handle<RectTransform>& Destination() const { return destination; }
    void SetDestination(const Handle<RectTransform>& value) { destination = value; }
    Interpolator& GetInterpolator() { return interpolator; }
    void SetInterpolator(const Interpolator& value) { interpolator = value; }
    /// Called once, when the move ends.
    void SetPlayEndHandler(Delegate<void()> value) { playEndHandler = std::move(value); }
    float TotalTime() const { return duration + delay; }

    bool IsPlaying() const { return isPlaying; }
    /// Stays stopped while a rectangle is missing.
    void SetIsPlaying(bool value) { isPlaying = value && obj && source && destination; }

    void UpdatePositions();
    /// Back to the start: the time to 0, the rectangle onto the source.
    void ResetPositions();
    static Vector2 Linear(float t, Vector2 p1, Vector2 p2) { return (p2 - p1) * t + p1; }

    void OnFrame() override;
    void OnRelease() override;

private:
    float duration = 1;
    float delay = 0;
    Handle<RectTransform> obj;
    Handle<RectTransform> source;
    Handle<RectTransform> destination;
    Interpolator interpolator;
    Delegate<void()> playEndHandler;
    bool isPlaying = true;
    float currentTime = 0;
    Vector2 position;
};

}
