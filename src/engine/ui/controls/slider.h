#pragma once

#include "engine/ui/controls/track_control.h"

namespace Engine {

/// Picks a value between two limits. `fill` stretches from the start of its parent to the value.
class Slider : public TrackControl {
    COMPONENT(Slider, TrackControl);

public:
    /// Changing a limit brings the value inside, which counts as a change.
    float MinValue() const { return minValue; }
    void SetMinValue(float limit);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float limit);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float NormalizedValue() const { return Math::InverseLerp(minValue, maxValue, Value()); }
    void SetNormalizedValue(float share) { SetValue(Math::Lerp(minValue, maxValue, share)); }

    Handle<RectTransform> FillRect() const { return fill; }

protected:
    float Limit(float wanted) const override;
    void ShowValue() override;
    void MoveTo(float share) override { SetNormalizedValue(share); }
    float HandleShare() const override { return NormalizedValue(); }
    Handle<RectTransform> Track() const override;

private:
    Handle<RectTransform> fill;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
};

}
