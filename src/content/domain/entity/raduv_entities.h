#pragma once

#include "content/domain/entity/entity.h"
#include "content/domain/entity/user_entities.h"
#include "runtime/json/record.h"

namespace Program::Model::Domain::Entity {

/// One streaming play, of which the client needs only the id.
struct RaduvGameSession : IdentifiableEntity {};

/// The player's standing in a streaming season.
struct RaduvStatus : Record {
    int32_t seasonId = 0;
    int32_t point = 0; // above 0 once the player has taken part
    std::optional<int64_t> musicId;
    std::optional<int64_t> artist;
    std::optional<double> finalRank;
    std::optional<int64_t> rewardId;

    RECORD(Record, FIELD(seasonId), FIELD(point), FIELD(musicId), FIELD(artist), FIELD(finalRank), FIELD(rewardId))
};

/// A row of the song chart.
struct RaduvMusicStatistics : Entity {
    int64_t musicId = 0;
    int32_t point = 0;

    RECORD(Entity, FIELD(musicId), FIELD(point))
};

/// A row of the player leaderboard.
struct RaduvUserStatistics : Entity {
    Ref<UserManifestEntity> user;
    std::optional<int64_t> musicId;
    int32_t point = 0;

    RECORD(Entity, FIELD(user), FIELD(musicId), FIELD(point))
};

}
