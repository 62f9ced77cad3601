#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "runtime/json/json.h"

namespace Program::Server {

class Store;
class ServerClock;
struct GameRules;

/// The clubs' chat as the stand-in serves it: `POST /chat/ACTION` with a JSON body, answered with a JSON object
/// that holds either the action's fields or `error` (`code`, `text`). A session starts with `connect` and travels in
/// the header `X-Chat-Session`; the events of its channels are fetched with `events`. docs/server.md lists the
/// actions.
class ChatService {
public:
    /// The service's error codes.
    static constexpr int NotConnected = 400104;
    static constexpr int BadRequest = 400105;
    static constexpr int NotAMember = 400108;
    static constexpr int NotAnOperator = 400109;
    static constexpr int NotTheAuthor = 400110;
    static constexpr int ChannelNotFound = 400201;
    static constexpr int InvalidToken = 400302;

    static constexpr const char* SessionHeader = "X-Chat-Session";
    /// The keys that a channel's metadata holds at most.
    static constexpr int MostMetaData = 32;

    ChatService(Store& store, const GameRules& rules, ServerClock& clock) : store(store), rules(rules), clock(clock) {}

    /// Any thread may call it.
    Json Handle(std::string_view action, std::string_view body, const std::string& session);

private:
    struct Session {
        int64_t player = 0;
        /// What the client's chat user ids start with, before the "-": the members' ids are given back in its form.
        std::string prefix;
        std::set<std::string> channels;
        int64_t lastActiveMs = 0;
        int64_t sequence = 0;
    };

    Json Connect(const Json& request, int64_t nowMs);
    Json Act(std::string_view action, const Json& request, Session& session, int64_t nowMs);
    /// Forgets the sessions that have been quiet for long, and marks their players as last seen then.
    void Expire(int64_t nowMs);
    bool IsOnline(int64_t player, int64_t nowMs) const;

    Store& store;
    const GameRules& rules;
    ServerClock& clock;
    std::mutex mutex;
    std::map<std::string, Session, std::less<>> sessions;
};

}
