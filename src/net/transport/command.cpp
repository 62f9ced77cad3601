#include "net/transport/command.h"

#include "runtime/format.h"

namespace Program::Core::Web::Command {

void Detail::WarnOfMisfit(const HttpHandler& handle, const JsonException& error) {
    Log::Warning(
        Format("HTTP:RESULT:UNREADABLE:{0}/{1}:{2}", handle.Request()->Class(), handle.Request()->Method(), error));
}

void OnResponse(const Ref<HttpHandler>& handle, const HttpCallback& callback) { callback.CallIfSet(handle); }

void OnResponseString(const Ref<HttpHandler>& handle, const ValueCallback<std::string>& callback) {
    callback.CallIfSet(handle, handle->IsSucceed() ? handle->Response()->ToResultString() : "");
}

}
