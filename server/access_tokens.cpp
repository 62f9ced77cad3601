#include "server/access_tokens.h"

#include "net/api_code.h"
#include "runtime/crypto/crypto.h"
#include "server/call.h"
#include "server/store/database.h"
#include "server/store/sign_ups.h"

namespace Program::Server::AccessTokens {

namespace {

enum class State : int64_t { Live, Replaced, Retired };

std::string HashOf(std::string_view token) { return Crypto::ToHex(Crypto::Sha256(token)); }

/// `loginCall` is the hash of the id of the login call that the token is issued to, or that issued the token that a
/// renewal replaces; empty for a login without an id.
std::string Issue(Database& database, int64_t player, int64_t nowMs, std::string_view loginCall = {}) {
    const std::string token = Crypto::ToHex(Crypto::RandomBytes(24));
    Statement insert = database.Prepare(
        "INSERT INTO tokens (token_hash, user_id, expires_at, state, login_call) VALUES (?, ?, ?, ?, ?)");
    insert.BindAll(HashOf(token), player, nowMs + LifetimeMs, static_cast<int64_t>(State::Live));
    if (loginCall.empty()) {
        insert.Bind(5, std::optional<int64_t>());
    } else {
        insert.Bind(5, loginCall);
    }
    insert.Run();
    // Tokens that ended more than a lifetime ago can no longer tell a player anything useful, nor can those past the
    // newest few; the player's tokens stay that few, so that signing in never walks a pile of them.
    database
        .Prepare("DELETE FROM tokens WHERE user_id = ? AND (expires_at < ? OR rowid NOT IN "
                 "(SELECT rowid FROM tokens WHERE user_id = ? ORDER BY rowid DESC LIMIT ?))")
        .BindAll(player, nowMs - LifetimeMs, player, int64_t{KeptPerPlayer})
        .Run();
    return token;
}

}

void CreateColumns(Database& database) {
    for (const char* column : {"login_call", "renewed_by"}) database.AddColumn("tokens", column, "TEXT");
}

std::string IssueForLogin(Database& database, int64_t player, int64_t nowMs, std::string_view callId) {
    if (callId.empty()) {
        database.Prepare("UPDATE tokens SET state = ? WHERE user_id = ? AND state = ?")
            .BindAll(static_cast<int64_t>(State::Replaced), player, static_cast<int64_t>(State::Live))
            .Run();
        return Issue(database, player, nowMs);
    }
    // The call's id is kept as its hash, as every id is: a copy of the store tells nothing that a call could carry.
    const std::string loginCall = HashOf(callId);
    database.Prepare("UPDATE tokens SET state = ? WHERE user_id = ? AND state = ? AND login_call IS NOT ?")
        .BindAll(static_cast<int64_t>(State::Replaced), player, static_cast<int64_t>(State::Live), loginCall)
        .Run();
    return Issue(database, player, nowMs, loginCall);
}

std::string Renew(Database& database, const std::string& current, int64_t player, int64_t nowMs,
                  std::string_view callId) {
    Statement retire = database.Prepare("UPDATE tokens SET state = ?, renewed_by = ? WHERE token_hash = ?");
    retire.Bind(1, static_cast<int64_t>(State::Retired));
    if (callId.empty()) {
        retire.Bind(2, std::optional<int64_t>());
    } else {
        retire.Bind(2, HashOf(callId));
    }
    retire.Bind(3, HashOf(current)).Run();
    // The new token stands for the login of the one that it replaces, so that a late send of that login, which leaves
    // the tokens of its own sends live, leaves this one live too.
    Statement login = database.Prepare("SELECT login_call FROM tokens WHERE token_hash = ?");
    const std::string loginCall = login.Bind(1, HashOf(current)).Step() ? login.Text(0) : std::string();
    return Issue(database, player, nowMs, loginCall);
}

std::optional<int64_t> RetiredBy(Database& database, const std::string& token, std::string_view callId) {
    if (token.empty() || callId.empty()) return std::nullopt;
    Statement found =
        database.Prepare("SELECT user_id FROM tokens WHERE token_hash = ? AND state = ? AND renewed_by = ?");
    if (!found.BindAll(HashOf(token), static_cast<int64_t>(State::Retired), HashOf(callId)).Step()) return std::nullopt;
    return found.Integer(0);
}

std::optional<uint64_t> CallerOf(Database& database, const std::string& token, int64_t nowMs) {
    if (token.empty()) return std::nullopt;
    Statement found = database.Prepare(
        "SELECT t.user_id, u.turns FROM tokens t JOIN users u ON u.id = t.user_id "
        "WHERE t.token_hash = ? AND t.state = ? AND t.expires_at > ?");
    if (!found.BindAll(HashOf(token), static_cast<int64_t>(State::Live), nowMs).Step()) return std::nullopt;
    if (found.Integer(1) == static_cast<int64_t>(SignUps::Turns::Shared)) return FloodCaller;
    return static_cast<uint64_t>(found.Integer(0));
}

int64_t Check(Database& database, const std::string& token, int64_t nowMs) {
    if (token.empty()) throw Refusal(ApiCode::INVALID_ACCESS_TOKEN, "no access token");
    Statement found = database.Prepare("SELECT user_id, expires_at, state FROM tokens WHERE token_hash = ?");
    if (!found.Bind(1, HashOf(token)).Step()) throw Refusal(ApiCode::INVALID_ACCESS_TOKEN, "unknown access token");
    switch (static_cast<State>(found.Integer(2))) {
        case State::Live: break;
        case State::Replaced: throw Refusal(ApiCode::LOGGED_IN_FROM_ANOTHER_DEVICE);
        default: throw Refusal(ApiCode::INVALID_ACCESS_TOKEN, "retired access token");
    }
    if (found.Integer(1) <= nowMs) throw Refusal(ApiCode::ACCESS_TOKEN_EXPIRED);
    return found.Integer(0);
}

}
