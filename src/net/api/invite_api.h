/*
 * Lets the client accept an invitation by its token and query a count and a link.
 */
#pragma once

#include "net/api/remote_call.h"

/// Invitation links.
namespace Program::Model::Service::Api::Http::Invite {

Ref<Handler> Accept(const std::string& token, Callback callback);
Ref<Handler> GetCount(ValueCallback<int64_t> callback);
Ref<Handler> GetLink(ValueCallback<std::string> callback);

}
