#pragma once

#include "engine/math/vector.h"

namespace Engine {

/// A rotation. The parts may be written raw: whatever applies one normalises it first. Angles are in degrees, and a
/// positive turn about z is anticlockwise on screen.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion Identity() { return {}; }
    /// Turns about z, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Points z along `forward`, with y as near to `up` as it can be.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
    static Quaternion Lerp(Quaternion from, Quaternion to, float t);
    static Quaternion Slerp(Quaternion from, Quaternion to, float t);

    /// Each in 0..360.
    Vector3 EulerAngles() const;
    /// The identity when all four parts are zero.
    Quaternion Normalized() const;
    Quaternion Inverse() const;

    constexpr bool operator==(const Quaternion&) const = default;
    Quaternion operator*(Quaternion first) const;
    Vector3 operator*(Vector3 point) const;
};

}
