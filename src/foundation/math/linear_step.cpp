/*
 * Converts between a slider position from 0 to 1, a step index, an option number and a value
 * between two ends. The step count is worked out from the two option bounds on each call, so a
 * changed bound takes effect at once. The conversions that snap to a step all go through
 * ToSteppedNormal, which clamps and rounds.
 */
#include "foundation/math/linear_step.h"

#include "runtime/format.h"
#include "runtime/numeric.h"

namespace Extension::Lumo3D {

// Options from -2 to 3 make 3 + 2 = 5 steps. The 64-bit sum keeps the absolute value of the lowest
// int32_t from overflowing.
uint32_t LinearStep::NumberOfSteps() const { return SaturatingCast<uint32_t>(maxStep + std::abs(int64_t{minStep})); }

float LinearStep::Unit() const { return Steps() == 0 ? 0 : Range() / Steps(); }

float LinearStep::NormalToValue(float normal) const { return Engine::Math::Lerp(start, end, normal); }

int32_t LinearStep::NormalToOptionValue(float normal) const {
    // Truncation goes toward 0: with options from -5 to 5, the position 0.37 gives -1.3 and so the
    // option -1.
    return TruncateToInt(Engine::Math::Lerp(static_cast<float>(minStep), static_cast<float>(maxStep), normal));
}

uint32_t LinearStep::NormalToStep(float normal) const { return RoundToInt<uint32_t>(Steps() * normal); }

float LinearStep::OptionValueToNormal(int32_t value) const {
    return static_cast<float>(int64_t{value} + maxStep) / Steps();
}

float LinearStep::ToSteppedNormal(float normal) const {
    normal = Clamp01(normal);
    // A tie goes to the even step: of 4 steps, 0.375 gives 1.5 and 0.625 gives 2.5, and both end
    // at step 2, or 0.5. Without steps the position stays continuous.
    return Steps() == 0 ? normal : Clamp01(RoundHalfEven(normal * Steps()) / Steps());
}

float LinearStep::ToSteppedNormalWithValue(float value) const {
    return Range() == 0 ? 0 : ToSteppedNormal((value - start) / Range());
}

float LinearStep::ToSteppedNormalWithStep(uint32_t step) const {
    return Steps() == 0 ? 0 : ToSteppedNormal(static_cast<float>(step) / Steps());
}

uint32_t LinearStep::ToClampedStep(uint32_t step) const { return std::min(step, NumberOfSteps()); }

std::string LinearStep::ToString() const {
    return Format("{{Start:{0}, End:{1}, NumberOfSteps:{2}, Range:{3}, Unit:{4}}}", start, end, NumberOfSteps(),
                  Range(), Unit());
}

}
