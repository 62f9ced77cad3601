#pragma once

#include "runtime/delegate.h"
#include "runtime/json/json.h"

namespace Program::Core::Web {

class HttpHandler;
using HttpCallback = Delegate<void(Ref<HttpHandler>)>;

/// One call as its caller made it. Every attempt to carry the call shares it.
class HttpRequest : public Object {
public:
    HttpRequest(HttpCallback callback, std::string apiAddress, std::string_view clazz, std::string_view method,
                Json paramz);

    std::string Url() const;
    const std::string& ApiAddress() const { return apiAddress; }
    const std::string& Class() const { return clazz; }
    const std::string& Method() const { return method; }
    /// An array, or null.
    const Json& Params() const { return paramz; }
    const HttpCallback& Callback() const { return callback; }
    /// Made with the request, so that every attempt to carry it sends the same one, while a new call, even with the
    /// same parameters, has its own.
    const std::string& CallId() const { return callId; }
    /// The number of the first send of the call that the server may have carried out (HttpHandler::
    /// MayHaveBeenCarriedOut), or 0 while there is none.
    int64_t FirstUncertainSend() const { return firstUncertainSend; }
    void NoteUncertainSend(int64_t send) {
        if (firstUncertainSend == 0 || send < firstUncertainSend) firstUncertainSend = send;
    }

    Json ToLogJson() const;
    std::string ToString() const override { return ToLogJson().ToIndentedString(); }

private:
    std::string apiAddress;
    std::string clazz;
    std::string method;
    Json paramz;
    HttpCallback callback;
    std::string callId;
    int64_t firstUncertainSend = 0;
};

}
