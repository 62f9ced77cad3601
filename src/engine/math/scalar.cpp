/*
 * Eases, wraps, compares and damps single floats without any state of its own. PingPong and
 * DeltaAngle build on Repeat, and SmoothDamp carries its speed between calls in the caller's
 * velocity.
 */
#include "engine/math/scalar.h"

#include <algorithm>
#include <limits>

namespace Engine::Math {

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

float Repeat(float value, float length) {
    // The floor makes negatives wrap upwards: -30 with length 360 gives -30 + 360 = 330. Clamp
    // catches a rounding error at either end.
    return length <= 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0, length);
}

float PingPong(float value, float length) { return length - std::abs(Repeat(value, length * 2) - length); }

float DeltaAngle(float from, float to) {
    float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

bool Approximately(float a, float b) {
    return std::abs(b - a) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    float stiffness = 2 / std::max(smoothTime, 0.0001f);
    float decay = std::exp(-stiffness * deltaTime);
    float offset = current - target;
    float drift = (velocity + stiffness * offset) * deltaTime;
    float remaining = (offset + drift) * decay;
    // Opposite signs mean that the step would pass the target, so it stops there at rest.
    if (offset * remaining < 0) {
        velocity = 0;
        return target;
    }
    velocity = (velocity - stiffness * drift) * decay;
    return target + remaining;
}

}
