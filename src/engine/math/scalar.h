#pragma once

#include <cmath>

#include "runtime/numeric.h"

namespace Engine::Math {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float DegreesToRadians = Pi / 180;
inline constexpr float RadiansToDegrees = 180 / Pi;

using ::CeilToInt, ::Clamp, ::FloorToInt, ::RoundToInt;

constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }
constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

/// Where `value` lies between the two, in 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// 1 for zero too.
constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxStep);
/// Wraps into 0..length, negative values too.
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn between two angles, in degrees.
float DeltaAngle(float from, float to);
bool Approximately(float a, float b);
/// One step of a critically damped spring that reaches `target` in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}
