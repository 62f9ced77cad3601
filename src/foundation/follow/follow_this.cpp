/*
 * Copies the placement of its own node to the listed followers.
 */
#include "foundation/follow/follow_this.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(FollowThis, Optional(followers));

void FollowThis::UpdateLayout() { CopyPlacement(CachedTransform(), followers.Span()); }

}
