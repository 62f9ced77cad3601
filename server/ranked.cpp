/*
 * Runs ranked play: which season is open, matches against a recorded opponent or a ghost, the
 * standings they move, and the rewards paid after a season ends. Start draws a song and fixes the
 * opponent's score in a rank_sessions row, and Complete compares the signed score with it and
 * updates the player's rank_status row. The leaderboard, the places and the cell trend are read
 * from counts kept beside those rows. CreateTables must have run before any other call on the
 * database. A season is filled with made-up players on first use, so calls that show places seed
 * it before they count. SeasonOff pays an ended season once and stores the final place that
 * BestRank reads.
 */
#include "server/ranked.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "content/domain/code/locale_code.h"
#include "features/ranking/model/rank_mode.h"
#include "features/ranking/model/rank_rules.h"
#include "native/sequencer/chart_file.h"
#include "net/api_code.h"
#include "runtime/json/json.h"
#include "runtime/system/file.h"
#include "server/call.h"
#include "server/cell_rules.h"
#include "server/cells.h"
#include "server/community/club_seasons.h"
#include "server/counted_board.h"
#include "server/made_up_players.h"
#include "server/players.h"
#include "server/season_rules.h"
#include "server/store/database.h"
#include "server/store/holdings.h"
#include "server/store/mailbox.h"
#include "server/store/wardrobe.h"

namespace Program::Server {

using Model::Domain::Asset::RankModeBalanceData;
using Model::Domain::Asset::RankModeData;
using Model::Domain::Type::MatchResultType;
namespace Grade = Model::Rules::RankGrade;
namespace LocaleCode = Model::Domain::Code::LocaleCode;

// The end is exclusive, so at the very millisecond of endAt the season is over, and one that
// starts at that moment is current. If two seasons overlap, the one earlier in the list is taken.
// Null between seasons.
Ref<RankModeData> RankRules::CurrentSeason(int64_t nowMs) const {
    for (const Ref<RankModeData>& season : seasons) {
        if (season && season->startAt <= nowMs && nowMs < season->endAt) return season;
    }
    return nullptr;
}

// Finds a season whether it has ended, runs or is still to come, so callers check its dates
// themselves. Null for an unknown code.
Ref<RankModeData> RankRules::Season(int64_t code) const {
    for (const Ref<RankModeData>& season : seasons) {
        if (season && season->code == code) return season;
    }
    return nullptr;
}

// The last place that still counts as a place rather than a share, taken from the reward row with
// the highest code, not the one with the highest max. So the sheet's codes must rise with its
// places. -1 without rows.
int32_t RankRules::TopRankCondition() const {
    Ref<Model::Domain::Asset::RankModeRewardData> last;
    for (const auto& row : placeRewards) {
        if (row && (!last || last->code < row->code)) last = row;
    }
    return last ? last->max : -1;
}

// The difficulty is an index into the charts in the order that ReadCharts adds them, so 0 is the
// "ez" chart and 2 the "hd" one. An unknown song or a difficulty without a chart gives four zeros.
std::array<int32_t, 4> RankRules::Judgements(int64_t musicCode, int32_t difficulty) const {
    const auto* charts = judgements.Find(musicCode);
    return charts ? charts->GetOrDefault(difficulty, {}) : std::array<int32_t, 4>{};
}

// Counts the judgements of each lane for every song that has a folder under "songs", and keeps
// them by the song's code. Without that folder nothing is read, and Judgements then answers with
// zeros.
void RankRules::ReadCharts(const std::filesystem::path& contentFolder) {
    // The order is the order of difficulties, since a chart's place in the list is the index that
    // Judgements looks up.
    static constexpr std::string_view Suffixes[] = {"ez", "nm", "hd", "ex", "sc"};
    const std::filesystem::path songs = contentFolder / "songs";
    std::error_code error;
    if (!std::filesystem::is_directory(songs, error)) return;
    for (const auto& folder : std::filesystem::directory_iterator(songs, error)) {
        const std::filesystem::path described = folder.path() / "song.json";
        if (!std::filesystem::is_regular_file(described, error)) continue;
        // A song that cannot be read has no charts to count; its matches fall back to the smallest score.
        try {
            const Json song = Json::Parse(File::ReadAllText(described));
            const std::string pattern = song["v3_pattern"].As<std::string>();
            List<std::array<int32_t, 4>> charts;
            for (const std::string_view suffix : Suffixes) {
                std::string name = pattern;
                // A pattern such as "a_{0}.x" becomes "a_ez.x", then "a_nm.x", and so on; only the
                // first "{0}" is replaced.
                if (const size_t at = name.find("{0}"); at != std::string::npos) name.replace(at, 3, suffix);
                const std::filesystem::path path = folder.path() / name;
                // Stops at the first missing chart instead of skipping it. Skipping "nm", say,
                // would move "hd" to index 1, and every later difficulty would read another
                // chart's counts.
                if (!std::filesystem::is_regular_file(path, error)) break;
                const std::optional<Sequencer::ChartFile> chart = Sequencer::ChartFile::Read(File::ReadAllText(path));
                if (!chart) break;
                std::array<int32_t, 4> lanes{};
                for (const Sequencer::ChartFile::Event& event : chart->events) {
                    // Events on channels outside the playing lanes are not judged, and would index
                    // past the array.
                    if (event.channel < 0 || event.channel >= Sequencer::ChartFile::LaneCount) continue;
                    // A held note is judged twice and a tap once: a lane with 3 taps and 2 holds
                    // counts 3 + 2 * 2 = 7.
                    lanes[size_t(event.channel)] += event.duration > 0 ? 2 : 1;
                }
                charts.Add(lanes);
            }
            // Set only once all charts are read, so a song that throws halfway leaves no partial
            // list. A song with fewer than five charts is kept with those it has.
            judgements.Set(song["code"].As<int64_t>(), std::move(charts));
        } catch (const std::exception&) {
            continue;
        }
    }
}

// Builds the score rules of each rank mode from the config sheet, the index in scoreRules being
// the mode's value.
void RankRules::ReadScoreRules(const List<Ref<Model::Domain::Asset::GameConfigData>>& config) {
    OrderedMap<int64_t, double> values;
    for (const auto& row : config) {
        const double value = Model::Domain::Asset::GameConfigAssetDataExt::ToDouble(row);
        // A value that is not a number is left out, so that its code reads as the rule's own
        // fallback instead of spreading NaN through the scores.
        if (row && !std::isnan(value)) values.Set(row->code, value);
    }
    for (size_t mode = 0; mode < scoreRules.size(); ++mode) {
        scoreRules[mode] = InGame::NoteScoreRules::Read(
            InGame::GameStartData::InGameModeOf(Model::Domain::Type::GameModeType::Rank,
                                                static_cast<Model::Domain::Type::RankModeType>(mode)),
            [values](int64_t code, double fallback) { return values.GetOrDefault(code, fallback); });
    }
}

// The score that an opponent of that grade is given, where draw runs from 0 to 1 and 0.5 hits the
// grade's middle share. For grade 10 the middle is 1.2 + 10 * 0.03 = 1.5, so a plain score of
// 100000 gives about 150000, and the draw moves the share between 1.05 and 1.95.
int64_t OpponentScore(double plainPerfect, int32_t grade, double draw) {
    // Shares of the plain score, measured with the journey driver on the sample's Normal charts with the starting deck:
    // 90 notes in 100 make 0.90 to 0.97 of it, 94 in 100 about 1.2 (1.14 to 1.35: fewer misses keep the fever), 60 in
    // 100 0.62 to 0.65, and every note 2.5 to 2.9. A grade adds to the middle share; the highest stays below every note.
    constexpr double MiddleShare = 1.2, ShareByGrade = 0.03, Spread = 0.45, HighestShare = 2.2;
    // A grade below 0 counts as 0, so the lowest share is 1.2 - 0.45 = 0.75. At grade 26 the
    // highest draw would give 1.2 + 0.78 + 0.45 = 2.43, which the cap brings down to 2.2.
    const double share =
        std::min(MiddleShare + ShareByGrade * std::max(grade, 0) + Spread * (2 * draw - 1), HighestShare);
    // At least 1, so that a song without counted charts, whose plain score is 0, still sets a
    // score to beat: a player's 0 loses to it rather than drawing.
    return std::max<int64_t>(static_cast<int64_t>(plainPerfect * share), 1);
}

// The plain score that OpponentScore takes its share of: every note of the balance's chart hit
// perfectly with the default deck. It doesn't depend on the player's own deck, so a better deck is
// a real advantage. 0 without rank rules.
double StartingDeckPlainPerfect(const GameRules& rules, int64_t music,
                                const Model::Domain::Asset::RankModeBalanceData& balance) {
    if (!rules.ranks) return 0;
    std::array<double, 4> cellScores{};
    if (rules.cells) {
        // The default deck has one cell for each lane, in the same order as the lane counts from
        // Judgements. Without cell rules the cell scores stay 0.
        for (size_t lane = 0; lane < cellScores.size(); ++lane) {
            cellScores[lane] = rules.cells->Score(rules.cells->defaultDeck[lane], 1);
        }
    }
    // Held within 0 to 3, since the mode is derived from the balance's code and is used as an
    // index.
    const int mode = std::clamp(int(Model::Service::Content::RankModeBalance::ModeOf(balance.code)), 0, 3);
    return rules.ranks->scoreRules[size_t(mode)].PlainPerfectScore(
        rules.ranks->Judgements(music, balance.musicDifficult), cellScores);
}

namespace Ranked {

namespace {

// Each statement can run again on a store that has the tables. In rank_sessions a null result
// marks a match still to be completed, and a row has either an opponent_id or, for a ghost, an
// adjust_grade. A rank_status row with played 0 exists from a player's first look at the season
// but is on no board of entrants.
constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS rank_status (
    user_id INTEGER NOT NULL REFERENCES users(id),
    season_id INTEGER NOT NULL,
    grade INTEGER NOT NULL,
    point INTEGER NOT NULL DEFAULT 0,
    streak INTEGER NOT NULL DEFAULT 0,
    best_streak INTEGER NOT NULL DEFAULT 0,
    played INTEGER NOT NULL DEFAULT 0,
    closed INTEGER NOT NULL DEFAULT 0,
    -- when the standing last changed: of two equal standings the earlier ranks higher
    changed_at INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, season_id)
);
-- A grade's standings in the board's order, so that a match finds the best opponent of a grade where it lies.
CREATE INDEX IF NOT EXISTS rank_status_board
    ON rank_status(season_id, played, grade DESC, point DESC, changed_at, user_id);
-- The final place of each closed season: a place up to the top condition, a share of the entrants below 1 beyond.
CREATE TABLE IF NOT EXISTS rank_final_places (
    user_id INTEGER NOT NULL REFERENCES users(id),
    season_id INTEGER NOT NULL,
    final_rank REAL NOT NULL,
    PRIMARY KEY (user_id, season_id)
);
-- The seasons whose made-up standings have been added.
CREATE TABLE IF NOT EXISTS rank_seeded_seasons (season_id INTEGER PRIMARY KEY);
CREATE TABLE IF NOT EXISTS rank_sessions (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    season_id INTEGER NOT NULL,
    music_id INTEGER NOT NULL,
    balance_id INTEGER NOT NULL,
    opponent_id INTEGER,
    opponent_score INTEGER NOT NULL,
    adjust_grade INTEGER,
    score INTEGER,
    result INTEGER
);
)";

/// The season's entrants who have played (the board of played 1), best first, by grade, then point: a point weighs
/// less than a grade, since no count of points reaches 2^31, and a played standing keys 1 above its grade and point,
/// so that one of grade 0 with no points is on the board.
const CountedBoard Board("rank_entrants", "rank_status", {"season_id", "played"},
                         {{"grade", int64_t{1} << 31}, {"point"}, {"played"}});
// The played value that picks the board of entrants, used as the second key after the season. It
// must equal what Complete and SeedMadeUpPlayers write in that column.
constexpr int64_t Played = 1;

/// The counts by grade and point, and by hour, that a store kept before the board's own.
constexpr const char* FormerCounts = R"(
DROP TRIGGER IF EXISTS rank_board_enter;
DROP TRIGGER IF EXISTS rank_board_move_out;
DROP TRIGGER IF EXISTS rank_board_move_in;
DROP TRIGGER IF EXISTS rank_board_leave;
DROP TABLE IF EXISTS rank_board_counts;
DROP TABLE IF EXISTS rank_board_hours;
)";

/// The cells of the deck that each entrant last played a match of the season with, and how many entrants of the season
/// that is for each cell, kept by triggers: the cell trend is read from the counts, a row for each cell of the game,
/// rather than from every entrant's deck. An older store counts its entrants' equipped decks once.
constexpr const char* MatchCells = R"(
CREATE TABLE rank_match_cells (
    user_id INTEGER NOT NULL REFERENCES users(id),
    season_id INTEGER NOT NULL,
    cell_code INTEGER NOT NULL,
    PRIMARY KEY (user_id, season_id, cell_code)
);
CREATE TABLE rank_cell_uses (
    season_id INTEGER NOT NULL,
    cell_code INTEGER NOT NULL,
    entrants INTEGER NOT NULL,
    PRIMARY KEY (season_id, cell_code)
);
INSERT OR IGNORE INTO rank_match_cells (user_id, season_id, cell_code)
    SELECT rank_status.user_id, rank_status.season_id, cells.cell_code FROM rank_status
    JOIN decks ON decks.user_id = rank_status.user_id AND decks.equip = 1
    JOIN cells ON cells.user_id = rank_status.user_id AND cells.id IN (decks.slot1, decks.slot2, decks.slot3, decks.slot4)
    WHERE rank_status.played = 1;
INSERT INTO rank_cell_uses (season_id, cell_code, entrants)
    SELECT season_id, cell_code, COUNT(*) FROM rank_match_cells GROUP BY season_id, cell_code;
CREATE TRIGGER rank_cell_use AFTER INSERT ON rank_match_cells BEGIN
    INSERT INTO rank_cell_uses (season_id, cell_code, entrants) VALUES (new.season_id, new.cell_code, 1)
        ON CONFLICT DO UPDATE SET entrants = entrants + 1;
END;
CREATE TRIGGER rank_cell_unuse AFTER DELETE ON rank_match_cells BEGIN
    UPDATE rank_cell_uses SET entrants = entrants - 1 WHERE season_id = old.season_id AND cell_code = old.cell_code;
END;
CREATE TRIGGER rank_cell_entrant_leaves AFTER DELETE ON rank_status BEGIN
    DELETE FROM rank_match_cells WHERE user_id = old.user_id AND season_id = old.season_id;
END;
)";

/// The standing that a made-up player holds in every season, by its place among them, so that the leaderboard has
/// two full pages and places past the top read as shares: three at the top grade, three a win below it, and the rest
/// spread over grades 0 to 18, with none between.
struct MadeUpStanding {
    int32_t grade, point, bestStreak;
};
// The first three differ by points, 4, 3 and 2, so their order is fixed. From index 6 on, 7 shares
// no factor with 19, so any 19 indexes in a row meet each grade from 0 to 18 once: index 6 gets 42
// % 19 = 4 and index 7 gets 49 % 19 = 11.
MadeUpStanding MadeUpStandingOf(int index) {
    if (index < 3) return {26, 4 - index, 9};
    if (index < 6) return {25, 2, 7};
    return {(index * 7) % 19, index % 3, index % 5};
}

// A player's rank_status row as read by Find. It is a copy: changes to it reach the database only
// through the UPDATE in Complete.
struct Standing {
    int64_t player = 0;
    int32_t grade = 0; // as the server keeps it: negative until played
    int32_t point = 0;
    int32_t streak = 0;
    int32_t bestStreak = 0;
    bool played = false;
    // Set once SeasonOff has closed the season for the player, after which it can't be closed
    // again.
    bool closed = false;
};

// The season now running, never null. A season returned here also means that rules.ranks is set,
// which is why callers use rules.ranks afterwards without a check.
Ref<RankModeData> CurrentOrRefuse(const GameRules& rules, int64_t nowMs) {
    const Ref<RankModeData> season = rules.ranks ? rules.ranks->CurrentSeason(nowMs) : nullptr;
    if (!season) throw Refusal(ApiCode::NO_AVAILABLE_ONGOING_SEASON);
    return season;
}

/// Notes the player's equipped deck as the one the season's matches were last played with.
void KeepMatchDeck(Database& database, int64_t player, int64_t season) {
    // The old cells go first, so that the delete trigger takes them off the season's counts before
    // the insert trigger adds the new ones; an unchanged deck ends at the same counts. The insert
    // ignores duplicates, so two slots with the same cell code count once. Without an equipped
    // deck the player ends with no cells.
    database.Prepare("DELETE FROM rank_match_cells WHERE user_id = ? AND season_id = ?").BindAll(player, season).Run();
    database
        .Prepare("INSERT OR IGNORE INTO rank_match_cells (user_id, season_id, cell_code) SELECT ?, ?, cells.cell_code "
                 "FROM decks JOIN cells ON cells.user_id = decks.user_id AND "
                 "cells.id IN (decks.slot1, decks.slot2, decks.slot3, decks.slot4) "
                 "WHERE decks.user_id = ? AND decks.equip = 1")
        .BindAll(player, season, player)
        .Run();
}

// Gives each made-up player a played standing in the season. Their changed_at stays at its default
// of 0, so they rank above a real player with the same grade and points.
void SeedMadeUpPlayers(Database& database, int64_t season) {
    // Once a season: finding the made-up players reads every player.
    database.Prepare("INSERT OR IGNORE INTO rank_seeded_seasons (season_id) VALUES (?)").Bind(1, season).Run();
    // The mark was there already, so the insert was ignored and changed no row. This check must
    // directly follow that insert, since it reads the count of the last statement.
    if (database.Changes() == 0) return;
    int index = 0;
    for (const int64_t player : MadeUpPlayers(database)) {
        const MadeUpStanding made = MadeUpStandingOf(index++);
        database
            .Prepare("INSERT OR IGNORE INTO rank_status (user_id, season_id, grade, point, best_streak, played) "
                     "VALUES (?, ?, ?, ?, ?, 1)")
            .BindAll(player, season, int64_t{made.grade}, int64_t{made.point}, int64_t{made.bestStreak})
            .Run();
        // Only for a standing added just now: one that already existed keeps its grade and its
        // noted deck.
        if (database.Changes() > 0) KeepMatchDeck(database, player, season);
    }
}

// The standing as stored, or none when the player has no row for the season; it creates nothing.
// The fields are filled by position, so the order of the columns must match that of Standing.
std::optional<Standing> Find(Database& database, int64_t player, int64_t season) {
    Statement row = database.Prepare(
        "SELECT grade, point, streak, best_streak, played, closed FROM rank_status WHERE user_id = ? AND season_id = ?");
    if (!row.BindAll(player, season).Step()) return std::nullopt;
    return Standing{player,
                    row.Integer32(0),
                    row.Integer32(1),
                    row.Integer32(2),
                    row.Integer32(3),
                    row.Integer(4) != 0,
                    row.Integer(5) != 0};
}

/// The player's standing in the season, made on first need: a top grade of the season before carries over.
Standing FindOrCreate(Database& database, const GameRules& rules, int64_t player, const RankModeData& season) {
    // Seeding comes before the early return, so every caller of this function finds the board
    // filled, even for a player whose standing exists.
    SeedMadeUpPlayers(database, season.code);
    if (const auto found = Find(database, player, season.code)) return *found;
    // The season before is the one whose row was made last, by rowid and not by season code. One
    // that the player entered without playing a match is passed over.
    Statement before = database.Prepare(
        "SELECT grade FROM rank_status WHERE user_id = ? AND season_id != ? AND played = 1 ORDER BY rowid DESC LIMIT 1");
    const bool carries = before.BindAll(player, season.code).Step() && before.Integer(0) >= Grade::TopGrade;
    // Stored in the negative form of an unplayed grade. Readers turn it into the plain grade with
    // GradeOf, and Complete replaces it after the first match.
    const int32_t grade = Grade::NotPlayedGrade(carries ? rules.rankTopGradeInit : 0);
    database.Prepare("INSERT INTO rank_status (user_id, season_id, grade) VALUES (?, ?, ?)")
        .BindAll(player, season.code, int64_t{grade})
        .Run();
    // The fields not named here keep their defaults, which equal the column defaults of the new
    // row, so no second read is needed.
    return {.player = player, .grade = grade};
}

// The grade goes out as stored, so it is negative for a player who has not played. streakResult is
// the running streak and streakWin the best one of the season.
Ref<Entity::RankStatusEntity> ToEntity(const Standing& standing, int64_t season, std::optional<double> finalRank) {
    const auto status = MakeRef<Entity::RankStatusEntity>();
    status->objectId = standing.player;
    status->seasonId = season;
    status->grade = standing.grade;
    status->point = standing.point;
    status->streakResult = standing.streak;
    status->streakWin = standing.bestStreak;
    status->finalRank = finalRank;
    return status;
}

/// The season's entrants who have played.
int64_t Entrants(Database& database, int64_t season) { return Board.Entrants(database, {season, Played}); }

/// The player's place on the season's board, best first; -1 for one who has not played there.
int64_t PlaceOf(Database& database, int64_t player, int64_t season) {
    return Board.PlaceOf(database, {season, Played}, player);
}

// The balance for the grade in the period that holds nowMs, its end exclusive. Null when no period
// holds it or the period has no code for the grade. It reads rules.ranks unchecked, so the season
// must come from CurrentOrRefuse.
Ref<RankModeBalanceData> BalanceFor(const GameRules& rules, const RankModeData& season, int32_t grade, int64_t nowMs) {
    for (const Grade::BalancePeriod& period : Grade::BalancePeriods(season)) {
        if (period.start <= nowMs && nowMs < period.end) {
            const int64_t code = period.codes->GetOrDefault(grade, int64_t{-1});
            return rules.ranks->balances.GetOrDefault(code);
        }
    }
    return nullptr;
}


/// How far a recorded opponent's grade may lie from the player's.
constexpr int32_t MatchGradeReach = 2;

// Reads the row by position, in the order of SessionColumns. An unfinished match gives score 0 and
// no result, so only the result tells it from a match that scored 0.
Ref<Entity::RankGameSessionEntity> SessionEntity(Statement& row) {
    const auto session = MakeRef<Entity::RankGameSessionEntity>();
    session->objectId = row.Integer(0);
    session->musicId = row.Integer(1);
    session->balanceId = row.Integer(2);
    session->opponentUserObjectId = row.OptionalInteger(3);
    session->opponentScore = row.Integer(4);
    if (const auto grade = row.OptionalInteger(5)) session->adjustGrade = static_cast<int32_t>(*grade);
    session->score = static_cast<int32_t>(row.OptionalInteger(6).value_or(0));
    if (const auto result = row.OptionalInteger(7)) session->result = static_cast<MatchResultType>(*result);
    return session;
}

// SessionEntity and Complete read these by position: a new column belongs at the end, after
// season_id, which is index 8.
constexpr const char* SessionColumns =
    "id, music_id, balance_id, opponent_id, opponent_score, adjust_grade, score, result, season_id";

// Pairs the three reward columns of a sheet row with their quantities, for both the grade and the
// place rewards.
void SendRewards(Database& database, int64_t player, std::optional<int64_t> reward1, std::optional<int32_t> quantity1,
                 std::optional<int64_t> reward2, std::optional<int32_t> quantity2, std::optional<int64_t> reward3,
                 std::optional<int32_t> quantity3, Model::Domain::TextId subject) {
    Mailbox::SendRewards(database, player, subject, {{reward1, quantity1}, {reward2, quantity2}, {reward3, quantity3}});
}

}

// Safe to call on each opening of a store. Besides the board's counts it fills the cell counts
// from standings and equipped decks, so the users, decks and cells tables must be there first.
void CreateTables(Database& database) {
    database.Execute(Schema);
    // The board's own counts are made from the standings of a store that kept the former ones.
    database.Execute(FormerCounts);
    Board.Create(database);
    // MatchCells creates its tables without IF NOT EXISTS and counts the existing entrants, so it
    // runs only while its table is absent. Run a second time, it would fail on the first CREATE
    // TABLE.
    Statement used = database.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'rank_cell_uses'");
    if (!used.Step()) database.Execute(MatchCells);
}

// Takes the standing with the highest season id, whether or not that season still runs, and with
// its grade as stored. A player with no standing leaves the card's fields as they were.
void FillCard(Database& database, int64_t player, Entity::UserManifestEntity& card) {
    Statement row = database.Prepare(
        "SELECT season_id, grade, point FROM rank_status WHERE user_id = ? ORDER BY season_id DESC LIMIT 1");
    if (!row.Bind(1, player).Step()) return;
    card.rankSeasonId = row.Integer(0);
    card.rankGrade = row.Integer32(1);
    card.rankPoint = row.Integer32(2);
}

// Opens a match: takes a ticket, draws a song, finds an opponent and stores the session that
// Complete later settles. The standing itself does not change here.
Ref<Entity::RankGameSessionEntity> Start(Database& database, const GameRules& rules, int64_t player, int64_t nowMs,
                                         List<Ref<Entity::ItemTransactionEntity>>& changes) {
    const Ref<RankModeData> season = CurrentOrRefuse(rules, nowMs);
    const Standing mine = FindOrCreate(database, rules, player, *season);
    const int32_t grade = Grade::GradeOf(mine.grade);
    const Ref<RankModeBalanceData> balance = BalanceFor(rules, *season, grade, nowMs);
    // Checked before the ticket is taken, so that a match that can't start costs nothing.
    if (!balance) throw Refusal(ApiCode::NO_AVAILABLE_ONGOING_SEASON, "the season has no balance for the grade");

    if (const auto ticket = rules.FirstOf(Model::Domain::Type::ItemType::RankTicket)) {
        changes.Add(Holdings::Give(database, rules, player, ticket->code, -1,
                                   Holdings::TagType::SPEND_RANK_TICKET_FROM_RANK_MODE_START));
    }

    // Keyed by the match rather than the clock, so that the same history of matches, played through again, draws the
    // same songs and chances.
    Statement last = database.Prepare("SELECT COALESCE(MAX(id), 0) FROM rank_sessions");
    last.Step();
    // The id that this match will get, one past the highest, is part of the seed. For player 3 and
    // the first match ever it is 3 * 7919 + 1 * 104729 = 128486. The song is drawn before the
    // opponent's score, and changing that order would change both for the same history.
    std::mt19937 random(static_cast<uint32_t>(player * 7919 + (last.Integer(0) + 1) * 104729));
    List<int64_t> songs;
    for (int64_t code : {balance->music1, balance->music2, balance->music3, balance->music4, balance->music5,
                         balance->music6, balance->music7, balance->music8, balance->music9, balance->music10}) {
        // Unused song slots are dropped, so that the draw is even among the songs that are set.
        // With none set the music is 0.
        if (code > 0) songs.Add(code);
    }
    const int64_t music =
        songs.IsEmpty() ? 0 : songs[std::uniform_int_distribution<int>(0, songs.Count() - 1)(random)];

    // The nearest grade among the others who have played, within two grades; a ghost of the player's own grade
    // without one.
    // Of two as near, the one higher on the board.
    std::optional<int64_t> opponent;
    // Stays at the player's own grade when nobody is found, so the ghost's score is drawn for that
    // grade.
    int32_t opponentGrade = grade;
    for (int32_t reach = 0; reach <= MatchGradeReach && !opponent; ++reach) {
        // The higher grade is tried before the lower one: from grade 5 the order is 5, 6, 4, 7, 3.
        for (const int32_t other : {grade + reach, grade - reach}) {
            Statement best = database.Prepare(
                "SELECT user_id FROM rank_status WHERE season_id = ? AND played = 1 AND grade = ? AND user_id != ? "
                "ORDER BY point DESC, changed_at ASC, user_id ASC LIMIT 1");
            // Only the opponent's id and grade are used. The score to beat is drawn below and is
            // not one that this opponent played.
            if (best.BindAll(season->code, int64_t{other}, player).Step()) {
                opponent = best.Integer(0);
                opponentGrade = other;
                break;
            }
        }
    }
    // Set only for a ghost, to the grade it plays at; with a real opponent it is null.
    const std::optional<int64_t> adjustGrade = opponent ? std::nullopt : std::optional<int64_t>(grade);
    database
        .Prepare("INSERT INTO rank_sessions (user_id, season_id, music_id, balance_id, opponent_id, opponent_score, "
                 "adjust_grade) VALUES (?, ?, ?, ?, ?, ?, ?)")
        .BindAll(player, season->code, music, balance->code, opponent,
                 OpponentScore(StartingDeckPlainPerfect(rules, music, *balance), opponentGrade,
                               std::uniform_real_distribution<double>(0, 1)(random)),
                 adjustGrade)
        .Run();
    // Reads the new row back, so that the reply is built by the same code as in Complete.
    // LastInsertId must be taken before any other insert.
    Statement row = database.Prepare(std::string("SELECT ") + SessionColumns + " FROM rank_sessions WHERE id = ?");
    row.Bind(1, database.LastInsertId()).Step();
    return SessionEntity(row);
}

// Settles a match that Start opened: decides the result, moves the points, grade and streak, and
// closes the session.
Ref<Entity::RankGameSessionEntity> Complete(Database& database, const GameRules& rules, int64_t player, int64_t nowMs,
                                            const std::string& token) {
    // Signed by the client as every play result is; a forged, replayed or stale one is refused.
    const auto [sessionId, score] = ReadSeasonPlay(token, nowMs, "Rank");
    // Finds the session only for its own player and only while it has no result, so a match counts
    // once.
    Statement row = database.Prepare(std::string("SELECT ") + SessionColumns +
                                     " FROM rank_sessions WHERE id = ? AND user_id = ? AND result IS NULL");
    if (!row.BindAll(sessionId, player).Step()) throw Refusal(ApiCode::NOT_EXISTS_GAME_SESSION);
    const Ref<Entity::RankGameSessionEntity> session = SessionEntity(row);
    // Read by hand because the entity has no field for the season; the statement must still stand
    // on its row.
    const int64_t seasonCode = row.Integer(8);
    const Ref<RankModeData> season = CurrentOrRefuse(rules, nowMs);
    // A match begun in one season can't count in the next. The refusal comes before any write, so
    // the session keeps its null result.
    if (season->code != seasonCode) throw Refusal(ApiCode::NO_AVAILABLE_ONGOING_SEASON, "the match's season ended");

    const int64_t theirs = session->opponentScore.value_or(-1);
    // A draw leaves points and streak as they are, but still counts as played and renews
    // changed_at below.
    const MatchResultType result = score > theirs    ? MatchResultType::WIN
                                   : score == theirs ? MatchResultType::DRAW
                                                     : MatchResultType::LOSE;
    Standing mine = FindOrCreate(database, rules, player, *season);
    int32_t grade = Grade::GradeOf(mine.grade);
    int32_t addPoint = 0;
    if (result == MatchResultType::WIN) {
        ClubSeasons::Credit(database, rules, player, ClubSeasons::Play::RankWin, nowMs);
        // The streak is raised before the points are worked out, so this win counts towards the
        // streak bonus.
        mine.streak = Grade::StreakAfter(mine.streak, true);
        addPoint = Grade::WinPoints(mine.streak, rules.rankStreakWinCondition, rules.rankStreakWinBonus);
    } else if (result == MatchResultType::LOSE) {
        mine.streak = Grade::StreakAfter(mine.streak, false);
        addPoint = Grade::LossPoints(grade);
    }
    const Grade::Standing after = Grade::AddPoints(grade, mine.point, addPoint);
    // Setting played to 1 puts the player on the board after a first match, and changed_at places
    // them below those who reached the same grade and points earlier.
    database
        .Prepare("UPDATE rank_status SET grade = ?, point = ?, streak = ?, best_streak = max(best_streak, ?), "
                 "played = 1, changed_at = ? WHERE user_id = ? AND season_id = ?")
        .BindAll(int64_t{after.grade}, int64_t{after.point}, int64_t{mine.streak}, int64_t{mine.streak}, nowMs, player,
                 season->code)
        .Run();
    // Notes the deck equipped now, at the end of the match, not the one equipped when it started.
    KeepMatchDeck(database, player, season->code);
    database.Prepare("UPDATE rank_sessions SET score = ?, result = ? WHERE id = ?")
        .BindAll(score, static_cast<int64_t>(result), sessionId)
        .Run();
    session->score = static_cast<int32_t>(score);
    session->result = result;
    return session;
}

Ref<Entity::RankStatusEntity> Status(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    const Ref<RankModeData> season = CurrentOrRefuse(rules, nowMs);
    // Comes before the place is read, since it also seeds the season; without it the first caller
    // would be placed on a board lacking the made-up players.
    const Standing mine = FindOrCreate(database, rules, player, *season);
    const int64_t place = PlaceOf(database, player, season->code);
    const double finalRank =
        Grade::FinalRank(place, Entrants(database, season->code), rules.ranks->TopRankCondition());
    // A negative final rank stands for no place, as for a player who has not played yet, and is
    // sent as absent.
    return ToEntity(mine, season->code, finalRank < 0 ? std::nullopt : std::optional<double>(finalRank));
}

// Two numbers, the player's place and the count of entrants: {-1, 40} is someone who has not
// played among 40 who have. It seeds by itself, since it makes no standing for the player.
List<int64_t> MyRank(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    const Ref<RankModeData> season = CurrentOrRefuse(rules, nowMs);
    SeedMadeUpPlayers(database, season->code);
    return {PlaceOf(database, player, season->code), Entrants(database, season->code)};
}

// The ended seasons that the player has yet to close with SeasonOff, in the order of the sheet.
// Ones entered but never played are among them. An empty list without rank rules.
List<Ref<Entity::RankStatusEntity>> PastStatuses(Database& database, const GameRules& rules, int64_t player,
                                                 int64_t nowMs) {
    List<Ref<Entity::RankStatusEntity>> past;
    if (!rules.ranks) return past;
    for (const Ref<RankModeData>& season : rules.ranks->seasons) {
        // The counterpart of CurrentSeason: at exactly endAt a season stops being current and is
        // listed here.
        if (!season || season->endAt > nowMs) continue;
        const auto mine = Find(database, player, season->code);
        if (!mine || mine->closed) continue;
        past.Add(ToEntity(*mine, season->code, std::nullopt));
    }
    return past;
}

// Closes an ended season for the player, mails the rewards for grade and place, and returns the
// final standing.
Ref<Entity::RankStatusEntity> SeasonOff(Database& database, const GameRules& rules, int64_t player, int64_t nowMs,
                                        int64_t seasonId) {
    const Ref<RankModeData> season = rules.ranks ? rules.ranks->Season(seasonId) : nullptr;
    const auto mine = season && season->endAt <= nowMs ? Find(database, player, seasonId) : std::nullopt;
    // One refusal covers an unknown season, one not yet ended, one the player never entered, and
    // one closed before.
    if (!mine || mine->closed) throw Refusal(ApiCode::NO_AVAILABLE_ONGOING_SEASON, "no ended season to close");
    // Marked before anything is mailed; the check above then refuses a second call, so the rewards
    // go out once.
    database.Prepare("UPDATE rank_status SET closed = 1 WHERE user_id = ? AND season_id = ?")
        .BindAll(player, seasonId)
        .Run();
    // A season entered but not played is closed without rewards and stores no final place.
    if (!mine->played) return ToEntity(*mine, seasonId, std::nullopt);

    // Still the place at the season's end however late the player asks, since Complete accepts
    // matches of the running season only.
    const int64_t place = PlaceOf(database, player, seasonId);
    const int32_t grade = Grade::GradeOf(mine->grade);
    for (const auto& row : rules.ranks->gradeRewards) {
        // The first row for the grade pays, and later rows for the same grade are not read.
        if (!row || row->grade != grade) continue;
        SendRewards(database, player, row->reward1, row->quantity1, row->reward2, row->quantity2, row->reward3,
                    row->quantity3, LocaleCode::MAILBOX_MAIL_TITLE_RANKING_WEEK);
        break;
    }
    for (const auto& row : rules.ranks->placeRewards) {
        // Both bounds are inclusive: a row from 4 to 10 pays place 4 and place 10. This reward
        // comes on top of the grade's. A place beyond every row gets none.
        if (!row || place < row->min || place > row->max) continue;
        SendRewards(database, player, row->reward1, row->quantity1, row->reward2, row->quantity2, row->reward3,
                    row->quantity3, LocaleCode::MAILBOX_MAIL_TITLE_RANKING_TOP);
        break;
    }
    const double finalRank = Grade::FinalRank(place, Entrants(database, seasonId), rules.ranks->TopRankCondition());
    // Only real places and shares are stored, since BestRank looks for values above 0.
    if (finalRank > 0) {
        database.Prepare("INSERT OR REPLACE INTO rank_final_places (user_id, season_id, final_rank) VALUES (?, ?, ?)")
            .BindAll(player, seasonId)
            .BindReal(3, finalRank)
            .Run();
    }
    return ToEntity(*mine, seasonId, finalRank < 0 ? std::nullopt : std::optional<double>(finalRank));
}

// The best final rank over the seasons the player has closed, -1 for none. With a place of 12 in
// one season and a share of 0.08 in another the answer is 12, although 0.08 is the smaller number;
// hence two queries.
double BestRank(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    // Any place beats any share; among places the lowest, among shares the smallest.
    Statement place = database.Prepare("SELECT MIN(final_rank) FROM rank_final_places WHERE user_id = ? AND final_rank >= 1");
    // MIN over no rows still gives one row, holding null, so a successful step alone does not mean
    // that a place was found.
    if (place.Bind(1, player).Step() && place.OptionalReal(0)) return *place.OptionalReal(0);
    Statement share = database.Prepare("SELECT MIN(final_rank) FROM rank_final_places WHERE user_id = ? AND final_rank > 0");
    if (share.Bind(1, player).Step() && share.OptionalReal(0)) return *share.OptionalReal(0);
    // A made-up player has played seasons before anyone came: its place in the running season stands for them.
    const Ref<RankModeData> season = rules.ranks ? rules.ranks->CurrentSeason(nowMs) : nullptr;
    if (!season || !IsMadeUp(database, player)) return -1;
    return Grade::FinalRank(PlaceOf(database, player, season->code), Entrants(database, season->code),
                            rules.ranks->TopRankCondition());
}

// Whether the player has the reward is read from the wardrobe: owning the clothes counts, however
// they were got. An id that the rules don't know is refused rather than answered with false.
bool HasStickerReward(Database& database, const GameRules& rules, int64_t player, int64_t clothesId) {
    if (!rules.clothes.ContainsKey(clothesId)) throw Refusal(ApiCode::NOT_EXISTS_CLOTHES);
    return Wardrobe::Owns(database, player, clothesId);
}

// The stickers that the player's grade in that season is worth, for a running season as well as an
// ended one. 0 for a player who has not played, a grade without a row, or a quantity that is empty
// or negative.
int32_t TotalStickers(Database& database, const GameRules& rules, int64_t player, int64_t seasonId) {
    if (!rules.ranks || !rules.ranks->Season(seasonId)) throw Refusal(ApiCode::NO_AVAILABLE_ONGOING_SEASON);
    const auto mine = Find(database, player, seasonId);
    if (!mine || !mine->played) return 0;
    const int32_t grade = Grade::GradeOf(mine->grade);
    for (const auto& row : rules.ranks->gradeRewards) {
        if (row && row->grade == grade) return std::max(row->stickerQuantity.value_or(0), 0);
    }
    return 0;
}

List<Ref<Entity::RankStatisticsEntity>> Ranking(Database& database, const GameRules& rules, int64_t nowMs,
                                                const BoardPage& page) {
    const Ref<RankModeData> season = CurrentOrRefuse(rules, nowMs);
    SeedMadeUpPlayers(database, season->code);
    List<Ref<Entity::RankStatisticsEntity>> rows;
    // The count is capped at the largest int before it is narrowed, so that a huge board can't
    // turn negative. The range runs from first up to, but not including, end.
    const auto [first, end] = page.Within(static_cast<int>(std::min<int64_t>(Entrants(database, season->code),
                                                                             std::numeric_limits<int>::max())));
    for (const int64_t player : Board.Page(database, {season->code, Played}, first, end)) {
        const std::optional<Standing> standing = Find(database, player, season->code);
        if (!standing) continue;
        const auto manifest = Players::Detail(database, player)->user;
        // Set from the standing just read, so that the card shows the same season, grade and
        // points as its row.
        manifest->rankGrade = standing->grade;
        manifest->rankPoint = standing->point;
        manifest->rankSeasonId = season->code;
        const auto row = MakeRef<Entity::RankStatisticsEntity>();
        row->ranker = manifest;
        row->grade = standing->grade;
        row->point = standing->point;
        rows.Add(row);
    }
    return rows;
}

// The most used cells of the season's decks, with equal counts ordered by code so that pages stay
// stable. A cell that everyone has dropped keeps a row with 0 entrants, which the query leaves
// out.
List<Ref<Entity::RankCellTrendEntity>> CellTrend(Database& database, const GameRules& rules, int64_t nowMs,
                                                 const BoardPage& page) {
    const Ref<RankModeData> season = CurrentOrRefuse(rules, nowMs);
    SeedMadeUpPlayers(database, season->code);
    // A row for each cell that some entrant's last match was played with: no more than the game has cells.
    Statement counted = database.Prepare(
        "SELECT cell_code, entrants FROM rank_cell_uses WHERE season_id = ? AND entrants > 0 "
        "ORDER BY entrants DESC, cell_code ASC");
    counted.Bind(1, season->code);
    List<std::pair<int64_t, int64_t>> ordered;
    while (counted.Step()) ordered.Add({counted.Integer(0), counted.Integer(1)});
    const int64_t entrants = Entrants(database, season->code);
    List<Ref<Entity::RankCellTrendEntity>> rows;
    const auto [first, end] = page.Within(ordered.Count());
    for (int index = first; index < end; ++index) {
        const auto row = MakeRef<Entity::RankCellTrendEntity>();
        row->objectId = ordered[index].first;
        row->cellId = ordered[index].first;
        // The share of entrants whose noted deck holds the cell: 30 of 120 gives 0.25. A deck
        // holds up to four cells, so the rates of all cells can add up to 4, not 1.
        row->rate = static_cast<double>(ordered[index].second) / static_cast<double>(entrants);
        rows.Add(row);
    }
    return rows;
}

}

}
