#pragma once

#include <string>
#include <string_view>

#include "runtime/json/json.h"

namespace Program::Server {

class Store;
struct GameRules;

/// A call's reply as it goes on the wire.
struct DispatchedReply {
    /// The JSON text of the reply object: a success has the status SUCCESS, a refusal a negative status and no result.
    std::string body;
    int32_t status = 0;
    /// The first reply of the call, given again to a resend, which was not carried out a second time.
    bool isReplayed = false;
};

/// Carries out one call of the wire format. An unknown call, an unreadable body and arguments of the wrong kind are
/// refused as BAD_REQUEST. A fault of the stand-in's own throws.
///
/// A signed-in player's call that changed the account is recorded with its reply under `callId`, in the same
/// transaction; a call of that player with the same id gets those bytes again. An empty id, as a client without ids
/// sends, records and finds nothing.
DispatchedReply Dispatch(Store& store, const GameRules& rules, int64_t nowMs, std::string_view clazz,
                         std::string_view method, std::string_view body, const std::string& accessToken,
                         std::string_view callId = {});

}
