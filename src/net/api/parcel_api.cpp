/*
 * Queues the Parcel calls; replies are parsed as a list of boxes, as a number, or with Send's
 * default parser.
 */
#include "net/api/parcel_api.h"

namespace Program::Model::Service::Api::Http::Parcel {

constexpr std::string_view Class = "Parcel";

// The flag travels as the second argument, so both ways of opening share the one server method
// "open".
Ref<Handler> Open(int64_t boxId, bool immediately, Callback callback) {
    return Send(Class, "open", {boxId, immediately}, callback);
}

Ref<Handler> Unpack(int64_t boxId, Callback callback) { return Send(Class, "unpack", {boxId}, callback); }

Ref<Handler> GetBoxes(ListCallback<Ref<Entity::ParcelBoxEntity>> callback) {
    return Send(Class, "getBoxes", {}, callback, &Command::OnResponseList<Ref<Entity::ParcelBoxEntity>>);
}

Ref<Handler> GetFreeOpenCount(ValueCallback<int32_t> callback) {
    return Send(Class, "getFreeOpenCount", {}, callback, &Command::OnResponseValue<int32_t>);
}

}
