#include "server/access_tokens.h"

#include "net/api_code.h"
#include "runtime/crypto/crypto.h"
#include "server/call.h"
#include "server/store/database.h"

namespace Program::Server::AccessTokens {

namespace {

enum class State : int64_t { Live, Replaced, Retired };

std::string HashOf(const std::string& token) { return Crypto::ToHex(Crypto::Sha256(token)); }

std::string Issue(Database& database, int64_t player, int64_t nowMs) {
    const std::string token = Crypto::ToHex(Crypto::RandomBytes(24));
    database.Prepare("INSERT INTO tokens (token_hash, user_id, expires_at, state) VALUES (?, ?, ?, ?)")
        .BindAll(HashOf(token), player, nowMs + LifetimeMs, static_cast<int64_t>(State::Live))
        .Run();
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

std::string IssueForLogin(Database& database, int64_t player, int64_t nowMs) {
    database.Prepare("UPDATE tokens SET state = ? WHERE user_id = ? AND state = ?")
        .BindAll(static_cast<int64_t>(State::Replaced), player, static_cast<int64_t>(State::Live))
        .Run();
    return Issue(database, player, nowMs);
}

std::string Renew(Database& database, const std::string& current, int64_t player, int64_t nowMs) {
    database.Prepare("UPDATE tokens SET state = ? WHERE token_hash = ?")
        .BindAll(static_cast<int64_t>(State::Retired), HashOf(current))
        .Run();
    return Issue(database, player, nowMs);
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
