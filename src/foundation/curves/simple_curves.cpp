/*
 * Evaluates the power and Bézier curves, and hands out one shared object each for Linear and
 * Constant, which have no fields to differ in.
 */
#include "foundation/curves/simple_curves.h"

#include <cmath>

#include "runtime/format.h"

namespace Extension {

Ref<Linear> Linear::Instance() {
    // Never freed, and not counted among the live objects.
    static Linear* instance = new Linear;
    return instance;
}

Ref<Constant> Constant::Instance() {
    static Constant* instance = new Constant;
    return instance;
}

float Acceleration::Interpolate(float t) const {
    return static_cast<float>(std::pow(double{t}, factor > 0 ? double{factor} : 1.0));
}

std::string Acceleration::ToString() const { return Format("Acceleration:{{Factor:{0}}}", factor); }

float Bezier3::Interpolate(float t) const { return t * t + 2 * (1 - t) * t * p1; }

std::string Bezier3::ToString() const { return Format("Bezier3:{{P1:{0}}}", p1); }

float Bezier4::Interpolate(float t) const {
    const float rest = 1 - t;
    return t * t * t + 3 * rest * rest * t * p1 + 3 * rest * t * t * p2;
}

std::string Bezier4::ToString() const { return Format("Bezier4:{{P1:{0}, P2:{1}}}", p1, p2); }

}
