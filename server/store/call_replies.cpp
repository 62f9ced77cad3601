#include "server/store/call_replies.h"

#include "net/api_code.h"
#include "runtime/crypto/crypto.h"
#include "server/call.h"
#include "server/credentials.h"
#include "server/store/database.h"

namespace Program::Server::CallReplies {

namespace {

constexpr int SealBytes = 32;

/// The arguments are kept only as a hash: they are not needed again, and they may hold a secret.
std::string BodyHash(std::string_view body) { return Crypto::ToHex(Crypto::Sha256(body)); }

/// How the store finds an id: the id itself unlocks a reply or a login, the hash nothing.
std::string IdHash(std::string_view callId) { return Crypto::ToHex(Crypto::Sha256(callId)); }

/// A key made from the id for one use, which no other use of the id shares with it.
std::string KeyOf(std::string_view callId, std::string_view use) { return Crypto::HmacSha256(callId, use); }

std::string Seal(std::string_view callId, std::string_view reply) {
    const std::string iv = Crypto::RandomBytes(SealBytes);
    return Crypto::ToBase64(iv + Crypto::Rijndael256CbcEncrypt(KeyOf(callId, "reply"), iv, reply));
}

std::string Unseal(std::string_view callId, std::string_view sealed) {
    const std::string bytes = Crypto::FromBase64(sealed);
    if (bytes.size() <= SealBytes) throw CryptographicException("a kept reply too short to be sealed");
    return Crypto::Rijndael256CbcDecrypt(KeyOf(callId, "reply"), bytes.substr(0, SealBytes), bytes.substr(SealBytes));
}

std::string SecretOf(std::string_view callId, std::string_view salt) {
    return Crypto::ToHex(KeyOf(callId, "guest login " + std::string(salt)).substr(0, 24));
}

/// What a sign-up keeps of the nickname it asked for: enough to tell a resend of it, locked by the id like the rest,
/// so that a copy of the store keeps no name that the player has since given up.
std::string NicknameMark(std::string_view callId, std::string_view nickname) {
    return Crypto::ToHex(KeyOf(callId, "sign-up nickname " + std::string(nickname)));
}

/// An older store kept ids and replies as they came: they are hashed and sealed where they lie, and a sign-up of then
/// keeps no salt, since its secret was made at random.
void SealOlderRows(Database& database) {
    if (database.HasColumn("call_replies", "call_id")) {
        database.Execute("ALTER TABLE call_replies RENAME COLUMN call_id TO call_hash");
        struct Row {
            int64_t sequence;
            std::string id;
            std::string reply;
        };
        List<Row> rows;
        Statement read = database.Prepare("SELECT sequence, call_hash, reply FROM call_replies");
        while (read.Step()) rows.Add({read.Integer(0), read.Text(1), read.Text(2)});
        for (const Row& row : rows) {
            database.Prepare("UPDATE call_replies SET call_hash = ?, reply = ? WHERE sequence = ?")
                .BindAll(IdHash(row.id), Seal(row.id, row.reply), row.sequence)
                .Run();
        }
    }
    if (database.HasColumn("sign_up_calls", "call_id")) {
        database.Execute("ALTER TABLE sign_up_calls RENAME COLUMN call_id TO call_hash");
        database.Execute("ALTER TABLE sign_up_calls ADD COLUMN secret_salt TEXT");
        List<std::string> ids;
        Statement read = database.Prepare("SELECT call_hash FROM sign_up_calls");
        while (read.Step()) ids.Add(read.Text(0));
        for (const std::string& id : ids) {
            database.Prepare("UPDATE sign_up_calls SET call_hash = ? WHERE call_hash = ?").BindAll(IdHash(id), id).Run();
        }
    }
}

}

void CreateTables(Database& database) {
    SealOlderRows(database);
    database.Execute(R"(
CREATE TABLE IF NOT EXISTS call_replies (
    sequence INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    call_hash TEXT NOT NULL,
    call TEXT NOT NULL,
    body_hash TEXT NOT NULL,
    reply TEXT NOT NULL,
    UNIQUE (user_id, call_hash)
);
-- Every account that a sign-up with an id made; its guest login's secret is made again from the id and the salt
-- until a login has used it.
CREATE TABLE IF NOT EXISTS sign_up_calls (
    call_hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    made_at INTEGER NOT NULL,
    secret_salt TEXT,
    nickname_mark TEXT,
    spent INTEGER NOT NULL DEFAULT 0
);
)");
    // A sign-up of an older store kept no nickname: its resend is held to the account's current one.
    database.AddColumn("sign_up_calls", "nickname_mark", "TEXT");
    database.AddColumn("sign_up_calls", "spent", "INTEGER NOT NULL DEFAULT 0");
    // A login finds its player's unspent sign-ups, which are few, among everybody's.
    database.Execute(
        "CREATE INDEX IF NOT EXISTS sign_up_calls_unspent ON sign_up_calls(user_id) WHERE spent = 0");
    // An older store's sign-ups whose players have signed in since, as their tokens tell, are spent.
    database.Execute(
        "UPDATE sign_up_calls SET spent = 1, secret_salt = NULL, nickname_mark = NULL "
        "WHERE spent = 0 AND user_id IN (SELECT user_id FROM tokens)");
}

std::optional<std::string> Find(Database& database, int64_t player, std::string_view callId, std::string_view call,
                                std::string_view body) {
    Statement kept =
        database.Prepare("SELECT call, body_hash, reply FROM call_replies WHERE user_id = ? AND call_hash = ?");
    if (!kept.BindAll(player, IdHash(callId)).Step()) return std::nullopt;
    if (kept.Text(0) != call || kept.Text(1) != BodyHash(body)) {
        throw Refusal(ApiCode::BAD_REQUEST, "the call's id was another call's");
    }
    return Unseal(callId, kept.Text(2));
}

void Keep(Database& database, int64_t player, std::string_view callId, std::string_view call, std::string_view body,
          std::string_view reply) {
    database.Prepare("INSERT INTO call_replies (user_id, call_hash, call, body_hash, reply) VALUES (?, ?, ?, ?, ?)")
        .BindAll(player, IdHash(callId), call, BodyHash(body), Seal(callId, reply))
        .Run();
    database
        .Prepare("DELETE FROM call_replies WHERE user_id = ?1 AND sequence <= (SELECT sequence FROM call_replies "
                 "WHERE user_id = ?1 ORDER BY sequence DESC LIMIT 1 OFFSET ?2)")
        .BindAll(player, static_cast<int64_t>(KeptPerPlayer))
        .Run();
}

std::optional<SignUp> SignedUp(Database& database, std::string_view callId, std::string_view nickname) {
    Statement made = database.Prepare(
        "SELECT user_id, spent, secret_salt, nickname_mark FROM sign_up_calls WHERE call_hash = ?");
    if (!made.Bind(1, IdHash(callId)).Step()) return std::nullopt;
    SignUp signUp{.player = made.Integer(0), .spent = made.Integer(1) != 0};
    if (signUp.spent) return signUp;
    if (const std::string salt = made.Text(2); !salt.empty()) signUp.secret = SecretOf(callId, salt);
    if (const std::string mark = made.Text(3); !mark.empty()) {
        signUp.sameNickname = Crypto::SecretsEqual(mark, NicknameMark(callId, nickname));
    }
    return signUp;
}

std::string KeepSignUp(Database& database, std::string_view callId, int64_t player, std::string_view nickname,
                       int64_t nowMs) {
    // The same through the call's attempts, so that the secret, and with it the login's hash, is known before the turn.
    const std::string salt = Credentials::Fresh("sign-up salt", 16);
    database
        .Prepare("INSERT INTO sign_up_calls (call_hash, user_id, made_at, secret_salt, nickname_mark) "
                 "VALUES (?, ?, ?, ?, ?)")
        .BindAll(IdHash(callId), player, nowMs, salt, NicknameMark(callId, nickname))
        .Run();
    return SecretOf(callId, salt);
}

void SpendSignUps(Database& database, int64_t player) {
    database
        .Prepare("UPDATE sign_up_calls SET spent = 1, secret_salt = NULL, nickname_mark = NULL "
                 "WHERE user_id = ? AND spent = 0")
        .Bind(1, player)
        .Run();
}

}
