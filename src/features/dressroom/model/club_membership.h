#pragma once

#include <cstdint>

#include "features/community/model/community_item.h"

namespace Program::Model::Service::Content {

/// Which club the player belongs to, as far as clothes care: club clothes are worn only by members.
namespace ClubMembership {

inline bool IsJoined() { return CommunityItem::IsJoined(); }
/// False when the player belongs to no club.
inline bool IsMyCommunity(int64_t communityId) { return CommunityItem::IsMyCommunity(communityId); }

}

}
