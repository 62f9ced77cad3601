/*
 * Keeps two token buckets in the store, each a row with its level and the time of that level, and
 * works out the refill only when a sign-up reads it. Admit draws on the overall bucket first and
 * throws when that is short, then lets the second decide whose turns the account takes. Mark needs
 * the account's row to exist already, as it only updates.
 */
#include "server/store/sign_ups.h"

#include <algorithm>

#include "net/api_code.h"
#include "server/call.h"
#include "server/store/database.h"

namespace Program::Server::SignUps {

namespace {

// The values are the keys of the stored rows, so a new order would swap the two levels.
enum class Bucket : int64_t { Every, OwnTurns };

struct Pace {
    Bucket bucket;
    double most;
    double perMs;
};

constexpr int64_t MinuteMs = 60 * 1000;
constexpr Pace Every{Bucket::Every, MostAtOnce, static_cast<double>(MostAnHour) / (60 * MinuteMs)};
constexpr Pace OwnTurns{Bucket::OwnTurns, OwnTurnsAtOnce, static_cast<double>(OwnTurnsAMinute) / MinuteMs};

/// Takes one sign-up from the bucket, if it holds one. A clock set back fills nothing, and takes nothing away.
bool Take(Database& database, const Pace& pace, int64_t nowMs) {
    double level = pace.most;
    {
        Statement row = database.Prepare("SELECT level, at FROM sign_up_pace WHERE bucket = ?");
        if (row.Bind(1, static_cast<int64_t>(pace.bucket)).Step()) {
            const int64_t since = std::max<int64_t>(nowMs - row.Integer(1), 0);
            // For OwnTurns, 0.4 left and 1500 ms gone by give 0.4 + 1500 * 0.0005 = 1.15: one is
            // taken and 0.15 stays.
            level = std::min(pace.most, row.OptionalReal(0).value_or(0) + static_cast<double>(since) * pace.perMs);
        }
    }
    if (level < 1) return false;
    // The time never moves back, or a clock set back and then put right would fill the bucket
    // twice for the same span.
    database
        .Prepare(
            "INSERT INTO sign_up_pace (bucket, level, at) VALUES (?, ?, ?) "
            "ON CONFLICT (bucket) DO UPDATE SET level = excluded.level, at = MAX(at, excluded.at)")
        .Bind(1, static_cast<int64_t>(pace.bucket))
        .BindReal(2, level - 1)
        .Bind(3, nowMs)
        .Run();
    return true;
}

}

void CreateTables(Database& database) {
    database.Execute(R"(
CREATE TABLE IF NOT EXISTS sign_up_pace (
    bucket INTEGER PRIMARY KEY,
    -- the sign-ups that it holds, and when it held them
    level REAL NOT NULL,
    at INTEGER NOT NULL
);
)");
    database.AddColumn("users", "turns", "INTEGER NOT NULL DEFAULT 0");
}

Turns Admit(Database& database, int64_t nowMs) {
    if (!Take(database, Every, nowMs)) throw Refusal(ApiCode::SERVER_BUSY_RETRY_LATER, "sign-ups come too fast");
    return Take(database, OwnTurns, nowMs) ? Turns::Own : Turns::Shared;
}

void Mark(Database& database, int64_t player, Turns turns) {
    // Own is 0, the column's default, so a new account has it already.
    if (turns == Turns::Own) return;
    database.Prepare("UPDATE users SET turns = ? WHERE id = ?").BindAll(static_cast<int64_t>(turns), player).Run();
}

}
