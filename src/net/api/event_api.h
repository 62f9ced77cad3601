#pragma once

#include "content/domain/entity/mission_entities.h"
#include "net/api/remote_call.h"

/// Timed events.
namespace Program::Model::Service::Api::Http::Event {

/// `eventId` is not sent.
Ref<Handler> TakeReward(int64_t eventId, Callback callback);
Ref<Handler> GetStatus(ListCallback<Ref<Entity::EventStatus>> callback);

}
