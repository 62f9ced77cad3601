#pragma once

#include "engine/math/matrix.h"
#include "foundation/namespaces.h"

// Reading a transformation matrix apart. Cells are (row, column).
namespace Extension::Lumo3D::UI::MatrixExtension {

/// Looking along column 2, with column 1 as up.
Quaternion GetRotation(const Matrix4x4& m);
Vector3 GetPosition(const Matrix4x4& m);
/// A copy with the position replaced.
Matrix4x4 SetPosition(Matrix4x4 m, Vector3 position);
/// The lengths of the first three columns, all four rows counted.
Vector3 GetScale(const Matrix4x4& m);

}
