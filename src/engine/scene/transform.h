#pragma once

#include "engine/math/matrix.h"
#include "engine/scene/component.h"

namespace Engine {

/// Where a node is: position, rotation and scale in its parent's space, y up. Writing any of them only marks the world
/// matrices below as stale. The tree itself belongs to Node.
class Transform : public Component {
public:
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value);

    /// These are in world space.
    Vector3 Position() const { return LocalToWorld().Column(3).XYZ(); }
    void SetPosition(Vector3 value);
    Quaternion Rotation() const;
    void SetRotation(Quaternion value);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// The product of the scales up to the root, which is exact unless a rotated node is scaled unevenly from above.
    Vector3 WorldScale() const;

    const Matrix4x4& LocalToWorld() const {
        if (isWorldStale) RefreshWorld();
        return localToWorld;
    }
    Matrix4x4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().MultiplyPoint(world); }

    /// Empty for a root.
    Handle<RectTransform> Parent() const;

    /// Differs from its last reading when LocalToWorld may have changed since.
    uint32_t WorldVersion() const {
        if (isWorldStale) RefreshWorld();
        return worldVersion;
    }
    /// Rises whenever any active node moves, turns or changes its scale or size.
    static uint64_t MotionVersion();

private:
    friend class Lifecycle;
    friend class Node;
    friend class RectTransform;

    Transform() = default;

    const RectTransform* ParentPlacement() const;
    void MarkMoved();
    void MarkWorldStale();
    void RefreshWorld() const;

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
    /// Kept beside the local position, so that each reads back exactly as it was written.
    Vector2 anchoredPosition;
    /// The point of the parent's rectangle that the anchored position counts from.
    Vector2 anchorOrigin;
    mutable Matrix4x4 localToWorld;
    mutable uint32_t worldVersion = 0;
    mutable bool isWorldStale = true;
};

}
