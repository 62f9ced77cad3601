#include "server/store/store.h"

#include "runtime/time/clock.h"

namespace Program::Server {

namespace {

constexpr int SchemaVersion = 1;

constexpr const char* Schema = R"(
CREATE TABLE users (
    id INTEGER PRIMARY KEY,
    nickname TEXT NOT NULL UNIQUE,
    comment TEXT NOT NULL DEFAULT '',
    cash INTEGER NOT NULL DEFAULT 0,
    gold INTEGER NOT NULL DEFAULT 0,
    fashion_token INTEGER NOT NULL DEFAULT 0,
    ticket INTEGER NOT NULL DEFAULT 0,
    rank_ticket INTEGER NOT NULL DEFAULT 0,
    max_coordi INTEGER NOT NULL DEFAULT 0,
    max_deck INTEGER NOT NULL DEFAULT 0,
    tutorial INTEGER NOT NULL DEFAULT 0,
    last_ticket_charge INTEGER,
    last_rank_ticket_charge INTEGER,
    last_free_purchased_at INTEGER,
    last_trophy_reward INTEGER,
    created_at INTEGER NOT NULL
);
-- The secret of a login is kept only as a salted hash.
CREATE TABLE credentials (
    provider INTEGER NOT NULL,
    auth_id TEXT NOT NULL,
    salt TEXT NOT NULL,
    secret_hash TEXT NOT NULL,
    user_id INTEGER NOT NULL REFERENCES users(id),
    PRIMARY KEY (provider, auth_id)
);
-- Likewise a token: the store holds its hash, so that a copy of the file opens no account.
CREATE TABLE tokens (
    token_hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    expires_at INTEGER NOT NULL,
    state INTEGER NOT NULL
);
CREATE INDEX tokens_by_user ON tokens(user_id);
)";

}

Store::Store(const std::filesystem::path& dataFolder) : database(dataFolder / FileName) { Migrate(); }

void Store::Migrate() {
    Statement version = database.Prepare("PRAGMA user_version");
    version.Step();
    const int64_t found = version.Integer(0);
    if (found == SchemaVersion) return;
    if (found != 0) throw StoreException("the store was written by a newer stand-in");
    InTransaction([](Database& db) {
        db.Execute(Schema);
        SeedPlayers(db, Clock::UnixMs());
        db.Execute("PRAGMA user_version = " + std::to_string(SchemaVersion));
    });
}

}
