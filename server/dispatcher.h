#pragma once

#include <string>
#include <string_view>

#include "runtime/json/json.h"

namespace Program::Server {

class Store;
struct GameRules;

/// Carries out one call of the wire format and gives the reply object: a success has the status SUCCESS, a refusal a
/// negative status and no result. An unknown call, an unreadable body and arguments of the wrong kind are refused as
/// BAD_REQUEST. A fault of the stand-in's own throws.
Json Dispatch(Store& store, const GameRules& rules, int64_t nowMs, std::string_view clazz, std::string_view method, std::string_view body,
              const std::string& accessToken);

}
