#pragma once

#include "foundation/follow/follower_base.h"

namespace Extension::Lumo3D {

/// Keeps its own node glued to a target.
class Follower : public FollowerBase {
    COMPONENT(Follower, FollowerBase);

public:
    Handle<RectTransform> Target() const { return target; }
    void UpdateLayout() override;

private:
    Handle<RectTransform> target;
};

}
