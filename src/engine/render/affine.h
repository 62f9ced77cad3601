#pragma once

#include <optional>

#include "engine/math/matrix.h"
#include "engine/math/rect.h"

namespace Engine {

/// A flat transformation: all that is left of a 3D one once it is seen from the front.
struct Affine {
    Vector2 xAxis{1, 0}, yAxis{0, 1}, origin;

    Vector2 Apply(Vector2 point) const {
        return {xAxis.x * point.x + yAxis.x * point.y + origin.x, xAxis.y * point.x + yAxis.y * point.y + origin.y};
    }
    /// The upright rectangle around the transformed one.
    Rect Apply(Rect rect) const;
    /// The point that lands on this one; nothing when everything is flattened to a line.
    std::optional<Vector2> Undo(Vector2 point) const;
    /// Whether the transformed rectangle covers the point.
    bool Covers(Rect rect, Vector2 point) const;
    /// First the matrix, then this.
    Affine After(const Matrix4x4& first) const;
};

}
