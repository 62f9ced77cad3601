/*
 * Turns an algorithm and its numbers into a curve object, and reads both from text. Change
 * verifies and stores the parameters, then calls Apply, which builds a curve if there is none and
 * otherwise refreshes a dirty one in place. Refreshing casts the curve to the class that belongs
 * to the current algorithm, so the two must always change together. The rules for parameters are
 * in FindFault alone: Verify turns its answer into an exception, ParseField into false.
 */
#include "foundation/curves/interpolator.h"

#include "foundation/curves/simple_curves.h"
#include "runtime/format.h"
#include "runtime/text/parse_number.h"
#include "runtime/text/strings.h"

namespace Extension::Lumo3D {
namespace {

using AlgorithmType = Interpolator::AlgorithmType;
using Reason = Interpolator::Exception::Reason;

std::optional<Reason> FindFault(AlgorithmType algorithm, int floatCount, int32_t intValue) {
    // An empty list is reported before the count is judged. Spline relies on that, since 0 is even
    // and would pass its own test.
    const auto needFloats = [&](bool countFits) -> std::optional<Reason> {
        if (floatCount == 0) return Reason::FloatValuesNull;
        return countFits ? std::nullopt : std::optional(Reason::FloatValuesWrongSize);
    };
    switch (algorithm) {
        case AlgorithmType::Acceleration:
        case AlgorithmType::Bezier3: return needFloats(floatCount == 1);
        case AlgorithmType::Bezier4: return needFloats(floatCount == 2);
        case AlgorithmType::Spline: return needFloats(floatCount % 2 == 0);
        case AlgorithmType::Linear:
        case AlgorithmType::Constant:
        case AlgorithmType::Ease:
            if (floatCount != 0) return Reason::FloatValuesNotEmpty;
            // Caught here, so that Ease::SetEquation does not throw later, when Change has already
            // stored the values.
            if (algorithm == AlgorithmType::Ease && (intValue < 0 || intValue >= Ease::EquationCount)) {
                return Reason::IntValueOutOfRange;
            }
            break;
        case AlgorithmType::Custom: break;
    }
    return std::nullopt;
}

}

// The message gives the number of floats, such as [2], not their values. The base is initialized
// before the members, so it reads `floatValues` before they are moved away.
Interpolator::Exception::Exception(Reason reason, AlgorithmType algorithm, List<float> floatValues, int32_t intValue)
    : ::Exception(Format("Interpolator Change Exception: Reason:{0}, Algorithm:{1}, FloatValues:{2}, IntValue:{3}",
                         reason, algorithm,
                         reason == Reason::FloatValuesNull ? "null" : Format("[{0}]", floatValues.Count()), intValue)),
      reason(reason),
      algorithm(algorithm),
      floatValues(std::move(floatValues)),
      intValue(intValue) {}

Interpolator& Interpolator::operator=(const Interpolator& other) {
    algorithm = other.algorithm;
    floatValues = other.floatValues;
    intValue = other.intValue;
    isDirty = false;
    // Without a curve the next Apply builds one from the copied values, so nothing is left to
    // refresh. A custom curve has no parameters to be rebuilt from and is taken over as it is.
    curve = algorithm == AlgorithmType::Custom ? other.curve : nullptr;
    return *this;
}

Interpolator Interpolator::Create(AlgorithmType algorithm, List<float> floatValues, int32_t intValue) {
    Interpolator created;
    created.Change(algorithm, std::move(floatValues), intValue);
    return created;
}

void Interpolator::Verify(AlgorithmType algorithm, const List<float>& floatValues, int32_t intValue) {
    if (const auto reason = FindFault(algorithm, floatValues.Count(), intValue)) {
        throw Exception(*reason, algorithm, floatValues, intValue);
    }
}

List<Spline::Point> Interpolator::ToSplintPoint(const List<float>& floatValues) {
    List<Spline::Point> points;
    // The first key is taken as 0 whatever the list says: 5, 0, 1, 1 gives the points (0, 0) and
    // (1, 1). The count must be even, because each step also reads the float after `i`.
    for (int i = 0; i < floatValues.Count(); i += 2) points.Add({i == 0 ? 0 : floatValues[i], floatValues[i + 1]});
    return points;
}

void Interpolator::Change(AlgorithmType newAlgorithm, List<float> newFloatValues, int32_t newIntValue) {
    // Comes before any field is written, which is what keeps a failed change without effect.
    Verify(newAlgorithm, newFloatValues, newIntValue);
    // The old curve has another class than UpdateInterpolator would cast it to, so it must go.
    // Within one algorithm it stays, and whoever holds it sees the new parameters.
    if (newAlgorithm != algorithm) Invalidate();
    algorithm = newAlgorithm;
    floatValues = std::move(newFloatValues);
    intValue = newIntValue;
    isDirty = true;
    Apply();
}

void Interpolator::ChangeSpline(List<Spline::Point>& points) {
    if (points.Count() < 2) throw Exception(Reason::FloatValuesWrongSize, algorithm, {}, intValue);
    // This writes to the caller's list: points with the keys 0.2 and 0.9 come back with 0 and 1.
    points.First().key = 0;
    points.Last().key = 1;
    List<float> flat;
    for (const Spline::Point& point : points) flat.AddRange({point.key, point.value});
    Change(AlgorithmType::Spline, std::move(flat), 0);
}

// Skips Verify and takes a null curve too; Apply then returns false and Interpolate gives 0.
void Interpolator::ChangeCustom(Ref<IInterpolable> custom) {
    algorithm = AlgorithmType::Custom;
    isDirty = false;
    floatValues.Clear();
    curve = std::move(custom);
}

// Const but not free of writes: `curve` and `isDirty` are mutable, so readers such as Interpolate
// can build or refresh the curve.
bool Interpolator::Apply() const {
    if (!curve) {
        curve = CreateInterpolator();
    } else if (isDirty) {
        UpdateInterpolator();
    }
    isDirty = false;
    return bool(curve);
}

Ref<IInterpolable> Interpolator::CreateInterpolator() const {
    switch (algorithm) {
        case AlgorithmType::Linear: return Linear::Instance();
        case AlgorithmType::Acceleration: return MakeRef<Acceleration>(floatValues[0]);
        case AlgorithmType::Bezier3: return MakeRef<Bezier3>(floatValues[0]);
        case AlgorithmType::Bezier4: return MakeRef<Bezier4>(floatValues[0], floatValues[1]);
        case AlgorithmType::Spline: return MakeRef<Spline>(ToSplintPoint(floatValues));
        case AlgorithmType::Ease: return MakeRef<Ease>(static_cast<Ease::Equations>(intValue));
        case AlgorithmType::Constant: return Constant::Instance();
        // Custom ends here. Its curve comes only from ChangeCustom or a copy, so after Invalidate
        // it cannot be built again.
        default: return nullptr;
    }
}

void Interpolator::UpdateInterpolator() const {
    switch (algorithm) {
        case AlgorithmType::Acceleration: curve.Cast<Acceleration>()->SetFactor(floatValues[0]); break;
        case AlgorithmType::Bezier3: curve.Cast<Bezier3>()->SetP1(floatValues[0]); break;
        case AlgorithmType::Bezier4:
            curve.Cast<Bezier4>()->SetP1(floatValues[0]);
            curve.Cast<Bezier4>()->SetP2(floatValues[1]);
            break;
        case AlgorithmType::Spline: curve.Cast<Spline>()->Update(ToSplintPoint(floatValues)); break;
        case AlgorithmType::Ease: curve.Cast<Ease>()->SetEquation(static_cast<Ease::Equations>(intValue)); break;
        // Linear and Constant have no parameters to pass on, and a custom curve keeps its own.
        default: break;
    }
}

bool ParseField(std::string_view text, Interpolator& value) {
    List<std::string> words = SplitAny(text, " ,\n", EmptyPieces::Drop);
    if (words.IsEmpty()) return false;
    const std::string name = words.RemoveAt(0);
    List<float> numbers;
    for (const std::string& word : words) {
        const std::optional<float> number = TryParseNumber<float>(word);
        if (!number) return false;
        numbers.Add(*number);
    }

    std::optional<AlgorithmType> algorithm = ParseEnum<AlgorithmType>(name);
    int32_t intValue = 0;
    // Algorithm names win, so "Linear" means the algorithm and not the equation of that name.
    // "QuadEaseOut" is no algorithm and becomes Ease with the integer value 1.
    if (!algorithm) {
        const auto equation = ParseEnum<Ease::Equations>(name);
        if (!equation) return false;
        algorithm = AlgorithmType::Ease;
        intValue = static_cast<int32_t>(*equation);
    }
    // A wrong count, as in "Bezier4 0.1", gives false here instead of an exception from Change.
    // Like the failures above, it leaves `value` untouched.
    if (FindFault(*algorithm, numbers.Count(), intValue)) return false;
    value.Change(*algorithm, std::move(numbers), intValue);
    return true;
}

}
