/*
 * Reads rotation, position and scale straight from a matrix's cells, and keeps no state between
 * calls.
 */
#include "widgets/toolkit/graphics/matrix_extension.h"

namespace Extension::Lumo3D::UI::MatrixExtension {

Quaternion GetRotation(const Matrix4x4& m) {
    return Quaternion::LookRotation({m(0, 2), m(1, 2), m(2, 2)}, {m(0, 1), m(1, 1), m(2, 1)});
}

Vector3 GetPosition(const Matrix4x4& m) { return {m(0, 3), m(1, 3), m(2, 3)}; }

Matrix4x4 SetPosition(Matrix4x4 m, Vector3 position) {
    m(0, 3) = position.x;
    m(1, 3) = position.y;
    m(2, 3) = position.z;
    return m;
}

Vector3 GetScale(const Matrix4x4& m) {
    const auto length = [&](int column) {
        const Vector4 c = m.Column(column);
        // A column of (0, 3, 4, 0) gives 5; the root is not negative, so a mirrored axis reads as
        // positive.
        return std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z + c.w * c.w);
    };
    return {length(0), length(1), length(2)};
}

}
