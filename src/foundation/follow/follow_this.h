#pragma once

#include "foundation/follow/follower_base.h"

namespace Extension::Lumo3D {

/// Keeps other nodes glued to its own.
class FollowThis : public FollowerBase {
    COMPONENT(FollowThis, FollowerBase);

public:
    List<Handle<RectTransform>>& Followers() { return followers; }
    void UpdateLayout() override;

private:
    List<Handle<RectTransform>> followers;
};

}
