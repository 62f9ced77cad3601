#pragma once

#include "content/domain/entity/entity.h"
#include "content/domain/entity/user_entities.h"

namespace Program::Model::Domain::Entity {

/// One concert play.
struct RadadudirGameSessionEntity : IdentifiableEntity {
    int64_t seasonId = 0;
    int64_t musicId = 0;
    int32_t score = 0;

    RECORD(IdentifiableEntity, FIELD(seasonId), FIELD(musicId), FIELD(score))
};

/// A player's standing in a concert season.
struct RadadudirStatisticsEntity : IdentifiableEntity {
    Ref<UserManifestEntity> ranker;
    int64_t seasonId = 0;
    int32_t score1 = 0; // on the season's four songs, in their order
    int32_t score2 = 0;
    int32_t score3 = 0;
    int32_t score4 = 0;
    int32_t score = 0; // the total
    std::optional<double> finalRank;

    RECORD(IdentifiableEntity, FIELD(ranker), FIELD(seasonId), FIELD(score1), FIELD(score2), FIELD(score3),
           FIELD(score4), FIELD(score), FIELD(finalRank))
};

}
