/*
 * Does the arithmetic of rotations, partly through glm, taking and giving angles in degrees. A
 * product applies its right-hand rotation first, which is why `Euler` writes its turns in reverse
 * order. Products are not normalised; turning a point or reading the angles does that on the way
 * in.
 */
#include "engine/math/quaternion.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine {
namespace {

// This glm constructor takes w first, while `Quaternion` keeps it last.
glm::quat ToGlm(Quaternion q) { return {q.w, q.x, q.y, q.z}; }
glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
Quaternion FromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }

float PositiveDegrees(float radians) {
    float degrees = radians * Math::RadiansToDegrees;
    // Rounding noise just below 0 becomes 0 instead of nearly 360, while a real -90 becomes 270.
    return degrees < -1e-4f ? degrees + 360 : std::fmax(degrees, 0.0f);
}

}

Quaternion Quaternion::Euler(Vector3 degrees) {
    Quaternion roll = AngleAxis(degrees.z, {0, 0, 1});
    if (degrees.x == 0 && degrees.y == 0) return roll;
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * roll;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float half = degrees * Math::DegreesToRadians / 2;
    Vector3 part = axis.Normalized() * std::sin(half);
    return {part.x, part.y, part.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    forward = forward.Normalized();
    if (forward == Vector3()) return {};
    Vector3 right = Vector3::Cross(up.Normalized(), forward).Normalized();
    // `up` is zero or parallel to `forward`, so another helper axis is needed: y, or -z when
    // `forward` is itself close to vertical.
    if (right == Vector3())
        right = Vector3::Cross(std::abs(forward.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, -1), forward).Normalized();
    return FromGlm(glm::quat_cast(glm::mat3(ToGlm(right), ToGlm(Vector3::Cross(forward, right)), ToGlm(forward))));
}

Quaternion Quaternion::Lerp(Quaternion from, Quaternion to, float t) {
    glm::quat start = ToGlm(from), end = ToGlm(to);
    // A quaternion and its negative are the same rotation; flipping one takes the shorter way
    // round.
    if (glm::dot(start, end) < 0) end = -end;
    return FromGlm(glm::lerp(start, end, Math::Clamp01(t))).Normalized();
}

Quaternion Quaternion::Slerp(Quaternion from, Quaternion to, float t) {
    return FromGlm(glm::slerp(ToGlm(from.Normalized()), ToGlm(to.Normalized()), Math::Clamp01(t)));
}

Vector3 Quaternion::EulerAngles() const {
    glm::mat3 m = glm::mat3_cast(ToGlm(Normalized()));
    // Rounding can push the sine slightly past 1, where `asin` would give NaN.
    float pitch = PositiveDegrees(std::asin(Math::Clamp(-m[2][1], -1, 1)));
    // Looking straight up or down, the other two turns share an axis.
    if (std::abs(m[2][1]) > 0.99999f) return {pitch, PositiveDegrees(std::atan2(-m[0][2], m[0][0])), 0};
    return {pitch, PositiveDegrees(std::atan2(m[2][0], m[2][2])), PositiveDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quaternion Quaternion::Normalized() const {
    float length = std::sqrt(x * x + y * y + z * z + w * w);
    return length > 1e-6f ? Quaternion{x / length, y / length, z / length, w / length} : Quaternion();
}

// Negating x, y and z reverses the turn, and normalising makes this hold for raw parts of another
// length too.
Quaternion Quaternion::Inverse() const { return Quaternion{-x, -y, -z, w}.Normalized(); }

Quaternion Quaternion::operator*(Quaternion first) const { return FromGlm(ToGlm(*this) * ToGlm(first)); }

Vector3 Quaternion::operator*(Vector3 point) const {
    glm::vec3 turned = ToGlm(Normalized()) * ToGlm(point);
    return {turned.x, turned.y, turned.z};
}

}
