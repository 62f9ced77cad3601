/*
 * Keeps a node's local placement and derives its world matrix on demand. A write marks the node
 * and its descendants stale; a later read composes the matrix again, refreshing stale ancestors
 * first. A node is therefore fresh only while all its ancestors are, which lets the marking stop
 * early.
 */
#include "engine/scene/transform.h"

#include "engine/scene/rect_transform.h"

namespace Engine {
namespace {

uint64_t motionVersion = 1;

}

uint64_t Transform::MotionVersion() { return motionVersion; }

void Transform::SetLocalPosition(Vector3 value) {
    if (localPosition == value) return;
    localPosition = value;
    // The reverse of SetAnchoredPosition: with the origin at (100, 0), a local position of (130,
    // 20, 5) gives (30, 20). The rectangle is relative to the pivot, so nothing needs resolving.
    anchoredPosition = value.XY() - anchorOrigin;
    MarkMoved();
}

void Transform::SetLocalRotation(Quaternion value) {
    if (localRotation == value) return;
    localRotation = value;
    MarkMoved();
}

void Transform::SetLocalScale(Vector3 value) {
    if (localScale == value) return;
    localScale = value;
    MarkMoved();
}

void Transform::SetPosition(Vector3 value) {
    const Transform* above = ParentPlacement();
    SetLocalPosition(above ? above->InverseTransformPoint(value) : value);
}

Quaternion Transform::Rotation() const {
    const Transform* above = ParentPlacement();
    return above ? above->Rotation() * localRotation.Normalized() : localRotation.Normalized();
}

void Transform::SetRotation(Quaternion value) {
    const Transform* above = ParentPlacement();
    // World rotation is the parent's times the local one, so the parent's inverse is applied on
    // the left.
    SetLocalRotation(above ? above->Rotation().Inverse() * value : value);
}

Vector3 Transform::WorldScale() const {
    const Transform* above = ParentPlacement();
    return above ? above->WorldScale() * localScale : localScale;
}

Handle<RectTransform> Transform::Parent() const { return const_cast<RectTransform*>(ParentPlacement()); }

const RectTransform* Transform::ParentPlacement() const {
    return node && node->parent ? node->parent->transform : nullptr;
}

void Transform::MarkMoved() {
    if (!node) return;
    if (node->activeInHierarchy) ++motionVersion;
    MarkWorldStale();
}

void Transform::MarkWorldStale() {
    // Whatever lies below a stale matrix is stale already.
    if (std::exchange(isWorldStale, true)) return;
    for (const Ref<Node>& child : node->children) child->transform->MarkWorldStale();
}

void Transform::RefreshWorld() const {
    localToWorld = Matrix4x4::Compose(localPosition, localRotation, localScale);
    if (const Transform* above = ParentPlacement()) localToWorld = above->LocalToWorld() * localToWorld;
    isWorldStale = false;
    // Counts refreshes, not writes: three moves between two readings raise it by one.
    ++worldVersion;
}

}
