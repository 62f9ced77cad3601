#pragma once

#include "content/domain/entity/raduv_entities.h"
#include "content/domain/type/stage_types.h"
#include "net/api/remote_call.h"

/// The weekly streaming mode.
namespace Program::Model::Service::Api::Http::Raduv {

Ref<Handler> Start(Type::DifficultType difficult, ObjectCallback<Entity::RaduvGameSession> callback);
Ref<Handler> Revive(Callback callback);
Ref<Handler> Complete(const std::string& token, ObjectCallback<Entity::RaduvGameSession> callback);
Ref<Handler> SeasonOff(int32_t seasonId, ObjectCallback<Entity::RaduvStatus> callback);
Ref<Handler> Pick(int64_t artistCode, int64_t musicCode, Callback callback);
Ref<Handler> Reset(Callback callback);
Ref<Handler> GetMusicRanking(int32_t offset, int32_t display, ListCallback<Ref<Entity::RaduvMusicStatistics>> callback);
Ref<Handler> GetUserRanking(int64_t musicCode, int32_t offset, int32_t display,
                            ListCallback<Ref<Entity::RaduvUserStatistics>> callback);
/// The rank (-1 for none) and the number of entries.
Ref<Handler> GetMyRank(ListCallback<int64_t> callback);
/// The song's rank (-1 for none), the number of songs, and its points.
Ref<Handler> GetMusicRank(int64_t musicId, ListCallback<int64_t> callback);
Ref<Handler> GetRaduvStatus(ObjectCallback<Entity::RaduvStatus> callback);
Ref<Handler> GetPastRaduvStatus(ListCallback<Ref<Entity::RaduvStatus>> callback);
/// The music id of the song that won so many days ago.
Ref<Handler> GetVictoryMusic(int32_t xDays, ValueCallback<int64_t> callback);

}
