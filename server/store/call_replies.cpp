#include "server/store/call_replies.h"

#include "net/api_code.h"
#include "runtime/crypto/crypto.h"
#include "server/call.h"
#include "server/store/database.h"

namespace Program::Server::CallReplies {

namespace {

/// The arguments are kept only as a hash: they are not needed again, and they may hold a secret.
std::string BodyHash(std::string_view body) { return Crypto::ToHex(Crypto::Sha256(body)); }

}

void CreateTables(Database& database) {
    database.Execute(R"(
CREATE TABLE IF NOT EXISTS call_replies (
    sequence INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    call_id TEXT NOT NULL,
    call TEXT NOT NULL,
    body_hash TEXT NOT NULL,
    reply TEXT NOT NULL,
    UNIQUE (user_id, call_id)
);
CREATE TABLE IF NOT EXISTS sign_up_calls (
    call_id TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    made_at INTEGER NOT NULL
);
)");
}

std::optional<std::string> Find(Database& database, int64_t player, std::string_view callId, std::string_view call,
                                std::string_view body) {
    Statement kept =
        database.Prepare("SELECT call, body_hash, reply FROM call_replies WHERE user_id = ? AND call_id = ?");
    if (!kept.BindAll(player, callId).Step()) return std::nullopt;
    if (kept.Text(0) != call || kept.Text(1) != BodyHash(body)) {
        throw Refusal(ApiCode::BAD_REQUEST, "the call's id was another call's");
    }
    return kept.Text(2);
}

void Keep(Database& database, int64_t player, std::string_view callId, std::string_view call, std::string_view body,
          std::string_view reply) {
    database.Prepare("INSERT INTO call_replies (user_id, call_id, call, body_hash, reply) VALUES (?, ?, ?, ?, ?)")
        .BindAll(player, callId, call, BodyHash(body), reply)
        .Run();
    database
        .Prepare("DELETE FROM call_replies WHERE user_id = ?1 AND sequence <= (SELECT sequence FROM call_replies "
                 "WHERE user_id = ?1 ORDER BY sequence DESC LIMIT 1 OFFSET ?2)")
        .BindAll(player, static_cast<int64_t>(KeptPerPlayer))
        .Run();
}

std::optional<int64_t> SignedUp(Database& database, std::string_view callId, int64_t nowMs) {
    Statement made = database.Prepare("SELECT user_id FROM sign_up_calls WHERE call_id = ? AND made_at > ?");
    if (!made.BindAll(callId, nowMs - SignUpResendMs).Step()) return std::nullopt;
    return made.Integer(0);
}

void KeepSignUp(Database& database, std::string_view callId, int64_t player, int64_t nowMs) {
    // Those too old to answer go with each new one, so that the table holds only the last minutes' sign-ups.
    database.Prepare("DELETE FROM sign_up_calls WHERE made_at <= ?").Bind(1, nowMs - SignUpResendMs).Run();
    database.Prepare("INSERT INTO sign_up_calls (call_id, user_id, made_at) VALUES (?, ?, ?)")
        .BindAll(callId, player, nowMs)
        .Run();
}

}
