#pragma once

#include <string>

#include "runtime/format.h"

namespace Program::Core {

/// What the test call found out about the game server.
class ApiServerInfo {
public:
    /// `Updated` means that the client must be updated.
    enum class State { None, Online, Maintenance, TimeOut, Updated, Error, Failed, Unknown };

    static ApiServerInfo Empty() { return {}; }

    bool IsValid() const { return state == State::Online; }
    bool IsDone() const { return state != State::None; }
    bool IsError() const { return !error.empty(); }
    State GetState() const { return state; }
    /// The status of the test call, or -1.
    int32_t GetCode() const { return code; }
    std::string GetError() const { return error; }

    void SetComplete(State newState, int32_t newCode) { SetFailed(newState, newCode, {}); }
    void SetFailed(State newState, int32_t newCode, std::string reason) {
        state = newState;
        code = newCode;
        error = std::move(reason);
    }

    std::string ToString() const { return IsError() ? error : Format("{{STATE:{0}, CODE:{1}}}", state, code); }

private:
    State state = State::None;
    int32_t code = 0;
    std::string error;
};

}
