/*
 * Copies chosen parts of a target's placement to followers, either as local values or so that they
 * match in world space. UpdateLayout runs on a resize and, with autoUpdate, in late frames; the
 * subclasses send it through CopyPlacement to Follow. Follow reads the target once, before it
 * writes to the followers.
 */
#include "foundation/follow/follower_base.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(FollowerBase, coordinate, updateScale, updateRotation, updatePosition, autoUpdate);

void FollowerBase::OnLateFrame() {
    if (autoUpdate) UpdateLayout();
}

void FollowerBase::Follow(const Handle<RectTransform>& target, std::span<const Handle<RectTransform>> followers,
                          bool scale, bool rotation, bool position, bool inWorld) {
    if (!target) return;
    // Read first: one of the followers may be an ancestor of the target.
    const Vector3 localScale = target->LocalScale();
    const Vector3 parentScale = scale && inWorld ? GetParentScale(target) : Vector3::One();
    const Quaternion turn = rotation && inWorld ? target->Rotation() : target->LocalRotation();
    const Vector3 place = position && inWorld ? target->Position() : target->LocalPosition();

    for (const Handle<RectTransform>& follower : followers) {
        if (!follower) continue;
        if (scale) inWorld ? SetWorldScale(follower, localScale, parentScale) : follower->SetLocalScale(localScale);
        if (rotation) inWorld ? follower->SetRotation(turn) : follower->SetLocalRotation(turn);
        if (position) inWorld ? follower->SetPosition(place) : follower->SetLocalPosition(place);
    }
}

Vector3 FollowerBase::GetParentScale(const Handle<RectTransform>& transform) {
    const Handle<RectTransform> parent = transform->Parent();
    return parent ? parent->WorldScale() : Vector3::One();
}

void FollowerBase::SetWorldScale(const Handle<RectTransform>& destTransform, Vector3 sourceLocalScale,
                                 Vector3 sourceParentScale) {
    // Read afresh for each follower, since an earlier one may be its ancestor and already
    // rescaled.
    const Vector3 parentScale = GetParentScale(destTransform);
    Vector3 scale = destTransform->LocalScale();
    for (const int axis : {0, 1, 2}) {
        // Keeps the product of local and parent scale equal to the source's: a local 2 under a
        // parent of 3 becomes 2 * (3 / 1.5) = 4 under a parent of 1.5. The test avoids a division
        // by zero.
        if (parentScale[axis] != 0)
            scale[axis] = sourceLocalScale[axis] * (sourceParentScale[axis] / parentScale[axis]);
    }
    destTransform->SetLocalScale(scale);
}

void FollowerBase::CopyPlacement(const Handle<RectTransform>& target,
                                 std::span<const Handle<RectTransform>> followers) const {
    Follow(target, followers, updateScale, updateRotation, updatePosition, coordinate == CoordinateType::World);
}

}
