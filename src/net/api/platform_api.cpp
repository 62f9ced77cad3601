#include "net/api/platform_api.h"

namespace Program::Model::Service::Api::Http::Platform {

constexpr std::string_view Class = "Platform";

namespace {

// 2000-01-01 and 2200-01-01: a server clock outside them is broken, and would date every later call wrongly.
constexpr int64_t EarliestMs = 946'684'800'000;
constexpr int64_t LatestMs = 7'258'118'400'000;

}

Ref<Handler> getTimestamp(ValueCallback<int64_t> callback) {
    return Send(Class, "getTimestamp", {}, callback, &Command::OnResponseValueWithin<int64_t, EarliestMs, LatestMs>);
}

Ref<Handler> updateAccessToken(Callback callback) {
    return Send(Class, "updateAccessToken", {HttpClient::ApiVersion()}, callback);
}

}
