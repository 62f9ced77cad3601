#pragma once

#include "foundation/curves/ease.h"
#include "foundation/curves/spline.h"

namespace Extension::Lumo3D {

/// A choice of curve with its parameters. Hold it by value; unset, it is the straight line. As a component's field it
/// is one attribute: the name of an easing equation, or an algorithm and its numbers.
///
///     interpolator="QuadEaseOut"    "Acceleration 2"    "Bezier4 0.1 0.9"    "Spline 0 0 0.6 1.1 1 1"    "Constant"
///
/// The curve is built on first use, and a change within one algorithm refreshes it in place.
class Interpolator {
public:
    enum class AlgorithmType { Linear, Acceleration, Bezier3, Bezier4, Spline, Ease, Constant, Custom };

    /// Parameters that do not fit their algorithm.
    class Exception : public ::Exception {
    public:
        enum class Reason { FloatValuesNotEmpty, FloatValuesNull, FloatValuesWrongSize, IntValueOutOfRange };

        Exception(Reason reason, AlgorithmType algorithm, List<float> floatValues, int32_t intValue);

        Reason GetReason() const { return reason; }
        AlgorithmType Algorithm() const { return algorithm; }
        const List<float>& FloatValues() const { return floatValues; }
        int32_t IntValue() const { return intValue; }

    private:
        Reason reason;
        AlgorithmType algorithm;
        List<float> floatValues;
        int32_t intValue;
    };

    Interpolator() = default;
    /// A copy builds a curve of its own, so changing it leaves the source alone. Only a custom curve is shared.
    Interpolator(const Interpolator& other) { *this = other; }
    Interpolator& operator=(const Interpolator& other);

    static Interpolator Create(AlgorithmType algorithm, List<float> floatValues = {}, int32_t intValue = 0);
    static void Verify(AlgorithmType algorithm, const List<float>& floatValues, int32_t intValue);
    /// Takes the floats in pairs of a key and a value.
    static List<Spline::Point> ToSplintPoint(const List<float>& floatValues);

    /// A change that fails leaves everything as it was.
    void Change(AlgorithmType newAlgorithm, List<float> newFloatValues, int32_t newIntValue);
    void ChangeLinear() { Change(AlgorithmType::Linear, {}, 0); }
    void ChangeAcceleration(float factor) { Change(AlgorithmType::Acceleration, {factor}, 0); }
    void ChangeBezier3(float p0) { Change(AlgorithmType::Bezier3, {p0}, 0); }
    void ChangeBezier4(float p0, float p1) { Change(AlgorithmType::Bezier4, {p0, p1}, 0); }
    void ChangeEase(Ease::Equations equation) { Change(AlgorithmType::Ease, {}, static_cast<int32_t>(equation)); }
    void ChangeConstant() { Change(AlgorithmType::Constant, {}, 0); }
    /// Also sets the first key of `points` to 0 and the last to 1.
    void ChangeSpline(List<Spline::Point>& points);
    void ChangeCustom(Ref<IInterpolable> custom);

    /// Builds or refreshes the curve now instead of on first use. False when there is none.
    bool Apply() const;
    void Invalidate() { curve = nullptr; }

    /// 0 when there is no curve. Only easing equations clamp t.
    float Interpolate(float t) const { return Apply() ? curve->Interpolate(t) : 0; }
    bool IsClamped01() const { return !Apply() || curve->IsClamped01(); }
    Ref<IInterpolable> InternalInterpolator() const { return Apply() ? curve : nullptr; }
    std::string ToString() const { return Apply() ? curve->ToString() : "Unknown"; }

    AlgorithmType Algorithm() const { return algorithm; }
    int32_t IntValue() const { return intValue; }
    const List<float>& FloatValues() const { return floatValues; }
    int FloatCount() const { return floatValues.Count(); }
    float GetFloatValue(int index) const { return floatValues.GetOrDefault(index); }
    bool IsDirty() const { return isDirty; }
    void SetIsDirty(bool value) { isDirty = value; }

private:
    Ref<IInterpolable> CreateInterpolator() const;
    void UpdateInterpolator() const;

    AlgorithmType algorithm = AlgorithmType::Linear;
    List<float> floatValues;
    int32_t intValue = 0;
    mutable bool isDirty = false;
    mutable Ref<IInterpolable> curve;
};

/// Makes an Interpolator a field of scene files.
bool ParseField(std::string_view text, Interpolator& value);

}
