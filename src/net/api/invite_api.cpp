/*
 * Queues the Invite calls; the count is read with OnResponseValue, while the link, being a string,
 * goes through the separate OnResponseString parser.
 */
#include "net/api/invite_api.h"

namespace Program::Model::Service::Api::Http::Invite {

constexpr std::string_view Class = "Invite";

Ref<Handler> Accept(const std::string& token, Callback callback) { return Send(Class, "accept", {token}, callback); }

Ref<Handler> GetCount(ValueCallback<int64_t> callback) {
    return Send(Class, "getCount", {}, callback, &Command::OnResponseValue<int64_t>);
}

Ref<Handler> GetLink(ValueCallback<std::string> callback) {
    return Send(Class, "getLink", {}, callback, &Command::OnResponseString);
}

}
