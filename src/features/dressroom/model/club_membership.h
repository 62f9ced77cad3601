#pragma once

#include <cstdint>

namespace Program::Model::Service::Content {

/// Which club the player belongs to, as far as clothes care: club clothes are worn only by members.
namespace ClubMembership {

// TODO(community): ask CommunityItem; until clubs exist the player belongs to none.
inline bool IsJoined() { return false; }
/// False when the player belongs to no club.
inline bool IsMyCommunity(int64_t) { return false; }

}

}
