#include "server/dispatcher.h"

#include "net/api_code.h"
#include "net/transport/wire_format.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/text/utf8.h"
#include "server/access_tokens.h"
#include "server/call.h"
#include "server/client_watch.h"
#include "server/credentials.h"
#include "server/list_bounds.h"
#include "server/players.h"
#include "server/remote_class.h"
#include "server/store/call_replies.h"
#include "server/store/store.h"

namespace Program::Server {

namespace {

DispatchedReply Refused(int32_t status) {
    return {.body = Json::Object({{"status", status}}).ToString(), .status = status};
}

/// A kept reply given again, with the mark that it is one: the client then knows that what it gives and takes was
/// done when its call first came, and not now. The bytes are kept without the mark, as an older store kept them.
DispatchedReply Replayed(std::string_view kept) {
    Json reply = Json::Parse(kept);
    reply.Set(Core::Web::WireFormat::KeptKey, true);
    return {.body = reply.ToString(), .status = ApiCode::SUCCESS, .isReplayed = true};
}

/// Enough of a name to tell what was asked for: a forged one may be as long as a request line.
std::string LoggedName(std::string_view name) {
    constexpr int Longest = 48;
    std::string shown = Utf16Truncate(name, Longest);
    if (shown.size() < name.size()) shown += "...";
    return shown;
}

DispatchedReply Carry(Store& store, const GameRules& rules, int64_t nowMs, const RemoteMethod& method,
                      std::string_view name, std::string_view body, const Json& arguments,
                      const std::string& accessToken, std::string_view callId) {
    return store.InTransaction([&](Database& database) -> DispatchedReply {
        // Asked once the turn has come, which may have taken long: a call whose client has gone meanwhile, as a flood's
        // do when it gives up, changes nothing and commits nothing for the calls behind it to wait through.
        ClientWatch::ThrowIfGone();
        std::optional<int64_t> player;
        std::string token;
        if (method.access == RemoteMethod::Access::Player) {
            // A renewal's resend carries the token that its first send retired, which opens that first reply alone.
            if (const std::optional<int64_t> renewer = AccessTokens::RetiredBy(database, accessToken, callId)) {
                if (std::optional<std::string> kept = CallReplies::Find(database, *renewer, callId, name, body)) {
                    return Replayed(*kept);
                }
            }
            player = AccessTokens::Check(database, accessToken, nowMs);
            token = accessToken;
            // Only successes are kept: a refusal kept nothing of what it did, and may be carried out again.
            if (!callId.empty()) {
                if (std::optional<std::string> kept = CallReplies::Find(database, *player, callId, name, body)) {
                    return Replayed(*kept);
                }
            }
            // The client adds each free ticket on the frame it comes due; brought up to date before the call, a
            // ticket that the call gives or takes meets the count that the client holds, also where the call takes
            // the count to or above the charge's limit, where no later catch-up could still add what came due.
            Players::ChargeTickets(database, rules, *player, nowMs);
        }
        const int64_t changesBefore = database.TotalChanges();
        // Copied only once the turn has come: a call that waits for it holds the arguments once, beside its body.
        Call call(database, rules, nowMs, arguments, player, token, std::string(callId));
        Json reply = Json::Object({{"status", ApiCode::SUCCESS}});
        Json result = method.run(call);
        // Thrown within the transaction, so that nothing the method did is kept.
        if (call.HasUnreadArguments()) throw Refusal(ApiCode::BAD_REQUEST, "more arguments than the call reads");
        if (!result.IsNull()) reply.Set("result", std::move(result));
        if (call.Spms().Count() > 0) reply.Set("spms", call.Spms());
        DispatchedReply dispatched{.body = reply.ToString(), .status = ApiCode::SUCCESS};
        // A call that changed nothing has nothing to give twice, and its resend answers from what holds now. A
        // renewal's reply holds its new token, sealed as every kept reply is, so that the resend hands out that token
        // and no other.
        if (player && !callId.empty() && database.TotalChanges() != changesBefore) {
            CallReplies::Keep(database, *player, callId, name, body, dispatched.body);
        }
        // Whatever it did was done now, and a resend of it is told apart by the mark of a kept reply.
        if (player && !callId.empty()) {
            reply.Set(Core::Web::WireFormat::KeptKey, false);
            dispatched.body = reply.ToString();
        }
        return dispatched;
    });
}

}

DispatchedReply Dispatch(Store& store, const GameRules& rules, int64_t nowMs, std::string_view clazz,
                         std::string_view method, std::string_view body, const std::string& accessToken,
                         std::string_view callId) {
    const RemoteMethod* found = RemoteClass::Find(clazz, method);
    if (!found) {
        // The game makes no call that the stand-in lacks: this is a client of another build, or a forged call.
        Log::Info(Format("STAND-IN: no call {0}/{1}", LoggedName(clazz), LoggedName(method)));
        return Refused(ApiCode::BAD_REQUEST);
    }
    Json arguments;
    try {
        arguments = Core::Web::WireFormat::DecodeParams(body);
    } catch (const FormatException&) {
        return Refused(ApiCode::BAD_REQUEST);
    } catch (const JsonException&) {
        return Refused(ApiCode::BAD_REQUEST);
    }
    // Before the token and the transaction, so that an overlong list holds up no other call.
    const std::string name = std::string(clazz) + "/" + std::string(method);
    if (ListBound::IsExceeded(name, arguments, rules) || callId.size() > CallReplies::LongestId) {
        return Refused(ApiCode::BAD_REQUEST);
    }
    // A login's hash is worked out between two turns, and the call carried out again: the first only finds the salt.
    // A salt that changes under it again and again, as another call puts the login anew, is hashed within the turn.
    constexpr int HashesOutsideTheTurn = 3;
    Credentials::HashesAhead hashes;
    for (int attempt = 1;; ++attempt) {
        if (attempt > HashesOutsideTheTurn) hashes.Stop();
        try {
            return Carry(store, rules, nowMs, *found, name, body, arguments, accessToken, callId);
        } catch (const Refusal& refusal) {
            return Refused(refusal.Status());
        } catch (const Credentials::HashWanted& wanted) {
            hashes.Add(wanted);
        }
    }
}

}
