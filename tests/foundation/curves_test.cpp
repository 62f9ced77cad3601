/*
 * Checks the easing equations and the interpolator that offers them beside other curves: reading a
 * curve from text, refusing parameters that do not fit, and which objects share a curve. The
 * expected values follow from the formulas, so a changed curve shows up as a changed number.
 */
#include <gtest/gtest.h>

#include "foundation/curves/interpolator.h"
#include "runtime/enum_names.h"

namespace {

using namespace Extension;
using Lumo3D::Interpolator;
using Algorithm = Interpolator::AlgorithmType;
using Reason = Interpolator::Exception::Reason;

TEST(Ease, EveryEquationRunsFromZeroToOneWithoutAJump) {
    // Fails when the number of equations changes, so that the 41 used below as the first value out
    // of range is kept in step.
    ASSERT_EQ(Ease::EquationCount, 41);
    for (const Ease::Equations equation : EnumValues<Ease::Equations>()) {
        const Ease ease(equation);
        EXPECT_NEAR(ease.Interpolate(-1), 0, 0.001) << ease.ToString();
        EXPECT_NEAR(ease.Interpolate(2), 1, 0.001) << ease.ToString();
        // The two halves of an in-out equation meet at 0.5, where a wrong half would show as a
        // jump.
        EXPECT_NEAR(ease.Interpolate(0.49999f), ease.Interpolate(0.5f), 0.01) << ease.ToString();
    }
    EXPECT_THROW(Ease(static_cast<Ease::Equations>(41)), ArgumentOutOfRangeException);
}

TEST(Interpolator, ReadsEveryCurveFromItsText) {
    // Bezier3 1 runs through the control values 0, 1, 1, so at 0.5 it gives 0.5 + 0.25 = 0.75.
    // QuadEaseOutIn at 0.25 is the out curve at its middle, 0.75, scaled by 0.5. Linear isn't
    // clamped past 1.
    const std::tuple<const char*, float, float> cases[] = {
        {"Linear", 1.5f, 1.5f},
        {"Constant", 0.999f, 0},
        {"Acceleration 2", 0.5f, 0.25f},
        {"Acceleration -1", 0.5f, 0.5f},
        {"Bezier3 1", 0.5f, 0.75f},
        {"Bezier4 0 1", 0.25f, 0.15625f},
        {"QuadEaseOutIn", 0.25f, 0.375f},
        {"BounceEaseOut", 0.5f, 0.7656f},
        {"BackEaseIn", 0.42f, -0.1f},
        {"Spline 0.2 0 0.5 1 0.7 0", 0.25f, 0.6875f},
        {"Spline 0 0 0.25 1 0.75 1 1 0", 0.5f, 1.375f},
        {"Custom", 1, 0},
    };
    for (const auto& [text, t, expected] : cases) {
        Interpolator interpolator;
        ASSERT_TRUE(ParseField(text, interpolator)) << text;
        EXPECT_NEAR(interpolator.Interpolate(t), expected, 0.001) << text;
    }
    Interpolator untouched;
    for (const char* bad : {"", "Wobble", "Bezier4 1", "Bezier3 x", "QuadEaseIn 1"})
        EXPECT_FALSE(ParseField(bad, untouched));
    EXPECT_THROW(Interpolator::Create(Algorithm::Spline, {0, 0, 1, 1}).Interpolate(1.5f), ArgumentOutOfRangeException);
}

TEST(Interpolator, RefusesParametersThatDoNotFit) {
    const std::tuple<Algorithm, List<float>, int, Reason> cases[] = {
        {Algorithm::Linear, {1}, 0, Reason::FloatValuesNotEmpty},
        {Algorithm::Bezier3, {}, 0, Reason::FloatValuesNull},
        {Algorithm::Spline, {0, 0, 1}, 0, Reason::FloatValuesWrongSize},
        {Algorithm::Ease, {}, 41, Reason::IntValueOutOfRange},
    };
    Interpolator interpolator = Interpolator::Create(Algorithm::Constant);
    for (const auto& [algorithm, floats, integer, reason] : cases) {
        try {
            interpolator.Change(algorithm, floats, integer);
            ADD_FAILURE();
        } catch (const Interpolator::Exception& failure) {
            EXPECT_EQ(failure.GetReason(), reason);
        }
    }
    // Four refused changes in a row have left the curve as it was created.
    EXPECT_EQ(interpolator.ToString(), "Constant");
}

TEST(Interpolator, RefreshesItsCurveInPlaceButNotThatOfACopy) {
    Interpolator interpolator = Interpolator::Create(Algorithm::Acceleration, {2});
    const Ref<IInterpolable> curve = interpolator.InternalInterpolator();
    const Interpolator copy = interpolator;
    interpolator.ChangeAcceleration(3);
    // A curve of the same kind is changed in place, which a holder of it sees; the copy has a
    // curve of its own. Another kind, as in ChangeBezier3, brings a new object.
    EXPECT_EQ(curve->ToString(), "Acceleration:{Factor:3}");
    EXPECT_EQ(copy.ToString(), "Acceleration:{Factor:2}");
    interpolator.ChangeBezier3(0.3f);
    EXPECT_NE(interpolator.InternalInterpolator(), curve);
}

}
