#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "runtime/json/json.h"

namespace Program::Server {

struct GameRules;

/// The longest list that a call, or a chat action, takes in one place: the most that the game itself ever sends there.
/// One table holds every bound, and the dispatcher and the chat look a request up in it before anything is carried
/// out, so that no client can make one call cost what thousands would. A longer list is refused with the call's own
/// answer for a bad argument.
struct ListBound {
    /// A call's "Class/method", or "Chat/ACTION".
    std::string_view call;
    /// A call's argument by its place, or a chat action's field by its name.
    std::variant<int, std::string_view> place;
    int32_t (*most)(const GameRules& rules);

    /// Every bound there is.
    static std::span<const ListBound> All();
    /// Whether a list of the request is longer than its bound: `request` is a call's array of arguments, or a chat
    /// action's object. A place that holds no list is left to the call.
    static bool IsExceeded(std::string_view call, const Json& request, const GameRules& rules);
};

}
