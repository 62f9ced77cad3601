/*
 * Queues the mailbox calls: Take names one message by its object id, TakeAll sends no arguments,
 * and GetMessages gets its reply as a list.
 */
#include "net/api/messenger_api.h"

namespace Program::Model::Service::Api::Http::Messenger {

constexpr std::string_view Class = "Messenger";

Ref<Handler> Take(int64_t messageObjId, Callback callback) { return Send(Class, "take", {messageObjId}, callback); }

Ref<Handler> TakeAll(Callback callback) { return Send(Class, "takeAll", {}, callback); }

Ref<Handler> GetMessages(ListCallback<Ref<Entity::MessageEntity>> callback) {
    return Send(Class, "getMessages", {}, callback, &Command::OnResponseList<Ref<Entity::MessageEntity>>);
}

}
