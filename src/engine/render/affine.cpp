/*
 * Carries rectangles, points and matrices through a flat transformation; Covers takes the point
 * back through Undo, to test it against the untransformed rectangle.
 */
#include "engine/render/affine.h"

namespace Engine {

Rect Affine::Apply(Rect rect) const {
    // Absolute values add up how far both sides reach: a quarter turn makes 4 by 2 into 2 by 4.
    const Vector2 size(std::abs(xAxis.x * rect.width) + std::abs(yAxis.x * rect.height),
                       std::abs(xAxis.y * rect.width) + std::abs(yAxis.y * rect.height));
    return {Apply(rect.Center()) - size / 2, size};
}

std::optional<Vector2> Affine::Undo(Vector2 point) const {
    const float area = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (area == 0) return std::nullopt;
    const Vector2 d = point - origin;
    return Vector2(d.x * yAxis.y - d.y * yAxis.x, d.y * xAxis.x - d.x * xAxis.y) / area;
}

bool Affine::Covers(Rect rect, Vector2 point) const {
    const auto local = Undo(point);
    return local && rect.Contains(*local);
}

Affine Affine::After(const Matrix4x4& first) const {
    return {xAxis * first(0, 0) + yAxis * first(1, 0), xAxis * first(0, 1) + yAxis * first(1, 1),
            Apply(Vector2(first(0, 3), first(1, 3)))};
}

}
