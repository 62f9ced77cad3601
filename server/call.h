#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "net/transport/spm_action.h"
#include "runtime/exception.h"
#include "runtime/json/json.h"
#include "server/argument_kind.h"
#include "server/game_rules.h"

namespace Program::Server {

class Database;

/// Ends a call with a negative status from ApiCode. Nothing that the call changed is kept.
class Refusal : public Exception {
public:
    explicit Refusal(int32_t status, std::string reason = {});

    int32_t Status() const { return status; }

private:
    int32_t status;
};

/// A page of a board as a call asked for it. A negative offset or count is refused as BAD_REQUEST when it is made, as
/// every board and club page refuses it, before anything is looked at.
class BoardPage {
public:
    BoardPage(int32_t offset, int32_t count);

    /// The first of its rows in a board of `size` rows, and the one after its last.
    std::pair<int, int> Within(int size) const;

private:
    int32_t offset;
    int32_t count;
};

/// One call as its remote method sees it: the arguments, the player who makes it, and what the reply pushes.
class Call {
public:
    Call(Database& database, const GameRules& rules, int64_t nowMs, Json arguments,
         std::optional<int64_t> player = {}, std::string accessToken = {}, std::string callId = {});

    /// The argument at that place, read as T. A missing one, or one of another JSON kind (IsKindOf), refuses the call
    /// as BAD_REQUEST.
    template <class T>
    T Arg(int index) const {
        argumentsRead = std::max(argumentsRead, index + 1);
        if (index >= arguments.Count()) throw Refusal(BadRequest(), "argument " + std::to_string(index) + " is missing");
        if (!IsKindOf<T>(arguments[index])) {
            throw Refusal(BadRequest(), "argument " + std::to_string(index) + " is of another kind");
        }
        try {
            return arguments[index].As<T>();
        } catch (const JsonException& exception) {
            throw Refusal(BadRequest(), exception.Message());
        }
    }

    /// For a method whose overloads differ by the number of their arguments.
    int ArgumentCount() const { return arguments.Count(); }
    /// Whether the call brought more arguments than its method read: the dispatcher refuses it then, so that each
    /// method need not count them.
    bool HasUnreadArguments() const { return arguments.Count() > argumentsRead; }

    Database& Store() const { return database; }
    const GameRules& Rules() const { return rules; }
    /// The server's clock, in milliseconds since the Unix epoch.
    int64_t NowMs() const { return nowMs; }
    /// The signed-in player; only calls that need a token have one.
    int64_t Player() const;
    /// The page of a board that the arguments at `offsetAt` and the one after it ask for. A page is never longer than
    /// the longest that the game asks for (`GameRules::boardPageRows`): a longer one is cut to it, as the club search
    /// cuts its pages, so that no call reads a board whole.
    BoardPage Page(int offsetAt) const;
    /// The token that the player's call carried.
    const std::string& AccessToken() const { return accessToken; }
    /// The id that the client gave the call and keeps for its resends; empty when it gave none.
    const std::string& CallId() const { return callId; }

    /// Adds an action to the reply, after those pushed before it.
    void Push(SpmAction::ActionType action, Json params);
    const Json& Spms() const { return spms; }

private:
    static int32_t BadRequest();

    Database& database;
    const GameRules& rules;
    int64_t nowMs;
    Json arguments;
    mutable int argumentsRead = 0;
    std::optional<int64_t> player;
    std::string accessToken;
    std::string callId;
    Json spms = Json::Array();
};

}
