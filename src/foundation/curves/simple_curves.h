#pragma once

#include "foundation/curves/interpolable.h"

namespace Extension {

class Linear final : public IInterpolable {
public:
    static Ref<Linear> Instance();

    float Interpolate(float t) const override { return t; }
    std::string ToString() const override { return "Linear"; }
};

/// Jumps from 0 to 1 at the end.
class Constant final : public IInterpolable {
public:
    static Ref<Constant> Instance();

    float Interpolate(float t) const override { return t < 1 ? 0 : 1; }
    std::string ToString() const override { return "Constant"; }
};

/// t to the power of a factor. A factor that is not positive counts as 1.
class Acceleration final : public IInterpolable {
public:
    explicit Acceleration(float factor = 1) : factor(factor) {}

    float Factor() const { return factor; }
    void SetFactor(float value) { factor = value; }

    float Interpolate(float t) const override;
    std::string ToString() const override;

private:
    float factor;
};

/// The quadratic Bézier curve from 0 to 1.
class Bezier3 final : public IInterpolable {
public:
    explicit Bezier3(float p1 = 0) : p1(p1) {}

    float P1() const { return p1; }
    void SetP1(float value) { p1 = value; }

    float Interpolate(float t) const override;
    std::string ToString() const override;

private:
    float p1;
};

/// The cubic Bézier curve from 0 to 1.
class Bezier4 final : public IInterpolable {
public:
    explicit Bezier4(float p1 = 0, float p2 = 0) : p1(p1), p2(p2) {}

    float P1() const { return p1; }
    void SetP1(float value) { p1 = value; }
    float P2() const { return p2; }
    void SetP2(float value) { p2 = value; }

    float Interpolate(float t) const override;
    std::string ToString() const override;

private:
    float p1;
    float p2;
};

}
