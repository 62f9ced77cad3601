#pragma once

#include <deque>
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
    /// The sessions that one member holds at once: the game opens one for each client that is signed in. A new one
    /// past them ends the one that has been quiet longest.
    static constexpr size_t MostSessionsOfAMember = 4;
    /// A member's messages within the game's window of quick lines (`COMMUNITY_CHAT_DUPLICATION_CONDITION_TIME`):
    /// texts and emoji, which the game locks its send after five of, and messages of every kind, reactions and likes
    /// among them, which it does not count. Past either a send is refused with BadRequest.
    static constexpr size_t MostQuickLines = 10;
    static constexpr size_t MostQuickMessages = 30;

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

    /// When a member sent their latest messages, oldest first.
    struct Sent {
        std::deque<int64_t> lines;
        std::deque<int64_t> messages;
    };

    Json Connect(const Json& request, int64_t nowMs);
    Json Act(std::string_view action, const Json& request, Session& session, int64_t nowMs);
    /// Forgets the sessions that have been quiet for long, and marks their players as last seen then, in one write.
    void Expire(int64_t nowMs);
    bool IsOnline(int64_t player, int64_t nowMs) const;
    /// Refuses a message of that kind past the member's quick lines, and forgets what left the window.
    void CheckRate(int64_t player, bool isLine, int64_t nowMs);
    void CountSent(int64_t player, bool isLine, int64_t nowMs);

    Store& store;
    const GameRules& rules;
    ServerClock& clock;
    std::mutex mutex;
    std::map<std::string, Session, std::less<>> sessions;
    std::map<int64_t, Sent> sent;
};

}
