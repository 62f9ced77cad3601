#pragma once

#include "content/domain/type/community_types.h"
#include "engine/render/sprite.h"

namespace Program::View::Content::Community {

/// The shared icons of a club's style and openness; none while the sets lack them.
Ref<Engine::Sprite> TendencyIcon(Model::Domain::Type::CommunityTendencyType type);
Ref<Engine::Sprite> OpenTypeIcon(Model::Domain::Type::CommunityOpenType type);

}
