#pragma once

#include <cstdint>
#include <string>

#include "server/store/database.h"

namespace Program::Server {

/// That many new players, named `prefix` and a number, filled straight through SQL in the caller's transaction. Like
/// the made-up players they have no logins. Gives the first one's id; the others follow it.
inline int64_t AddPlayers(Database& db, int64_t count, const std::string& prefix) {
    Statement last = db.Prepare("SELECT COALESCE(MAX(id), 0) FROM users");
    last.Step();
    const int64_t after = last.Integer(0);
    db.Prepare("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               "INSERT INTO users (nickname, created_at) SELECT ? || (i + ?), 0 FROM n")
        .BindAll(count, prefix, after)
        .Run();
    return after + 1;
}

}
