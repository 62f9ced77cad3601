#pragma once

#include <string>

#include <httplib.h>

#include "net/transport/wire_format.h"
#include "runtime/json/json.h"

namespace Program::Server {

/// Speaks to the stand-in as the game's transport does, without the game: a call is its Base64 body and its token.
class WireClient {
public:
    explicit WireClient(const std::string& address) : client(address) {
        client.set_read_timeout(5);
        client.set_connection_timeout(2);
    }

    /// The reply object; an HTTP failure gives {"http": STATUS}, and one without an answer {"http": 0}.
    /// A `callId` marks the call as the resend of any other that had it.
    Json Call(const std::string& call, const Json& arguments = Json::Array(), const std::string& token = {},
              const std::string& callId = {}) {
        return Post(call, Core::Web::WireFormat::EncodeParams(arguments), token, callId);
    }

    Json Post(const std::string& call, const std::string& body, const std::string& token = {},
              const std::string& callId = {}) {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace(Core::Web::WireFormat::AccessTokenHeader, token);
        if (!callId.empty()) headers.emplace(Core::Web::WireFormat::CallIdHeader, callId);
        const httplib::Result result =
            client.Post("/api/" + call, headers, body, "application/x-www-form-urlencoded");
        if (!result) return Json::Object({{"http", 0}});
        if (result->status != 200) return Json::Object({{"http", result->status}});
        return Json::Parse(result->body);
    }

    /// The status of a GET, and its body.
    std::pair<int, std::string> Get(const std::string& path) {
        const httplib::Result result = client.Get(path);
        return result ? std::pair(result->status, result->body) : std::pair(0, std::string());
    }

    void SetReadTimeout(int seconds) { client.set_read_timeout(seconds); }

private:
    httplib::Client client;
};

/// The token that a reply pushed, or the empty text.
inline std::string PushedToken(const Json& reply) {
    for (const Json& spm : reply["spms"].Items()) {
        if (spm["action"].As<int>() == 0) return spm["params"][0].As<std::string>();
    }
    return {};
}

/// A new account, signed in: its access token.
inline std::string SignUp(WireClient& wire, const std::string& nickname) {
    const Json login = wire.Call("Account/create", Json::Array({nickname}))["result"];
    return PushedToken(
        wire.Call("Account/login", Json::Array({login["provider"], login["id"], login["password"], 0, 1})));
}

}
