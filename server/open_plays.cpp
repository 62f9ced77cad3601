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
    const std::string from = std::string(table);
    database.Prepare("DELETE FROM " + from + " WHERE user_id = ? AND score IS NULL AND season_id <> ?")
        .BindAll(player, season)
        .Run();
    database
        .Prepare("DELETE FROM " + from + " WHERE user_id = ?1 AND score IS NULL AND id <= (SELECT id FROM " + from +
                 " WHERE user_id = ?1 AND score IS NULL ORDER BY id DESC LIMIT 1 OFFSET ?2)")
        .BindAll(player, KeptPerPlayer)
        .Run();
}

bool CanEndBefore(const SeasonRules& sheets, int64_t music, int64_t nowMs, int64_t endMs) {
    const auto song = sheets.music.GetOrDefault(music);
    const int64_t length = song ? std::max<int64_t>(song->playBackTime, 0) : 0;
    return nowMs < endMs && length < endMs - nowMs;
}

}
