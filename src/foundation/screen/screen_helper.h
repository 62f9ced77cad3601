#pragma once

#include "engine/math/vector.h"
#include "foundation/namespaces.h"

// An aspect ratio here is height over width.
namespace Extension::Lumo3D::ScreenHelper {

constexpr float GetAspectRatio(Vector2 size) { return size.y / size.x; }

/// The reference reshaped to that ratio: a match of 0 keeps its width, 1 its height.
constexpr Vector2 CalcResolutionWithAspectRatio(Vector2 reference, float aspectRatio, float matchWidthOrHeight) {
    const float referenceRatio = GetAspectRatio(reference);
    const Vector2 keepWidth(reference.x, reference.y / (referenceRatio / aspectRatio));
    const Vector2 keepHeight(reference.x / (aspectRatio / referenceRatio), reference.y);
    return Vector2::Lerp(keepWidth, keepHeight, matchWidthOrHeight);
}

constexpr bool IsGreat(Vector2 reference, Vector2 size) { return reference.x * reference.y < size.x * size.y; }

}
