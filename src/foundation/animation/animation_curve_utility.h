#pragma once

#include "engine/animation/curve.h"

namespace Extension::Lumo3D::AnimationCurveUtility {

enum class TangentMode { Editable, Smooth, Linear, Stepped };
enum class TangentDirection { Left, Right };

/// A tangent-mode word keeps the left mode in bits 1-2 and the right one in bits 3-4.
constexpr int GetNewTangentKeyMode(int currentTangentMode, TangentDirection leftRight, TangentMode mode) {
    const int shift = leftRight == TangentDirection::Right ? 3 : 1;
    return (currentTangentMode & ~(3 << shift)) | static_cast<int>(mode) << shift;
}

/// Smooths every key. The engine's keys carry no tangent-mode word, so there is no mode to store.
inline void SetLinear(Engine::Curve& curve) {
    for (int index = 0; index < curve.Keys().Count(); ++index) curve.SmoothTangents(index);
}

}
