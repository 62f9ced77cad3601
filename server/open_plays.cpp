/*
 * Bounds the plays that a player has started and not completed, which are the rows whose score is
 * still NULL. A start adds its row and then calls LetGoOfStale, which deletes in bounded steps;
 * IsKept gives the same answer for a row beyond the bound whether or not a step has reached it
 * yet.
 */
#include "server/open_plays.h"

#include <algorithm>
#include <string>

#include "server/season_rules.h"
#include "server/store/database.h"

namespace Program::Server::OpenPlays {

void CreateIndex(Database& database, const char* table) {
    database.Execute(std::string("CREATE INDEX IF NOT EXISTS ") + table + "_open ON " + table +
                     "(user_id) WHERE score IS NULL");
}

void LetGoOfStale(Database& database, const char* table, int64_t player, int64_t season) {
    // With open ids 1 to 12 and eight kept, OFFSET 8 lands on id 4, so 1 to 4 go. With eight or
    // fewer it finds no row, and a comparison with NULL deletes nothing.
    const std::string from = std::string(table);
    const std::string open = " FROM " + from + " WHERE user_id = ?1 AND score IS NULL";
    // The oldest first, along the index: beyond the newest few, every one is stale, whatever its season. Then those of
    // another season among the newest, which come nearer as the older ones go.
    database
        .Prepare("DELETE FROM " + from + " WHERE id IN (SELECT id" + open + " AND id <= (SELECT id" + open +
                 " ORDER BY id DESC LIMIT 1 OFFSET ?2) ORDER BY id LIMIT ?3)")
        .BindAll(player, KeptPerPlayer, LettingGoStep)
        .Run();
    database
        .Prepare("DELETE FROM " + from + " WHERE id IN (SELECT id" + open +
                 " ORDER BY id DESC LIMIT ?2) AND season_id <> ?3")
        .BindAll(player, KeptPerPlayer, season)
        .Run();
}

bool IsKept(Database& database, const char* table, int64_t player, int64_t play) {
    Statement newer = database.Prepare("SELECT COUNT(*) FROM (SELECT 1 FROM " + std::string(table) +
                                       " WHERE user_id = ? AND score IS NULL AND id > ? LIMIT ?)");
    // The inner LIMIT stops the count at eight, however many newer plays wait.
    newer.BindAll(player, play, KeptPerPlayer).Step();
    return newer.Integer(0) < KeptPerPlayer;
}

bool CanEndBefore(const SeasonRules& sheets, int64_t music, int64_t nowMs, int64_t endMs) {
    // A song that the sheets lack counts as length 0.
    const auto song = sheets.music.GetOrDefault(music);
    const int64_t length = song ? std::max<int64_t>(song->playBackTime, 0) : 0;
    return nowMs < endMs && length < endMs - nowMs;
}

}
