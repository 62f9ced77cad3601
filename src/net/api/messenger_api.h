/*
 * Fetches the messages of the mailbox and takes them, singly by object id or all at once.
 */
#pragma once

#include "content/domain/entity/reward_entities.h"
#include "net/api/remote_call.h"

/// The mailbox.
namespace Program::Model::Service::Api::Http::Messenger {

Ref<Handler> Take(int64_t messageObjId, Callback callback);
Ref<Handler> TakeAll(Callback callback);
Ref<Handler> GetMessages(ListCallback<Ref<Entity::MessageEntity>> callback);

}
