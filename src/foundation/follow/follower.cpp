/*
 * Passes its own node as the single follower of target.
 */
#include "foundation/follow/follower.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(Follower, Optional(target));

void Follower::UpdateLayout() { CopyPlacement(target, std::array{CachedTransform()}); }

}
