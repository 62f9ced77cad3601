/*
 * Queues two calls without arguments to the server class "Event", one with a plain reply and one
 * parsed as a list.
 */
#include "net/api/event_api.h"

namespace Program::Model::Service::Api::Http::Event {

constexpr std::string_view Class = "Event";

Ref<Handler> TakeReward(int64_t, Callback callback) { return Send(Class, "takeReward", {}, callback); }

Ref<Handler> GetStatus(ListCallback<Ref<Entity::EventStatus>> callback) {
    return Send(Class, "getStatus", {}, callback, &Command::OnResponseList<Ref<Entity::EventStatus>>);
}

}
