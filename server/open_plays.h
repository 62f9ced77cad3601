#pragma once

#include <cstdint>

namespace Program::Server {

class Database;
struct SeasonRules;

/// The plays of a season mode that were started and not yet completed, in a table of the mode's sessions (`id`,
/// `user_id`, `season_id`, `score`, NULL while open). A start costs nothing, so what a start keeps is bounded here.
namespace OpenPlays {

/// The open plays that a player keeps: a start whose reply was lost leaves one behind, and a client plays one at a
/// time.
inline constexpr int64_t KeptPerPlayer = 8;

/// Makes the index through which a player's open plays are found without reading anybody else's.
void CreateIndex(Database& database, const char* table);
/// Lets go of the player's open plays that can no longer be completed, those of another season than `season`, and
/// of those beyond the newest KeptPerPlayer. Called after the newest is added, so that its id stays the largest and no
/// later play is given the id of one let go.
void LetGoOfStale(Database& database, const char* table, int64_t player, int64_t season);
/// Whether a play of the song that goes on at `nowMs`, from as far back as its start, still ends before `endMs`, when
/// its result would be refused: a second chance paid for then would buy nothing.
bool CanEndBefore(const SeasonRules& sheets, int64_t music, int64_t nowMs, int64_t endMs);

}

}
