/*
 * Tells made-up players from real ones by one mark alone: a row in users without one in
 * credentials.
 */
#include "server/made_up_players.h"

#include "server/store/database.h"

namespace Program::Server {

List<int64_t> MadeUpPlayers(Database& database, int64_t limit) {
    Statement rows = database.Prepare(
        "SELECT id FROM users WHERE NOT EXISTS (SELECT 1 FROM credentials WHERE user_id = users.id) ORDER BY id "
        "LIMIT ?");
    rows.Bind(1, limit);
    List<int64_t> players;
    while (rows.Step()) players.Add(rows.Integer(0));
    return players;
}

bool IsMadeUp(Database& database, int64_t player) {
    Statement row = database.Prepare(
        "SELECT 1 FROM users WHERE id = ? AND NOT EXISTS (SELECT 1 FROM credentials WHERE user_id = users.id)");
    // An id that no user has gives no row either, and so counts as not made up.
    return row.Bind(1, player).Step();
}

}
