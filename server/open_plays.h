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
/// The most plays that one start lets go of. An older store may hold millions of one player's open plays, and letting
/// them go at once would hold every other call for seconds; the oldest go first, a step with each start, and those
/// that wait meanwhile count for nothing (`IsKept`).
inline constexpr int64_t LettingGoStep = 1000;

/// Makes the index through which a player's open plays are found without reading anybody else's.
void CreateIndex(Database& database, const char* table);
/// Lets go of the player's open plays that can no longer be completed: a LettingGoStep at a time, the oldest first,
/// those beyond the newest KeptPerPlayer, and then those of another season than `season` among the newest. Called after
/// the newest is added, so that its id stays the largest and no later play is given the id of one let go.
void LetGoOfStale(Database& database, const char* table, int64_t player, int64_t season);
/// Whether the open play is among the player's newest KeptPerPlayer, and so not one that a start has let go of or
/// will let go of at a later step.
bool IsKept(Database& database, const char* table, int64_t player, int64_t play);
/// Whether a play of the song that goes on at `nowMs`, from as far back as its start, still ends before `endMs`, when
/// its result would be refused: a second chance paid for then would buy nothing.
bool CanEndBefore(const SeasonRules& sheets, int64_t music, int64_t nowMs, int64_t endMs);

}

}
