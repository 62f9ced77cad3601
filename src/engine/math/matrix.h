#pragma once

#include "engine/math/quaternion.h"

namespace Engine {

/// A 4 by 4 transformation; the identity by default. Stored by columns, as GL takes it.
struct Matrix4x4 {
    float cells[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 Identity() { return {}; }
    /// Scales, then rotates, then moves.
    static Matrix4x4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top);

    constexpr float& operator()(int row, int column) { return cells[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return cells[column * 4 + row]; }
    constexpr Vector4 Column(int column) const {
        return {cells[column * 4], cells[column * 4 + 1], cells[column * 4 + 2], cells[column * 4 + 3]};
    }

    bool operator==(const Matrix4x4&) const = default;
    Matrix4x4 operator*(const Matrix4x4& first) const;

    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {cells[0] * v.x + cells[4] * v.y + cells[8] * v.z, cells[1] * v.x + cells[5] * v.y + cells[9] * v.z,
                cells[2] * v.x + cells[6] * v.y + cells[10] * v.z};
    }
    constexpr Vector3 MultiplyPoint(Vector3 point) const { return MultiplyVector(point) + Column(3).XYZ(); }

    /// Of an affine matrix. A z scale of 0 counts as 1; when x or y is flattened, everything maps to the origin.
    Matrix4x4 Inverse() const;
};

}
