#pragma once

#include "engine/scene/rect_transform.h"
#include "foundation/namespaces.h"

// Writing or multiplying some axes of a placement and keeping the others. A missing transform throws.
namespace Extension::Lumo3D::LumoExtension {

void MultiplyLocalScale(const Handle<Transform>& transform, Vector3 v3d);
void MultiplyLocalScale(const Handle<Transform>& transform, float scalar);
void MultiplyLocalScale(const Handle<Transform>& transform, float x, float y, float z);
void MultiplyLocalScaleX(const Handle<Transform>& transform, float x);
void MultiplyLocalScaleY(const Handle<Transform>& transform, float y);
void MultiplyLocalScaleZ(const Handle<Transform>& transform, float z);
void MultiplyLocalScaleXY(const Handle<Transform>& transform, float x, float y);
void MultiplyLocalScaleYZ(const Handle<Transform>& transform, float y, float z);
void MultiplyLocalScaleXZ(const Handle<Transform>& transform, float x, float z);

void MultiplyLocalPosition(const Handle<Transform>& transform, Vector3 v3d);
void MultiplyLocalPosition(const Handle<Transform>& transform, float scalar);
void MultiplyLocalPosition(const Handle<Transform>& transform, float x, float y, float z);
void MultiplyLocalPositionX(const Handle<Transform>& transform, float x);
void MultiplyLocalPositionY(const Handle<Transform>& transform, float y);
void MultiplyLocalPositionZ(const Handle<Transform>& transform, float z);
void MultiplyLocalPositionXY(const Handle<Transform>& transform, float x, float y);
void MultiplyLocalPositionYZ(const Handle<Transform>& transform, float y, float z);
void MultiplyLocalPositionXZ(const Handle<Transform>& transform, float x, float z);

void MultiplyWorldPosition(const Handle<Transform>& transform, Vector3 v3d);
void MultiplyWorldPosition(const Handle<Transform>& transform, float scalar);
void MultiplyWorldPosition(const Handle<Transform>& transform, float x, float y, float z);
void MultiplyWorldPositionX(const Handle<Transform>& transform, float x);
void MultiplyWorldPositionY(const Handle<Transform>& transform, float y);
void MultiplyWorldPositionZ(const Handle<Transform>& transform, float z);
void MultiplyWorldPositionXY(const Handle<Transform>& transform, float x, float y);
void MultiplyWorldPositionYZ(const Handle<Transform>& transform, float y, float z);
void MultiplyWorldPositionXZ(const Handle<Transform>& transform, float x, float z);

void SetWorldPositionX(const Handle<Transform>& transform, float x);
void SetWorldPositionY(const Handle<Transform>& transform, float y);
void SetWorldPositionZ(const Handle<Transform>& transform, float z);
void SetWorldPositionXY(const Handle<Transform>& transform, float x, float y);
void SetWorldPositionYZ(const Handle<Transform>& transform, float y, float z);
void SetWorldPositionXZ(const Handle<Transform>& transform, float x, float z);

void SetLocalPositionX(const Handle<Transform>& transform, float x);
void SetLocalPositionY(const Handle<Transform>& transform, float y);
void SetLocalPositionZ(const Handle<Transform>& transform, float z);
void SetLocalPositionXY(const Handle<Transform>& transform, float x, float y);
void SetLocalPositionYZ(const Handle<Transform>& transform, float y, float z);
void SetLocalPositionXZ(const Handle<Transform>& transform, float x, float z);

void SetAnchoredPositionX(const Handle<RectTransform>& transform, float x);
void SetAnchoredPositionY(const Handle<RectTransform>& transform, float y);
void SetAnchoredPositionXY(const Handle<RectTransform>& transform, float x, float y);

/// These three write the local scale, with a depth of 0, and ignore a missing transform.
void SetSize(const Handle<Transform>& transform, Vector2 newSize);
void SetWidth(const Handle<Transform>& transform, float newSize);
void SetHeight(const Handle<Transform>& transform, float newSize);

constexpr Vector2 ScaleX(Vector2 vector, float x) { return vector * Vector2(x, 1); }
constexpr Vector2 ScaleY(Vector2 vector, float y) { return vector * Vector2(1, y); }
constexpr Vector2 ScaleXY(Vector2 vector, float x, float y) { return vector * Vector2(x, y); }
constexpr Vector3 ScaleX(Vector3 vector, float x) { return vector * Vector3(x, 1, 1); }
constexpr Vector3 ScaleY(Vector3 vector, float y) { return vector * Vector3(1, y, 1); }
constexpr Vector3 ScaleZ(Vector3 vector, float z) { return vector * Vector3(1, 1, z); }
constexpr Vector3 ScaleXY(Vector3 vector, float x, float y) { return vector * Vector3(x, y, 1); }
constexpr Vector3 ScaleYZ(Vector3 vector, float y, float z) { return vector * Vector3(1, y, z); }
constexpr Vector3 ScaleXZ(Vector3 vector, float x, float z) { return vector * Vector3(x, 1, z); }
constexpr Vector3 ScaleXYZ(Vector3 vector, float x, float y, float z) { return vector * Vector3(x, y, z); }

}
