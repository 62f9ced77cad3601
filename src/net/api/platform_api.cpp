#include "net/api/platform_api.h"

namespace Program::Model::Service::Api::Http::Platform {

constexpr std::string_view Class = "Platform";

Ref<Handler> getTimestamp(ValueCallback<int64_t> callback) {
    return Send(Class, "getTimestamp", {}, callback, &Command::OnResponseValue<int64_t>);
}

Ref<Handler> updateAccessToken(Callback callback) {
    return Send(Class, "updateAccessToken", {HttpClient::ApiVersion()}, callback);
}

}
