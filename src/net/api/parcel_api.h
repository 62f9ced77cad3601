#pragma once

#include "content/domain/entity/reward_entities.h"
#include "net/api/remote_call.h"

/// Timed parcel boxes. A box id is the object id of an owned box.
namespace Program::Model::Service::Api::Http::Parcel {

Ref<Handler> Open(int64_t boxId, bool immediately, Callback callback);
/// Starts the box's timer.
Ref<Handler> Unpack(int64_t boxId, Callback callback);
Ref<Handler> GetBoxes(ListCallback<Ref<Entity::ParcelBoxEntity>> callback);
Ref<Handler> GetFreeOpenCount(ValueCallback<int32_t> callback);

}
