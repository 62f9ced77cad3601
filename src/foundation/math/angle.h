#pragma once

#include "engine/math/vector.h"

// In degrees.
namespace Extension::Lumo3D::Angle {

/// 0 is up and 90 is to the right; the result lies in (-180, 180].
inline float DirToAngle(Engine::Vector2 direction) {
    return std::atan2(direction.x, direction.y) * Engine::Math::RadiansToDegrees;
}

/// Into [0, 360]. A negative whole turn gives 360.
inline float ToPositiveAngle(float angle) { return std::fmod(angle, 360.0f) + (angle < 0 ? 360 : 0); }

/// For positive angles. A `min` above `max` is a range that wraps through 0.
constexpr bool ContainsAngle(float min, float max, float value) {
    return min <= max ? min <= value && value <= max : value >= min || value <= max;
}

}
