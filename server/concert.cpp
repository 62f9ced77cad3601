/*
 * Runs a season from play to reward on two tables. Start opens a session row, Revive picks the one
 * a second chance is for, and Complete closes it with its score and raises the player's entry for
 * the season. Once the season has ended, PastStatistics lists the unsettled entries and SeasonOff
 * settles one and mails its reward. Places come from the shared Board, whose counts follow the
 * entries in the database, so CreateTables must have run before the rest. The season sheets and
 * the caller's nowMs decide which season is running or ended.
 */
#include "server/concert.h"

#include "content/domain/code/locale_code.h"
#include "features/ranking/model/rank_rules.h"
#include "net/api_code.h"
#include "server/call.h"
#include "server/counted_board.h"
#include "server/made_up_players.h"
#include "server/open_plays.h"
#include "server/players.h"
#include "server/season_rules.h"
#include "server/second_chance.h"
#include "server/store/database.h"
#include "server/store/mailbox.h"

namespace Program::Server::Concert {

namespace {

using Model::Domain::Asset::RadadudirData;
namespace LocaleCode = Model::Domain::Code::LocaleCode;

// A session whose score is NULL is still open: Revive and Complete look for that NULL, and
// Complete ends the play by filling it. The primary key of radadudir_status holds a player to one
// entry a season, which the INSERT OR IGNORE statements below rely on.
constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS radadudir_status (
    user_id INTEGER NOT NULL REFERENCES users(id),
    season_id INTEGER NOT NULL,
    -- the best score on each of the season's four songs, in their order
    score1 INTEGER NOT NULL DEFAULT 0,
    score2 INTEGER NOT NULL DEFAULT 0,
    score3 INTEGER NOT NULL DEFAULT 0,
    score4 INTEGER NOT NULL DEFAULT 0,
    -- of two equal totals the one reached first ranks higher
    changed_at INTEGER NOT NULL DEFAULT 0,
    closed INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, season_id)
);
CREATE TABLE IF NOT EXISTS radadudir_sessions (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    season_id INTEGER NOT NULL,
    music_id INTEGER NOT NULL,
    score INTEGER
);
-- The seasons whose made-up entries have been added.
CREATE TABLE IF NOT EXISTS radadudir_seeded_seasons (season_id INTEGER PRIMARY KEY);
)";

/// The season's entries that have scored, best total first. Totals are nearly all apart, so they are counted by
/// ranges of the total rather than one by one.
const CountedBoard Board("radadudir_board", "radadudir_status", {"season_id"},
                         {"score1", "score2", "score3", "score4"});

// Read takes these by position: 0 the player, 1 the season, 2 to 5 the scores, 6 closed. A change
// of order here has to be made there too.
constexpr const char* Columns = "user_id, season_id, score1, score2, score3, score4, closed";

// Rules without season sheets give one shared empty set, so the callers need no null test of their
// own.
const SeasonRules& Sheets(const GameRules& rules) {
    static const SeasonRules empty;
    return rules.seasons ? *rules.seasons : empty;
}

/// The made-up players' scores in a season, made the first time the season is used; the same on every run.
void SeedMadeUpPlayers(Database& database, int64_t season) {
    // Once a season: finding the made-up players reads every player.
    database.Prepare("INSERT OR IGNORE INTO radadudir_seeded_seasons (season_id) VALUES (?)").Bind(1, season).Run();
    // The ignored insert changes no row when the season is already recorded, which is how a later
    // call ends here.
    if (database.Changes() == 0) return;
    int64_t index = 0;
    for (const int64_t player : MadeUpPlayers(database)) {
        int64_t scores[4];
        for (int64_t song = 0; song < 4; ++song) {
            // One in five leaves a song unplayed, as people do.
            const int64_t draw = (index * 7919 + song * 104729 + season * 31) % 500000;
            // For season 1, player index 1 and song 2 the draw is 7919 + 209458 + 31 = 217408, a
            // score of 517408; index 0 and song 1 draw 104760, a multiple of five, so that song
            // stays at 0. Scores other than 0 run from 300001 to 799999.
            scores[song] = draw % 5 == 0 ? 0 : 300000 + draw;
        }
        // changed_at keeps its default of 0, so a made-up player ranks ahead of a player who
        // reaches the same total in a real play.
        database
            .Prepare("INSERT OR IGNORE INTO radadudir_status (user_id, season_id, score1, score2, score3, score4) "
                     "VALUES (?, ?, ?, ?, ?, ?)")
            .BindAll(player, season, scores[0], scores[1], scores[2], scores[3])
            .Run();
        // The index is the position in MadeUpPlayers' list, so the scores repeat only as long as
        // that list keeps its order.
        ++index;
    }
}

// One row of radadudir_status without changed_at, which only the board's order needs.
struct Entry {
    int64_t player = 0;
    int64_t season = 0;
    int32_t scores[4] = {0, 0, 0, 0};
    bool closed = false;

    // The first score is widened so that the whole sum is done in 64 bits; four 32-bit scores can
    // pass the 32-bit limit.
    int64_t Total() const { return int64_t{scores[0]} + scores[1] + scores[2] + scores[3]; }
};

// The statement must already stand on a row that was selected with Columns.
Entry Read(Statement& row) {
    Entry entry{.player = row.Integer(0), .season = row.Integer(1)};
    for (int song = 0; song < 4; ++song) entry.scores[song] = row.Integer32(2 + song);
    entry.closed = row.Integer(6) != 0;
    return entry;
}

// The primary key allows one row at most, so a single step decides between the entry and none.
std::optional<Entry> Find(Database& database, int64_t player, int64_t season) {
    Statement row = database.Prepare(std::string("SELECT ") + Columns +
                                     " FROM radadudir_status WHERE user_id = ? AND season_id = ?");
    if (!row.BindAll(player, season).Step()) return std::nullopt;
    return Read(row);
}

// finalRank stays empty for a running season and for an entry settled without points;
// PastStatistics and SeasonOff pass it.
Ref<Entity::RadadudirStatisticsEntity> ToEntity(Database& database, const Entry& entry,
                                                std::optional<double> finalRank = std::nullopt) {
    const auto row = MakeRef<Entity::RadadudirStatisticsEntity>();
    row->objectId = entry.player;
    row->ranker = Players::Detail(database, entry.player)->user;
    row->seasonId = entry.season;
    row->score1 = entry.scores[0];
    row->score2 = entry.scores[1];
    row->score3 = entry.scores[2];
    row->score4 = entry.scores[3];
    // The entity's total has 32 bits, so a larger one is capped at 2147483647 instead of wrapping
    // to a negative number.
    row->score = static_cast<int32_t>(std::min<int64_t>(entry.Total(), std::numeric_limits<int32_t>::max()));
    row->finalRank = finalRank;
    return row;
}

// Sets the entry's place against the number of entrants. A negative result stands for no rank and
// becomes an empty value; the place itself is -1 for an entry whose total is 0.
std::optional<double> FinalRankOf(Database& database, const GameRules& rules, const Entry& entry) {
    const double rank =
        Model::Rules::RankGrade::FinalRank(Board.PlaceOf(database, {entry.season}, entry.player),
                                           Board.Entrants(database, {entry.season}), rules.radadudirTopCondition);
    return rank < 0 ? std::nullopt : std::optional<double>(rank);
}

// The song's position from 0 to 3, which Complete turns into the columns score1 to score4, or -1
// when the season does not have it.
int SongIndex(const RadadudirData& season, int64_t music) {
    const int64_t songs[] = {season.music1, season.music2, season.music3, season.music4};
    for (int index = 0; index < 4; ++index) {
        // The test for a positive id keeps a music of 0 from matching a song slot of the sheet
        // that holds 0.
        if (songs[index] == music && music > 0) return index;
    }
    return -1;
}

}

// The order matters: the count column and the index of open plays need the sessions table, and the
// board puts its index and triggers on the status table.
void CreateTables(Database& database) {
    database.Execute(Schema);
    AddSecondChanceCount(database, "radadudir_sessions");
    // A player's open plays, found without reading the others'.
    OpenPlays::CreateIndex(database, "radadudir_sessions");
    Board.Create(database);
}

Ref<Entity::RadadudirStatisticsEntity> Statistics(Database& database, const GameRules& rules, int64_t player,
                                                  int64_t nowMs) {
    const Ref<RadadudirData> season = Sheets(rules).CurrentConcert(nowMs);
    if (!season) return nullptr;
    // Statistics, MyRank and Ranking all seed, so whichever is asked first in a season fills its
    // board.
    SeedMadeUpPlayers(database, season->code);
    const auto mine = Find(database, player, season->code);
    return mine ? ToEntity(database, *mine) : nullptr;
}

Ref<Entity::RadadudirGameSessionEntity> Start(Database& database, const GameRules& rules, int64_t player,
                                              int64_t nowMs, int64_t music) {
    const Ref<RadadudirData> season = Sheets(rules).CurrentConcert(nowMs);
    // A missing season is tested first, since SongIndex reads the season; both cases give the same
    // refusal.
    if (!season || SongIndex(*season, music) < 0) throw Refusal(ApiCode::NOT_CURRENT_SEASON_MUSIC);
    database.Prepare("INSERT INTO radadudir_sessions (user_id, season_id, music_id) VALUES (?, ?, ?)")
        .BindAll(player, season->code, music)
        .Run();
    // Read before any other statement runs, because a later insert on the connection would replace
    // the id.
    const int64_t made = database.LastInsertId();
    OpenPlays::LetGoOfStale(database, "radadudir_sessions", player, season->code);
    const auto session = MakeRef<Entity::RadadudirGameSessionEntity>();
    session->objectId = made;
    session->seasonId = season->code;
    session->musicId = music;
    return session;
}

// Only reads: the id is handed out after the season has been checked, and the play's row is left
// as it was.
int64_t Revive(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    // The client plays one at a time, so the latest open play is the one on screen.
    Statement open = database.Prepare(
        "SELECT season_id, music_id, id FROM radadudir_sessions WHERE user_id = ? AND score IS NULL ORDER BY id DESC LIMIT 1");
    if (!open.Bind(1, player).Step()) throw Refusal(ApiCode::INVALID_GAME_SESSION);
    // Its result would be refused once its season has ended, so a second chance for it must not be paid for, nor one
    // that leaves too little of the season for the song to end in.
    const Ref<RadadudirData> season = Sheets(rules).Concert(open.Integer(0));
    // The season is the one the play was started in, not the one running now, and a season that is
    // no longer in the sheets is refused as well.
    if (!season || !OpenPlays::CanEndBefore(Sheets(rules), open.Integer(1), nowMs, season->endAt)) {
        throw Refusal(ApiCode::NO_AVAILABLE_ONGOING_SEASON, "the play's season ends before the song could");
    }
    return open.Integer(2);
}

// Goes from the token to the open play, from the play to its season, and only then writes: first
// the play's score, then the entry.
Ref<Entity::RadadudirGameSessionEntity> Complete(Database& database, const GameRules& rules, int64_t player,
                                                 int64_t nowMs, const std::string& token) {
    const auto [sessionId, score] = ReadSeasonPlay(token, nowMs, "Radadudir");
    Statement row = database.Prepare(
        "SELECT season_id, music_id FROM radadudir_sessions WHERE id = ? AND user_id = ? AND score IS NULL");
    // The row is looked for by id, player and a NULL score together, so another player's play and
    // one that already has its result are refused alike. IsKept is asked only once the row is
    // found.
    if (!row.BindAll(sessionId, player).Step() ||
        !OpenPlays::IsKept(database, "radadudir_sessions", player, sessionId)) {
        throw Refusal(ApiCode::INVALID_GAME_SESSION);
    }
    const int64_t seasonCode = row.Integer(0);
    const int64_t music = row.Integer(1);
    // A play counts while its season runs: once it has ended its players may settle it, and a result that came after
    // them would move the places that they were rewarded for. A play is held no longer than its season.
    const Ref<RadadudirData> season = Sheets(rules).Concert(seasonCode);
    if (!season || season->endAt <= nowMs) {
        throw Refusal(ApiCode::NO_AVAILABLE_ONGOING_SEASON, "the play's season ended");
    }
    // Any accepted result closes the play, even a score of 0 or one that beats nothing, so the
    // same token finds no open play a second time.
    database.Prepare("UPDATE radadudir_sessions SET score = ? WHERE id = ?").BindAll(int64_t{score}, sessionId).Run();
    const int index = season ? SongIndex(*season, music) : -1;
    // Without points no entry is made, so a player whose plays all ended at 0 has none.
    if (index >= 0 && score > 0) {
        // Column names cannot be bound, so the name is put together from the index, which is 0 to
        // 3 here, and not from the token's text.
        const std::string column = "score" + std::to_string(index + 1);
        // A new entry starts with four zeros, giving the update below a score to beat. The board
        // leaves out totals of 0, so the player joins it with that update.
        database.Prepare("INSERT OR IGNORE INTO radadudir_status (user_id, season_id) VALUES (?, ?)")
            .BindAll(player, seasonCode)
            .Run();
        // Only a better score moves the entry, and with it the moment its total was reached.
        database
            .Prepare("UPDATE radadudir_status SET " + column + " = ?, changed_at = ? WHERE user_id = ? AND "
                     "season_id = ? AND closed = 0 AND " + column + " < ?")
            .BindAll(int64_t{score}, nowMs, player, seasonCode, int64_t{score})
            .Run();
    }
    const auto session = MakeRef<Entity::RadadudirGameSessionEntity>();
    session->objectId = sessionId;
    session->seasonId = seasonCode;
    session->musicId = music;
    // The score of this play, which may be lower than the best one that the entry keeps.
    session->score = score;
    return session;
}

List<Ref<Entity::RadadudirStatisticsEntity>> PastStatistics(Database& database, const GameRules& rules,
                                                            int64_t player, int64_t nowMs) {
    List<Ref<Entity::RadadudirStatisticsEntity>> past;
    for (const Ref<RadadudirData>& season : Sheets(rules).concerts) {
        // A season counts as ended from nowMs equal to endAt on, the same moment from which
        // Complete refuses results, so no instant allows both a result and a settlement.
        if (!season || season->endAt > nowMs) continue;
        const auto mine = Find(database, player, season->code);
        if (!mine || mine->closed) continue;
        past.Add(ToEntity(database, *mine, FinalRankOf(database, rules, *mine)));
    }
    return past;
}

Ref<Entity::RadadudirStatisticsEntity> SeasonOff(Database& database, const GameRules& rules, int64_t player,
                                                 int64_t nowMs, int64_t seasonId) {
    const Ref<RadadudirData> season = Sheets(rules).Concert(seasonId);
    // An unknown season, one still running and one without an entry of the player's all end in the
    // same refusal.
    const auto mine = season && season->endAt <= nowMs ? Find(database, player, seasonId) : std::nullopt;
    if (!mine) throw Refusal(ApiCode::NOT_EXISTS_SEASON_STATISTICS);
    if (mine->closed) throw Refusal(ApiCode::ALREADY_SEASON_OFF);
    // Marked before the reward is sent: a later call meets the mark and throws, so the reward is
    // not sent again. The entry in hand was read earlier and is used below only for its scores.
    database.Prepare("UPDATE radadudir_status SET closed = 1 WHERE user_id = ? AND season_id = ?")
        .BindAll(player, seasonId)
        .Run();
    // An entry without points is settled with neither a rank nor a reward, as it has no place on
    // the board.
    if (mine->Total() <= 0) return ToEntity(database, *mine);
    // The board does not look at closed, so settled entries go on counting and the others' places
    // do not depend on who settles first.
    const int64_t place = Board.PlaceOf(database, {seasonId}, player);
    // A place without a reward in the sheet sends nothing, and the entry is settled all the same.
    if (const auto reward = Sheets(rules).ConcertReward(place)) {
        Mailbox::SendRewards(database, player, LocaleCode::RADADUDIR_POP_REWARD_TITLE,
                             {{reward->reward1, reward->quantity1},
                              {reward->reward2, reward->quantity2},
                              {reward->reward3, reward->quantity3}});
    }
    return ToEntity(database, *mine, FinalRankOf(database, rules, *mine));
}

List<int64_t> MyRank(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    const Ref<RadadudirData> season = Sheets(rules).CurrentConcert(nowMs);
    if (!season) return {-1, 0};
    SeedMadeUpPlayers(database, season->code);
    // Seeding has to come before both counts, or the first caller of a season would be ranked
    // without the made-up players.
    return {Board.PlaceOf(database, {season->code}, player), Board.Entrants(database, {season->code})};
}

List<Ref<Entity::RadadudirStatisticsEntity>> Ranking(Database& database, const GameRules& rules, int64_t nowMs,
                                                     const BoardPage& page) {
    List<Ref<Entity::RadadudirStatisticsEntity>> rows;
    const Ref<RadadudirData> season = Sheets(rules).CurrentConcert(nowMs);
    if (!season) return rows;
    SeedMadeUpPlayers(database, season->code);
    // The page is cut to the number of entrants, which is first capped to fit the int that Within
    // is given. The result is a range from first up to, but not including, end.
    const auto [first, end] = page.Within(
        static_cast<int>(std::min<int64_t>(Board.Entrants(database, {season->code}), std::numeric_limits<int>::max())));
    for (const int64_t player : Board.Page(database, {season->code}, first, end)) {
        // The board gives the players in order of place and each is looked up in turn, so the rows
        // keep that order.
        if (const auto entry = Find(database, player, season->code)) rows.Add(ToEntity(database, *entry));
    }
    return rows;
}

}
