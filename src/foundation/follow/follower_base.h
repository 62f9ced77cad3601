#pragma once

#include "foundation/screen/responsive.h"

namespace Extension::Lumo3D {

/// What Follower and FollowThis share: which parts of a placement are copied, in which space, and when.
class FollowerBase : public Responsive {
    COMPONENT(FollowerBase, Responsive);

public:
    /// In world space a follower gets the same place and apparent size whatever its parent is.
    enum class CoordinateType { World, Local };

    CoordinateType Coordinate() const { return coordinate; }
    void SetCoordinate(CoordinateType value) { coordinate = value; }
    bool UpdateScale() const { return updateScale; }
    void SetUpdateScale(bool value) { updateScale = value; }
    bool UpdateRotation() const { return updateRotation; }
    void SetUpdateRotation(bool value) { updateRotation = value; }
    bool UpdatePosition() const { return updatePosition; }
    void SetUpdatePosition(bool value) { updatePosition = value; }
    /// Whether it copies in every late frame, and not only when the screen changes.
    bool AutoUpdate() const { return autoUpdate; }
    void SetAutoUpdate(bool value) { autoUpdate = value; }

    virtual void UpdateLayout() = 0;
    int Order() const override { return 8; }
    void OnLateFrame() override;

    /// A missing target or follower is skipped.
    static void Follow(const Handle<RectTransform>& target, std::span<const Handle<RectTransform>> followers,
                       bool scale, bool rotation, bool position, bool inWorld);
    /// One for a root.
    static Vector3 GetParentScale(const Handle<RectTransform>& transform);
    /// An axis along which the destination's parent is flat stays as it is.
    static void SetWorldScale(const Handle<RectTransform>& destTransform, Vector3 sourceLocalScale,
                              Vector3 sourceParentScale);

protected:
    void OnResize() override { UpdateLayout(); }
    /// With this component's settings.
    void CopyPlacement(const Handle<RectTransform>& target, std::span<const Handle<RectTransform>> followers) const;

private:
    CoordinateType coordinate = CoordinateType::World;
    bool updateScale = false;
    bool updateRotation = false;
    bool updatePosition = false;
    bool autoUpdate = true;
};

}
