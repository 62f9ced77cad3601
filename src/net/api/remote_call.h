#pragma once

#include "net/api_code.h"
#include "net/transport/command.h"

namespace Program::Model::Domain {
namespace Entity {}
namespace Type {}
}

/// The table of server calls: one namespace for each class of the server, and the only place that names them.
///
/// A call is queued and gives its handle. Its callback, which may be empty, gets that handle and the parsed result; a
/// failure reaches it only if the error policy passes it on (see ExceptHandler), and then with an empty result.
namespace Program::Model::Service::Api::Http {

namespace Entity = Domain::Entity;
namespace Type = Domain::Type;
namespace Command = Core::Web::Command;

using Handler = HttpClient::Handler;
using Callback = HttpClient::Callback;
using Command::ListCallback;
using Command::MapCallback;
using Command::ObjectCallback;
using Command::ValueCallback;

template <class Typed>
Ref<Handler> Send(std::string_view clazz, std::string_view method, std::initializer_list<Json> paramz, Typed callback,
                  void (*parse)(const Ref<Handler>&, const Typed&) = &Command::OnResponse) {
    const auto onReply = [callback, parse](Ref<Handler> handle) { parse(handle, callback); };
    return HttpClient::DoRequest(onReply, clazz, method, Json::Array(paramz));
}

}
