#pragma once

#include "runtime/numeric.h"

/// Goals of the kinds "reach at least N", "be exactly N" and "stay at most N".
namespace Extension::Calculator {

enum class Operator { GreatorOrEqual, Equal, LessOrEqual };

template <class Target, class Current>
constexpr bool Evaluation(Operator oper, const Target& target, const Current& current) {
    switch (oper) {
        case Operator::GreatorOrEqual: return current >= target;
        case Operator::Equal: return current == target;
        case Operator::LessOrEqual: return current <= target;
    }
    return false;
}

/// Whether a goal of this kind can be partly reached.
constexpr bool IsProgressable(Operator oper) { return oper == Operator::GreatorOrEqual; }

/// From 0 to 1. A target that is not positive gives 0.
constexpr double Progress(Operator oper, double target, double current) {
    if (target <= 0) return 0;
    if (IsProgressable(oper)) return Clamp01(current / target);
    return Evaluation(oper, target, current) ? 1 : 0;
}

}
