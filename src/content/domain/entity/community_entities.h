/*
 * Models the club side of the server's replies: the club, one player's membership, season points
 * for members and for clubs, and the help tickets of the club chat. Each struct names its fields
 * once in RECORD, which ties them to their JSON keys. Users and clubs sit inside other records as
 * short cards held by Ref, not as full profiles.
 */
#pragma once

#include "content/domain/entity/community_manifest.h"
#include "content/domain/entity/entity.h"
#include "content/domain/entity/user_entities.h"
#include "content/domain/type/community_types.h"

namespace Program::Model::Domain::Entity {

/// A club.
struct CommunityEntity : IdentifiableEntity {
    std::string name;
    std::string chatUrl;
    std::string desc;
    int32_t badgeId = 0;
    Type::CommunityTendencyType tendencyType{};
    Type::CommunityOpenType openType{};
    int32_t totalMemberCount = 0;
    int32_t actPoint = 0;
    int32_t seasonId = 0;

    // A quoted second argument is the JSON key, so `badgeId` travels as "badge" and `openType` as
    // "type". Fields without one, such as `chatUrl`, use their own name as the key, so renaming
    // them changes what is read.
    RECORD(IdentifiableEntity, FIELD(name), FIELD(chatUrl), FIELD(desc, "description"), FIELD(badgeId, "badge"),
           FIELD(tendencyType, "tendency"), FIELD(openType, "type"), FIELD(totalMemberCount, "memberCount"),
           FIELD(actPoint), FIELD(seasonId))
};

/// A player's membership.
struct CommunityMemberEntity : Entity {
    // Travels as "user", so the member's spelling matters only to C++ code.
    Ref<UserManifestEntity> userManifeset;
    // ToString masks this by its JSON key, which is the field's own name. Rename one without the
    // other and the token is no longer masked in logged text.
    std::string chatAccessToken;
    std::optional<int64_t> joinAt;
    std::optional<int64_t> restrictJoinEndAt; // until when the player may join no club

    RECORD(Entity, FIELD(userManifeset, "user"), FIELD(chatAccessToken), FIELD_MOMENT(joinAt), FIELD_MOMENT(restrictJoinEndAt))

    std::string ToString() const override { return ToStringHiding("chatAccessToken"); }
};

/// A member's points in the current club season.
struct CommunityMemberStatistics : Entity {
    Ref<UserManifestEntity> manifest;
    int32_t actPoint = 0;
    int32_t gamingPoint = 0;
    int32_t sharingPoint = 0;
    int32_t societyPoint = 0;
    int64_t endAt = 0;

    RECORD(Entity, FIELD(manifest, "user"), FIELD(actPoint), FIELD(gamingPoint), FIELD(sharingPoint),
           FIELD(societyPoint), FIELD_MOMENT(endAt))
};

/// A club's standing.
struct CommunityStatisticsEntity : Entity {
    Ref<CommunityManifest> manifest;
    int32_t actPoint = 0;
    int32_t gamingPoint = 0;
    int32_t sharingPoint = 0;
    int32_t societyPoint = 0;
    std::optional<int64_t> supportBox;
    std::optional<int64_t> prevSupportBox;
    // Optional, unlike `sharingPoint`, so an absent value stays distinct from 0 points.
    std::optional<int32_t> prevSharingPoint;
    double rankPoint = 0;
    int64_t endAt = 0;

    RECORD(Entity, FIELD(manifest, "community"), FIELD(actPoint), FIELD(gamingPoint), FIELD(sharingPoint),
           FIELD(societyPoint), FIELD(supportBox), FIELD(prevSupportBox), FIELD(prevSharingPoint), FIELD(rankPoint),
           FIELD_MOMENT(endAt))
};

/// The player's request for help in the club chat.
struct RequestTicket : IdentifiableEntity {
    int64_t communityId = 0;
    int32_t gauge = 0; // helps gathered; 5 is full
    bool take = false; // whether the reward has been taken
    int64_t lastResendAt = 0;

    RECORD(IdentifiableEntity, FIELD(communityId), FIELD(gauge), FIELD(take), FIELD_MOMENT(lastResendAt))
};

// One help given towards a ticket. It extends Entity directly, so it has no `objectId`.
struct HelpTicket : Entity {
    int64_t owner = 0; // the member who helped

    RECORD(Entity, FIELD(owner))
};

}
