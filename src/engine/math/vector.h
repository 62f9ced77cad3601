/*
 * Gives float vectors of two, three and four components as plain values. The arithmetic takes and
 * returns copies; only the compound assignments and the non-const index operators hand back a
 * reference to the vector itself. For Vector2 and Vector3, lengths and distances come from Dot
 * through SqrMagnitude, and Lerp clamps its factor before it hands on to LerpUnclamped. A Vector2
 * becomes a Vector3 by constructor, while XY and XYZ drop the last component again.
 */
#pragma once

#include "engine/math/scalar.h"

namespace Engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    /// Axis 0 is x, 1 is y.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    // Any axis other than 0 means y. This form returns a copy, so a const vector cannot be written
    // through it.
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }

    static constexpr Vector2 Zero() { return {}; }
    static constexpr Vector2 One() { return {1, 1}; }

    // Compares exactly, component by component, with no tolerance: 0 equals -0, and a NaN makes a
    // vector unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    // Scales each axis by its own factor, as Rect::PointAt needs: (200, 100) * (0.5, 0.5) is (100,
    // 50). The scalar product is Dot.
    constexpr Vector2 operator*(Vector2 other) const { return {x * other.x, y * other.y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    // The divisor is used as it comes, so callers keep it away from zero, as Normalized does with
    // its length test.
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    friend constexpr Vector2 operator*(float factor, Vector2 vector) { return vector * factor; }
    constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
    // The divisor is a copy, so dividing a vector by its own x is well defined: (4, 2) becomes (1,
    // 0.5).
    constexpr Vector2& operator/=(float divisor) { return *this = *this / divisor; }

    // Needs no square root, so it can run at compile time and suits comparisons with a squared
    // distance: (3, 4) gives 25, where Magnitude gives 5.
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Zero for a vector too short to have a direction.
    Vector2 Normalized() const { return Magnitude() > 1e-5f ? *this / Magnitude() : Vector2(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // A factor outside 0..1 goes past the ends: from (0, 0) to (10, 0), 1.5 gives (15, 0), where
    // Lerp stops at (10, 0).
    static constexpr Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }
    static constexpr Vector2 Lerp(Vector2 from, Vector2 to, float t) {
        return LerpUnclamped(from, to, Math::Clamp01(t));
    }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    // Not explicit, so a Vector2 can be passed wherever a Vector3 is taken, and lands at z = 0.
    // The way back has to be asked for with XY.
    constexpr Vector3(Vector2 flat, float z = 0) : x(flat.x), y(flat.y), z(z) {}

    constexpr Vector2 XY() const { return {x, y}; }
    // Axis 0 is x, 1 is y, and every other index means z.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    // The order matters, since swapping the arguments flips the sign: (1, 0, 0) with (0, 1, 0)
    // gives (0, 0, 1), and the reverse gives (0, 0, -1).
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    static constexpr Vector3 Zero() { return {}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }

    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3 operator*(Vector3 other) const { return {x * other.x, y * other.y, z * other.z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    friend constexpr Vector3 operator*(float factor, Vector3 vector) { return vector * factor; }
    constexpr Vector3& operator+=(Vector3 other) { return *this = *this + other; }
    constexpr Vector3& operator-=(Vector3 other) { return *this = *this - other; }
    constexpr Vector3& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector3& operator/=(float divisor) { return *this = *this / divisor; }

    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Zero for a vector too short to have a direction.
    Vector3 Normalized() const { return Magnitude() > 1e-5f ? *this / Magnitude() : Vector3(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }
    static constexpr Vector3 Lerp(Vector3 from, Vector3 to, float t) {
        return LerpUnclamped(from, to, Math::Clamp01(t));
    }
};

// Has no constructor, so braces fill the fields in the order x, y, z, w, and those left out stay
// 0. Reordering the fields would change what such braces mean.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr bool operator==(const Vector4&) const = default;
    constexpr Vector4 operator+(Vector4 other) const { return {x + other.x, y + other.y, z + other.z, w + other.w}; }
    constexpr Vector4 operator-(Vector4 other) const { return {x - other.x, y - other.y, z - other.z, w - other.w}; }
    constexpr Vector4 operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }

    constexpr Vector3 XYZ() const { return {x, y, z}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z + w * w); }
};

}
