/*
 * Covers one concert game from Start through an optional Revive to Complete, and the seasons
 * around it. Start is keyed by the music id and Complete by a token. The remaining calls read
 * rankings and statistics, or send a season's id with SeasonOff.
 */
#pragma once

#include "content/domain/entity/radadudir_entities.h"
#include "net/api/remote_call.h"

/// The concert mode.
namespace Program::Model::Service::Api::Http::Radadudir {

Ref<Handler> Start(int64_t musicId, ObjectCallback<Entity::RadadudirGameSessionEntity> callback);
Ref<Handler> Revive(Callback callback);
Ref<Handler> Complete(const std::string& token, ObjectCallback<Entity::RadadudirGameSessionEntity> callback);
Ref<Handler> SeasonOff(int64_t seasonId, ObjectCallback<Entity::RadadudirStatisticsEntity> callback);
Ref<Handler> GetRanking(int32_t offset, int32_t display, ListCallback<Ref<Entity::RadadudirStatisticsEntity>> callback);
/// The rank (-1 for none) and the number of entries.
Ref<Handler> GetMyRank(ListCallback<int64_t> callback);
Ref<Handler> GetStatistics(ObjectCallback<Entity::RadadudirStatisticsEntity> callback);
Ref<Handler> GetPastStatistics(ListCallback<Ref<Entity::RadadudirStatisticsEntity>> callback);

}
