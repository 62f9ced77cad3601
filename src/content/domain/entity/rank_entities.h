#pragma once

#include "content/domain/entity/entity.h"
#include "content/domain/entity/user_entities.h"
#include "content/domain/type/rank_types.h"

namespace Program::Model::Domain::Entity {

/// One ranked match.
struct RankGameSessionEntity : IdentifiableEntity {
    int32_t score = 0;
    int64_t musicId = 0;
    int64_t balanceId = 0;
    std::optional<int64_t> opponentUserObjectId;
    std::optional<int64_t> opponentScore;
    std::optional<Type::MatchResultType> result; // given by the completion
    std::optional<int32_t> adjustGrade;

    RECORD(IdentifiableEntity, FIELD(score), FIELD(musicId), FIELD(balanceId), FIELD(opponentUserObjectId),
           FIELD(opponentScore), FIELD(result), FIELD(adjustGrade))
};

/// The player's standing in a ranked season.
struct RankStatusEntity : IdentifiableEntity {
    int64_t seasonId = 0;
    int32_t grade = 0; // negative until the season's first match: -1 stands for grade 0, and a smaller -g for g
    int32_t point = 0;
    int32_t streakResult = 0;
    int32_t streakWin = 0;
    std::optional<double> finalRank;

    RECORD(IdentifiableEntity, FIELD(seasonId), FIELD(grade), FIELD(point), FIELD(streakResult), FIELD(streakWin),
           FIELD(finalRank))
};

/// A row of the ranked leaderboard.
struct RankStatisticsEntity : Entity {
    Ref<UserManifestEntity> ranker;
    int32_t grade = 0;
    int32_t point = 0;

    RECORD(Entity, FIELD(ranker), FIELD(grade), FIELD(point))
};

/// How often a cell is used in ranked matches.
struct RankCellTrendEntity : IdentifiableEntity {
    int64_t cellId = 0;
    double rate = 0;

    RECORD(IdentifiableEntity, FIELD(cellId), FIELD(rate))
};

}
