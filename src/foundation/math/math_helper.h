#pragma once

#include "engine/math/vector.h"
#include "runtime/numeric.h"

namespace MathHelper {

/// From 0 to m - 1 for a positive m, whatever the sign of x.
template <std::signed_integral T>
constexpr T Mod(T x, std::type_identity_t<T> m) {
    const T remainder = CheckedRemainder(x, m);
    return remainder < 0 ? WrappingAdd(remainder, m) : remainder;
}

/// The progress is always clamped to 0..1.
Engine::Vector2 Translate(Engine::Vector2 cur, Engine::Vector2 dest, float progress);

/// One step of length `power` toward `dest`, never past it. With `clamp`, a point whose squared distance is at most
/// `power` arrives at once.
Engine::Vector2 Translate4Fixed(Engine::Vector2 cur, Engine::Vector2 dest, float power, bool clamp);

/// Moves from `nextProgressPrev` at `startTime` to `nextProgressTarget`, in `manualTime * nextProgressTarget` seconds.
float CalculateATS(float currentTime, float startTime, float manualTime, float nextProgressTarget,
                   float nextProgressPrev);
/// The same by the engine's real time. It waits for a start that lies in the future.
float CalculateATS(float startTime, float manualTime, float nextProgressTarget, float nextProgressPrev);

}

namespace Extension::Oscillate {

/// Bounces between `min` and `max` as `input` counts up: 0, 1, 2, 3, 2, 1, 0, 1. Equal bounds throw.
int32_t CalcI(int32_t input, int32_t min, int32_t max);

}
