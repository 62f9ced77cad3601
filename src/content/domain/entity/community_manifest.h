#pragma once

#include "content/domain/entity/entity.h"

namespace Program::Model::Domain::Entity {

/// The short card of a club.
struct CommunityManifest : Entity {
    int64_t communityId = 0;
    std::string name;
    int32_t badge = 0;

    RECORD(Entity, FIELD(communityId), FIELD(name), FIELD(badge))
};

}
