/*
 * Declares the mission calls. The daily mission arrives as one object and its reward call takes no
 * id, while limited missions arrive as a list and are claimed or renewed by mission id.
 */
#pragma once

#include "content/domain/entity/mission_entities.h"
#include "net/api/remote_call.h"

/// Daily and limited missions.
namespace Program::Model::Service::Api::Http::Achieve {

Ref<Handler> GetDailyReward(Callback callback);
Ref<Handler> GetDaily(ObjectCallback<Entity::DailyAchieveMission> callback);
Ref<Handler> GetLimitedReward(int64_t missionId, Callback callback);
Ref<Handler> GetLimited(ListCallback<Ref<Entity::LimitedAchieveMission>> callback);
Ref<Handler> RenewLimited(int64_t missionId, ValueCallback<bool> callback);

}
