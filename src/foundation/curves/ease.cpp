/*
 * Computes the easing equations and lets a curve object pick one of them. SetEquation turns an
 * enum value into a function pointer through a table, and Interpolate clamps t and calls through
 * that pointer. Apart from BackEaseInOut, the InOut and OutIn forms have no formula of their own:
 * Halves joins an In and an Out function, each squeezed into half of the time and half of the
 * amount.
 */
#include "foundation/curves/ease.h"

#include <cmath>

#include "runtime/format.h"
#include "runtime/numeric.h"

namespace Extension {
namespace {

constexpr float Pi = 3.1415927f;
constexpr float HalfPi = 1.5707964f;

float PowerOfTwo(float exponent) { return static_cast<float>(std::exp2(double{exponent})); }
float Sine(float angle) { return static_cast<float>(std::sin(double{angle})); }
// A sine of period 0.3, shifted by a quarter period so that it is -1 at t = 0. That cancels the +
// 1 in ElasticEaseOut, which therefore starts at 0.
float ElasticWave(float t) { return Sine((t - 0.075f) * (2 * Pi) / 0.3f); }
// 7.5625 is 2.75 squared, so with `lowest` 0 the parabola reaches 1 at t = 1 / 2.75, about
// 0.363636, where the first bounce ends.
float Arc(float t, float lowest) { return 7.5625f * t * t + lowest; }

// With QuadEaseIn and QuadEaseOut, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 0.75 / 2 +
// 0.5 = 0.875. The halves meet at 0.5 because each function runs from 0 to 1.
float Halves(Ease::EaseFunc* first, Ease::EaseFunc* second, float t) {
    return t < 0.5f ? first(2 * t) / 2 : second(2 * t - 1) / 2 + 0.5f;
}

}

// The enum value is the index into the table, so both must keep the same order. A swapped pair
// would compile and pick the wrong curve, and an entry left out would leave a null pointer at the
// end.
void Ease::SetEquation(Equations value) {
    // clang-format off
    static constexpr EaseFunc* Functions[EquationCount] = {
        Linear,
        QuadEaseOut, QuadEaseIn, QuadEaseInOut, QuadEaseOutIn,
        ExpoEaseOut, ExpoEaseIn, ExpoEaseInOut, ExpoEaseOutIn,
        CubicEaseOut, CubicEaseIn, CubicEaseInOut, CubicEaseOutIn,
        QuartEaseOut, QuartEaseIn, QuartEaseInOut, QuartEaseOutIn,
        QuintEaseOut, QuintEaseIn, QuintEaseInOut, QuintEaseOutIn,
        CircEaseOut, CircEaseIn, CircEaseInOut, CircEaseOutIn,
        SineEaseOut, SineEaseIn, SineEaseInOut, SineEaseOutIn,
        ElasticEaseOut, ElasticEaseIn, ElasticEaseInOut, ElasticEaseOutIn,
        BounceEaseOut, BounceEaseIn, BounceEaseInOut, BounceEaseOutIn,
        BackEaseOut, BackEaseIn, BackEaseInOut, BackEaseOutIn,
    };
    // clang-format on
    const int index = static_cast<int>(value);
    // Checked before either field is written, so a failed call keeps the old equation.
    if (index < 0 || index >= EquationCount)
        throw ArgumentOutOfRangeException(Format("No easing equation {0}.", index));
    equation = value;
    easeFunc = Functions[index];
}

float Ease::Interpolate(float t) const { return easeFunc(Clamp01(t)); }

std::string Ease::ToString() const { return Format("Ease:{{Equation:{0}}}", equation); }

float Ease::Linear(float t) { return t; }

float Ease::QuadEaseIn(float t) { return t * t; }
float Ease::QuadEaseOut(float t) { return -(t - 2) * t; }
float Ease::QuadEaseInOut(float t) { return Halves(QuadEaseIn, QuadEaseOut, t); }
float Ease::QuadEaseOutIn(float t) { return Halves(QuadEaseOut, QuadEaseIn, t); }

// The power is about 0.001 at t = 0, not 0, so that end is set by hand; ExpoEaseOut does the same
// at t = 1.
float Ease::ExpoEaseIn(float t) { return t == 0 ? 0 : PowerOfTwo(10 * (t - 1)); }
float Ease::ExpoEaseOut(float t) { return t == 1 ? 1 : 1 - PowerOfTwo(-10 * t); }
float Ease::ExpoEaseInOut(float t) { return Halves(ExpoEaseIn, ExpoEaseOut, t); }
float Ease::ExpoEaseOutIn(float t) { return Halves(ExpoEaseOut, ExpoEaseIn, t); }

float Ease::CubicEaseIn(float t) { return t * t * t; }
float Ease::CubicEaseOut(float t) { return CubicEaseIn(t - 1) + 1; }
float Ease::CubicEaseInOut(float t) { return Halves(CubicEaseIn, CubicEaseOut, t); }
float Ease::CubicEaseOutIn(float t) { return Halves(CubicEaseOut, CubicEaseIn, t); }

float Ease::QuartEaseIn(float t) { return t * t * t * t; }
// An even power loses the sign of t - 1, so it is subtracted from 1, where the cubic and quintic
// forms add.
float Ease::QuartEaseOut(float t) { return 1 - QuartEaseIn(t - 1); }
float Ease::QuartEaseInOut(float t) { return Halves(QuartEaseIn, QuartEaseOut, t); }
float Ease::QuartEaseOutIn(float t) { return Halves(QuartEaseOut, QuartEaseIn, t); }

float Ease::QuintEaseIn(float t) { return t * t * t * t * t; }
float Ease::QuintEaseOut(float t) { return QuintEaseIn(t - 1) + 1; }
float Ease::QuintEaseInOut(float t) { return Halves(QuintEaseIn, QuintEaseOut, t); }
float Ease::QuintEaseOutIn(float t) { return Halves(QuintEaseOut, QuintEaseIn, t); }

// Beyond t = 1 the root is taken of a negative number and gives NaN, so direct callers must keep t
// in range.
float Ease::CircEaseIn(float t) { return 1 - std::sqrt(1 - t * t); }
float Ease::CircEaseOut(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float Ease::CircEaseInOut(float t) { return Halves(CircEaseIn, CircEaseOut, t); }
float Ease::CircEaseOutIn(float t) { return Halves(CircEaseOut, CircEaseIn, t); }

float Ease::SineEaseIn(float t) { return static_cast<float>(1 - std::cos(double{HalfPi * t})); }
float Ease::SineEaseOut(float t) { return Sine(HalfPi * t); }
float Ease::SineEaseInOut(float t) { return Halves(SineEaseIn, SineEaseOut, t); }
float Ease::SineEaseOutIn(float t) { return Halves(SineEaseOut, SineEaseIn, t); }

float Ease::ElasticEaseIn(float t) { return t == 1 ? 1 : -PowerOfTwo(10 * (t - 1)) * ElasticWave(t - 1); }
// Without its own case, t = 1 would end at about 1.0005, as the wave has not died out there.
float Ease::ElasticEaseOut(float t) { return t == 1 ? 1 : PowerOfTwo(-10 * t) * ElasticWave(t) + 1; }
float Ease::ElasticEaseInOut(float t) { return Halves(ElasticEaseIn, ElasticEaseOut, t); }
float Ease::ElasticEaseOutIn(float t) { return Halves(ElasticEaseOut, ElasticEaseIn, t); }

float Ease::BounceEaseIn(float t) { return 1 - BounceEaseOut(1 - t); }
// Four parabolas that meet at 1 and dip to 0, 0.75, 0.9375 and 0.984375. For example, t = 0.5 lies
// in the second: 7.5625 * 0.045455 squared + 0.75 is about 0.766.
float Ease::BounceEaseOut(float t) {
    if (t < 0.363636f) return Arc(t, 0);
    if (t < 0.727273f) return Arc(t - 0.545455f, 0.75f);
    if (t < 0.909091f) return Arc(t - 0.818182f, 0.9375f);
    return Arc(t - 0.954545f, 0.984375f);
}
float Ease::BounceEaseInOut(float t) { return Halves(BounceEaseIn, BounceEaseOut, t); }
float Ease::BounceEaseOutIn(float t) { return Halves(BounceEaseOut, BounceEaseIn, t); }

// Dips below 0 before it rises: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
float Ease::BackEaseIn(float t) { return t * t * (2.70158f * t - 1.70158f); }
float Ease::BackEaseOut(float t) { return (t - 1) * (t - 1) * (2.70158f * (t - 1) + 1.70158f) + 1; }
float Ease::BackEaseInOut(float t) {
    // This form overshoots further than the two that it would be made of.
    const float v = 2 * t;
    // 2.5949094 is 1.70158 * 1.525. The two factors must differ by 1, so that both branches give
    // 0.5 at v = 1.
    if (v < 1) return v * v * (3.5949094f * v - 2.5949094f) / 2;
    const float w = v - 2;
    return (w * w * (3.5949094f * w + 2.5949094f) + 2) / 2;
}
float Ease::BackEaseOutIn(float t) { return Halves(BackEaseOut, BackEaseIn, t); }

}
