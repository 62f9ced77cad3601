/*
 * Covers a ranked match and its season. A match opens with Start and ends with Complete, which
 * needs a token. SeasonOff and GetTotalSticker name a season by id, while the ranking, rank and
 * status queries do not.
 */
#pragma once

#include "content/domain/entity/rank_entities.h"
#include "net/api/remote_call.h"

/// Ranked matches.
namespace Program::Model::Service::Api::Http::Rank {

Ref<Handler> Start(ObjectCallback<Entity::RankGameSessionEntity> callback);
Ref<Handler> Complete(const std::string& token, ObjectCallback<Entity::RankGameSessionEntity> callback);
Ref<Handler> SeasonOff(int64_t seasonId, ObjectCallback<Entity::RankStatusEntity> callback);
Ref<Handler> IsTakeStickerReward(int64_t clothesId, ValueCallback<bool> callback);
Ref<Handler> GetRanking(int32_t offset, int32_t display, ListCallback<Ref<Entity::RankStatisticsEntity>> callback);
/// The rank (-1 for none) and the number of entries.
Ref<Handler> GetMyRank(ListCallback<int64_t> callback);
// Takes offset and display like GetRanking, but each entry is a cell trend rather than a player's
// statistics.
Ref<Handler> GetCellTrend(int32_t offset, int32_t display, ListCallback<Ref<Entity::RankCellTrendEntity>> callback);
Ref<Handler> GetRankStatus(ObjectCallback<Entity::RankStatusEntity> callback);
Ref<Handler> GetPastRankStatus(ListCallback<Ref<Entity::RankStatusEntity>> callback);
Ref<Handler> GetTotalSticker(int64_t seasonId, ValueCallback<int32_t> callback);

}
