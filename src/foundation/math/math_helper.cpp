/*
 * Steps points and progress values toward a target, and bounces an integer between two bounds. The
 * functions keep no state: the caller passes the current position or the start time on each call
 * and stores the result.
 */
#include "foundation/math/math_helper.h"

#include <algorithm>

#include "engine/scene/frame_time.h"

using Engine::Vector2;

namespace MathHelper {
namespace {

// A squared length, so points closer than 0.00001 count as one. It also keeps Translate4Fixed from
// normalizing a way of almost no length.
constexpr float SamePlaceSqrDistance = 1e-10f;

}

Vector2 Translate(Vector2 cur, Vector2 dest, float progress) {
    return (dest - cur).SqrMagnitude() < SamePlaceSqrDistance ? dest : Vector2::Lerp(cur, dest, progress);
}

Vector2 Translate4Fixed(Vector2 cur, Vector2 dest, float power, bool clamp) {
    const Vector2 way = dest - cur;
    const bool isThere = way.SqrMagnitude() < SamePlaceSqrDistance || (clamp && way.SqrMagnitude() <= power);
    return isThere || power > way.Magnitude() ? dest : cur + way.Normalized() * power;
}

float CalculateATS(float currentTime, float startTime, float manualTime, float nextProgressTarget,
                   float nextProgressPrev) {
    // With a previous 0.2, a target of 0.5 and a manualTime of 2, the move takes 1 second. After
    // 0.25 seconds, 0.75 remains and the result is 0.5 - 0.3 * 0.75 = 0.275. The lower limit of 0
    // holds the target once the time is over.
    const float remaining = std::max(0.0f, 1 - (currentTime - startTime) / manualTime / nextProgressTarget);
    return nextProgressTarget + (nextProgressPrev - nextProgressTarget) * remaining;
}

float CalculateATS(float startTime, float manualTime, float nextProgressTarget, float nextProgressPrev) {
    // A time before the start would make the remaining share exceed 1 and push the result back
    // beyond nextProgressPrev.
    const float now = std::max(Engine::FrameTime::RealNow(), startTime);
    return CalculateATS(now, startTime, manualTime, nextProgressTarget, nextProgressPrev);
}

}

int32_t Extension::Oscillate::CalcI(int32_t input, int32_t min, int32_t max) {
    const int64_t range = int64_t{max} - min;
    // For bounds 0 and 3 the period is 6: input 4 gives (3 + 4) % 6 = 1, and |1 - 3| = 2. Equal
    // bounds make the divisor 0, which CheckedRemainder refuses.
    return SaturatingCast<int32_t>(min + std::abs(CheckedRemainder(range + input, 2 * range) - range));
}
