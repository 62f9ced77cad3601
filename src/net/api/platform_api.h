#pragma once

#include "net/api/remote_call.h"

/// The server's clock and the access token.
namespace Program::Model::Service::Api::Http::Platform {

/// Unix milliseconds. A time before 2000 or after 2200 cannot be read, and fails the call.
Ref<Handler> getTimestamp(ValueCallback<int64_t> callback);
/// The new token comes as a pushed action.
Ref<Handler> updateAccessToken(Callback callback);

}
