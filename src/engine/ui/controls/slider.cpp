/*
 * Shows a value between two limits as a share of the track, and sends each change of a limit
 * through SetValue, so that listeners hear of a value that had to move.
 */
#include "engine/ui/controls/slider.h"

#include "engine/scene/rect_transform.h"

namespace Engine {

REGISTER_COMPONENT(Slider, Optional(fill), minValue, maxValue, wholeNumbers);

void Slider::SetMinValue(float limit) {
    minValue = limit;
    SetValue(Value());
}

void Slider::SetMaxValue(float limit) {
    maxValue = limit;
    SetValue(Value());
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    SetValue(Value());
}

float Slider::Limit(float wanted) const {
    // Clamping comes last, so rounding cannot carry the value past a limit: with a maximum of 2.5,
    // 2.6 rounds to 3 and ends at 2.5.
    return Math::Clamp(wholeNumbers ? std::nearbyint(wanted) : wanted, minValue, maxValue);
}

// Without a handle, touches are measured on the rectangle that the fill is anchored in.
Handle<RectTransform> Slider::Track() const { return fill && !HandleRect() ? fill->Parent() : Base::Track(); }

void Slider::ShowValue() {
    if (fill) Span(*fill, 0, NormalizedValue());
    if (HandleRect()) Span(*HandleRect(), NormalizedValue(), NormalizedValue());
}

}
