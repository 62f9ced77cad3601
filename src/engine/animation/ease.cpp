/*
 * Computes each ease as a formula over the open range between 0 and 1, with the two ends settled
 * beforehand. The Out forms of the plain, cubic and back eases are their In forms turned round, as
 * 1 - In(1 - t).
 */
#include "engine/animation/ease.h"

#include "engine/math/scalar.h"

namespace Engine {
namespace {

/// Four arcs of one parabola, each half as wide as the one before.
float Bounce(float t) {
    // Half of the first arc and three whole ones: 1 + 1 + 0.5 + 0.25.
    constexpr float Span = 2.75f;
    const float x = t * Span;
    const float halfWidth = x < 1 ? 1 : x < 2 ? 0.5f : x < 2.5f ? 0.25f : 0.125f;
    // At t = 0.5, x is 1.375 and the arc's middle 1.5, which gives 0.75 + 0.0156.
    const float middle = x < 1 ? 0 : 3 - 3 * halfWidth;
    return 1 - halfWidth * halfWidth + (x - middle) * (x - middle);
}

}

float Eased(Ease ease, float t) {
    // Step reaches 1 only here.
    if (t <= 0 || t >= 1) return Math::Clamp01(t);
    constexpr float Overshoot = 1.70158f;
    switch (ease) {
        case Ease::Linear: break;
        case Ease::Step: return 0;
        case Ease::In: return t * t;
        case Ease::Out: return 1 - Eased(Ease::In, 1 - t);
        case Ease::InOut: return Math::SmoothStep(0, 1, t);
        case Ease::CubicIn: return t * t * t;
        case Ease::CubicOut: return 1 - Eased(Ease::CubicIn, 1 - t);
        case Ease::BackIn: return t * t * ((Overshoot + 1) * t - Overshoot);
        case Ease::BackOut: return 1 - Eased(Ease::BackIn, 1 - t);
        case Ease::ElasticOut: return 1 - std::exp2(-10 * t) * std::cos(t * Math::Pi * 6.5f);
        case Ease::BounceOut: return Bounce(t);
    }
    return t;
}

}
