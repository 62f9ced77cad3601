#pragma once

#include <vector>

#include "foundation/curves/interpolable.h"
#include "runtime/list.h"

namespace Extension {

/// A natural cubic spline through points whose keys rise. With fewer than two it is closed, and gives t.
class Spline final : public IInterpolable {
public:
    struct Point {
        float key = 0;
        float value = 0;
    };

    explicit Spline(List<Point> points = {}) { Update(std::move(points)); }

    /// The first key becomes 0 and the last 1.
    void Update(List<Point> newPoints);
    const List<Point>& Points() const { return points; }
    int Count() const { return points.Count(); }
    bool IsOpened() const { return !points.IsEmpty(); }
    void Close();

    /// Throws for a t outside 0..1.
    float Interpolate(float t) const override;
    std::string ToString() const override;

private:
    List<Point> points;
    /// The width of the segment that ends at each point.
    std::vector<float> h;
    /// The second derivative at each point.
    std::vector<float> a;
};

}
