/*
 * Describes users at two sizes: a short card that other records embed wherever they name a player,
 * and a full profile that embeds the card and adds the worn outfit, the deck's cells and the best
 * results.
 */
#pragma once

#include "content/domain/entity/cell_entities.h"
#include "content/domain/entity/clothes_entities.h"
#include "content/domain/entity/community_manifest.h"
#include "content/domain/entity/entity.h"
#include "content/domain/type/community_types.h"

namespace Program::Model::Domain::Entity {

/// The short public card of any user.
struct UserManifestEntity : Entity {
    int64_t owner = 0; // the user id
    std::string nickname;
    int32_t rankGrade = 0;
    int32_t rankPoint = 0;
    // Optional, so a user without a ranked season differs from one whose season id is 0. The grade
    // and points beside it are plain numbers and read 0 when absent.
    std::optional<int64_t> rankSeasonId;
    std::optional<int64_t> raduvMusicId;
    int32_t raduvPoint = 0;
    std::optional<int32_t> raduvSeasonId;
    std::optional<int64_t> communityId;
    std::optional<Type::CommunityMemberGrade> communityGrade;
    // The short club card comes from its own header because community_entities.h includes this
    // one; including that file here would make a cycle.
    Ref<CommunityManifest> community;

    RECORD(Entity, FIELD(owner), FIELD(nickname), FIELD(rankGrade), FIELD(rankPoint), FIELD(rankSeasonId),
           FIELD(raduvMusicId), FIELD(raduvPoint), FIELD(raduvSeasonId), FIELD(communityId), FIELD(communityGrade),
           FIELD(community))
};

/// A user's full profile.
struct UserDetailEntity : IdentifiableEntity {
    // Name, rank and club are read through this card, as the profile does not repeat them.
    Ref<UserManifestEntity> user;
    std::string comment;
    Ref<ClothesSlotEntity> coordi; // the outfit that is worn
    // These are the cells themselves, with level and copies, whereas DeckEntity holds only object
    // ids.
    Ref<CellEntity> cell1;         // the deck in use; empty for an empty slot
    Ref<CellEntity> cell2;
    Ref<CellEntity> cell3;
    Ref<CellEntity> cell4;
    int32_t bestGrade = 0;
    int32_t bestPoint = 0;
    double bestRank = 0;
    int32_t bestStreakWin = 0;
    int32_t actKing = 0;
    int32_t likeCount = 0;
    int32_t gamingPoint = 0;
    int32_t sharingPoint = 0;
    int32_t societyPoint = 0;

    RECORD(IdentifiableEntity, FIELD(user), FIELD(comment), FIELD(coordi), FIELD(cell1), FIELD(cell2), FIELD(cell3),
           FIELD(cell4), FIELD(bestGrade), FIELD(bestPoint), FIELD(bestRank), FIELD(bestStreakWin), FIELD(actKing),
           FIELD(likeCount), FIELD(gamingPoint), FIELD(sharingPoint), FIELD(societyPoint))
};

}
