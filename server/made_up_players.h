#pragma once

#include <cstdint>

#include "runtime/list.h"

namespace Program::Server {

class Database;

/// The seeded players whom nobody can sign in as, by ascending id; at most `limit` of them (all for a negative
/// limit). The modes give them standings of their own, so that no leaderboard is empty.
List<int64_t> MadeUpPlayers(Database& database, int64_t limit = -1);
/// Whether the player is one of them, without reading them all.
bool IsMadeUp(Database& database, int64_t player);

}
