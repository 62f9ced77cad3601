/*
 * Pairs a numbered choice of easing equation with the function that computes it. The functions can
 * be called directly, or through an object whose constructor and SetEquation set the number and
 * the pointer together, so that the two agree. Within a family, Out is fast first, In is slow
 * first, and the other two forms join them in either order.
 */
#pragma once

#include "foundation/curves/interpolable.h"

namespace Extension {

/// The usual easing equations, each from 0 to 1. As a curve it clamps t; the static functions do not.
class Ease final : public IInterpolable {
public:
    // clang-format off
    enum class Equations {
        // These numbers index the table in SetEquation, and Interpolator stores them as its
        // integer value. Inserting a name in the middle shifts all the later ones.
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
        // An alias, not a further equation. Linear and ten families of four make BackEaseOutIn 40
        // and EquationCount 41; a name added after it must become the new Last.
        Last = BackEaseOutIn,
    };
    // clang-format on
    static constexpr int EquationCount = static_cast<int>(Equations::Last) + 1;

    using EaseFunc = float(float t);
    // EaseFunc is a function type, so these lines declare static member functions, not pointers.
    static EaseFunc Linear;
    static EaseFunc QuadEaseOut, QuadEaseIn, QuadEaseInOut, QuadEaseOutIn;
    static EaseFunc ExpoEaseOut, ExpoEaseIn, ExpoEaseInOut, ExpoEaseOutIn;
    static EaseFunc CubicEaseOut, CubicEaseIn, CubicEaseInOut, CubicEaseOutIn;
    static EaseFunc QuartEaseOut, QuartEaseIn, QuartEaseInOut, QuartEaseOutIn;
    static EaseFunc QuintEaseOut, QuintEaseIn, QuintEaseInOut, QuintEaseOutIn;
    static EaseFunc CircEaseOut, CircEaseIn, CircEaseInOut, CircEaseOutIn;
    static EaseFunc SineEaseOut, SineEaseIn, SineEaseInOut, SineEaseOutIn;
    static EaseFunc ElasticEaseOut, ElasticEaseIn, ElasticEaseInOut, ElasticEaseOutIn;
    static EaseFunc BounceEaseOut, BounceEaseIn, BounceEaseInOut, BounceEaseOutIn;
    static EaseFunc BackEaseOut, BackEaseIn, BackEaseInOut, BackEaseOutIn;

    explicit Ease(Equations equation = Equations::Linear) { SetEquation(equation); }

    Equations Equation() const { return equation; }
    /// Throws for a value that names no equation.
    void SetEquation(Equations value);

    float Interpolate(float t) const override;
    bool IsClamped01() const override { return true; }
    std::string ToString() const override;

private:
    Equations equation;
    // Written only by SetEquation, together with `equation`.
    EaseFunc* easeFunc;
};

}
