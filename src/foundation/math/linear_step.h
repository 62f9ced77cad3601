#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/fields.h"

namespace Extension::Lumo3D {

/// A range of values in equal steps, as behind a stepped slider. The options run from `minStep`, which is not positive,
/// to `maxStep`; a "normal" is a position from 0 to 1.
class LinearStep {
public:
    LinearStep() = default;
    LinearStep(float start, float end, int32_t minStep, int32_t maxStep)
        : start(start), end(end), minStep(minStep), maxStep(maxStep) {}

    STRUCT_FIELDS(start, end, minStep, maxStep);

    float Start() const { return start; }
    void SetStart(float value) { start = value; }
    float End() const { return end; }
    void SetEnd(float value) { end = value; }
    void SetMinStep(int32_t value) { minStep = value; }
    void SetMaxStep(int32_t value) { maxStep = value; }

    uint32_t NumberOfSteps() const;
    float Range() const { return end - start; }
    float Unit() const;

    float NormalToValue(float normal) const;
    int32_t NormalToOptionValue(float normal) const;
    /// A position above 1 gives a step beyond the last.
    uint32_t NormalToStep(float normal) const;
    /// The inverse of NormalToOptionValue when the options are symmetric about 0.
    float OptionValueToNormal(int32_t value) const;

    /// These give the position of the nearest step.
    float ToSteppedNormal(float normal) const;
    float ToSteppedNormalWithValue(float value) const;
    float ToSteppedNormalWithStep(uint32_t step) const;
    uint32_t ToClampedStep(uint32_t step) const;

    std::string ToString() const;

private:
    float Steps() const { return static_cast<float>(NumberOfSteps()); }

    float start = 0;
    float end = 1;
    int32_t minStep = 0;
    int32_t maxStep = 0;
};

}
