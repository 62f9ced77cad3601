/*
 * Reports unreadable results and delivers the replies that need no typed parsing.
 */
#include "net/transport/command.h"

#include "runtime/log.h"

namespace Program::Core::Web::Command {

void Detail::FailUnreadable(const Ref<HttpHandler>& handle, std::string_view why) {
    Log::Warning(
        Format("HTTP:RESULT:UNREADABLE:{0}/{1}:{2}", handle->Request()->Class(), handle->Request()->Method(), why));
    // The handle now counts as failed, so a callback reached from here gets an empty value instead
    // of a second attempt at reading.
    HttpClient::FailUnreadable(handle);
}

void OnResponse(const Ref<HttpHandler>& handle, const HttpCallback& callback) { callback.CallIfSet(handle); }

void OnResponseString(const Ref<HttpHandler>& handle, const ValueCallback<std::string>& callback) {
    callback.CallIfSet(handle, handle->IsSucceed() ? handle->Response()->ToResultString() : "");
}

}
