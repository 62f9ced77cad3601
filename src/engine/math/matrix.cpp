/*
 * Builds, multiplies and inverts transformations whose first three columns are the turned and
 * scaled axes and whose fourth is the position. A product applies its right-hand matrix first.
 * `Inverse` reads just the upper three rows, so it relies on a bottom row of 0, 0, 0, 1.
 */
#include "engine/math/matrix.h"

namespace Engine {

Matrix4x4 Matrix4x4::Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    Vector3 right(scale.x, 0, 0), up(0, scale.y, 0), forward(0, 0, scale.z);
    if (rotation != Quaternion()) {
        auto [x, y, z, w] = rotation.Normalized();
        right = Vector3(1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)) * scale.x;
        up = Vector3(2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)) * scale.y;
        forward = Vector3(2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)) * scale.z;
    }
    return {{right.x, right.y, right.z, 0, up.x, up.y, up.z, 0, forward.x, forward.y, forward.z, 0, position.x,
             position.y, position.z, 1}};
}

Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top) {
    float width = right - left, height = top - bottom;
    // Depth is flattened, so nothing is ever cut by the near or far plane.
    return Compose({-(right + left) / width, -(top + bottom) / height, 0}, {}, {2 / width, 2 / height, 0});
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& first) const {
    Matrix4x4 product;
    for (int column = 0; column < 16; column += 4) {
        const float* by = first.cells + column;
        for (int row = 0; row < 4; ++row) {
            product.cells[column + row] =
                cells[row] * by[0] + cells[4 + row] * by[1] + cells[8 + row] * by[2] + cells[12 + row] * by[3];
        }
    }
    return product;
}

Matrix4x4 Matrix4x4::Inverse() const {
    Vector3 right = Column(0).XYZ(), up = Column(1).XYZ(), forward = Column(2).XYZ();
    if (Vector3::Dot(Vector3::Cross(right, up), forward) == 0) forward = {0, 0, 1};
    float determinant = Vector3::Dot(Vector3::Cross(right, up), forward);
    // The columns still span no volume, and the division below would be by zero.
    if (determinant == 0) return Compose({}, {}, {});

    // Each row is perpendicular to the two other columns, and dividing by the determinant makes
    // its product with its own column 1.
    Vector3 rows[] = {Vector3::Cross(up, forward), Vector3::Cross(forward, right), Vector3::Cross(right, up)};
    Matrix4x4 inverse;
    for (int row = 0; row < 3; ++row) {
        Vector3 scaled = rows[row] / determinant;
        for (int column = 0; column < 3; ++column) inverse(row, column) = scaled[column];
        // The move is undone in scaled units: scale 2 and move 10 take 3 to 16, and 16 * 0.5 - 5
        // is 3 again.
        inverse(row, 3) = -Vector3::Dot(scaled, Column(3).XYZ());
    }
    return inverse;
}

}
