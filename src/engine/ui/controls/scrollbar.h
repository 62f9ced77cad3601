#pragma once

#include "engine/ui/controls/track_control.h"

namespace Engine {

/// A value from 0 to 1 with a handle whose length shows how much is in view. One that serves a vertical scroll view
/// runs BottomToTop.
class Scrollbar : public TrackControl {
    COMPONENT(Scrollbar, TrackControl);

public:
    /// The handle's share of the track.
    float Size() const { return handleSize; }
    void SetSize(float share);

protected:
    float Limit(float wanted) const override { return Math::Clamp01(wanted); }
    void ShowValue() override;
    void MoveTo(float share) override;
    float HandleShare() const override { return Value() * (1 - ShownSize()) + ShownSize() / 2; }

private:
    float ShownSize() const { return Math::Clamp(handleSize, leastHandleSize, 1); }

    float handleSize = 0.2f;
    /// Keeps the handle of a very long list large enough to take.
    float leastHandleSize = 0.08f;
};

}
