/*
 * Runs a daily fan contest on SQLite tables, with the calendar day's number as the season. A pick
 * writes the player's row in raduv_status, a started play opens a row in raduv_sessions, and a
 * completed play scores that row and adds points to the pick. Triggers on raduv_status carry the
 * points into a sum for each song, which the song chart reads, while the Fans board ranks players
 * within a song. Status and the ranking queries first fill the day with made-up players. Once the
 * day is over, settling closes the player's row and mails the reward. CreateTables has to run
 * before the rest, since it makes the tables, the triggers and the board.
 */
#include "server/streaming.h"

#include <limits>

#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "features/ranking/model/rank_rules.h"
#include "features/season/model/season_rules.h"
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

namespace Program::Server::Streaming {

namespace {

using Model::Domain::Asset::RaduvModeData;
using Model::Domain::Type::DifficultType;
namespace Points = Model::Rules::SeasonPoints;
namespace LocaleCode = Model::Domain::Code::LocaleCode;

// Turns a season into a moment: day d begins at d * DayMs - utcOffsetMs. With an offset of 9 hours
// (32400000 ms), day 1 begins at 86400000 - 32400000 = 54000000.
constexpr int64_t DayMs = 24LL * 60 * 60 * 1000;
// Kept in 64 bits so that it binds as it is and sums are compared with it before they are narrowed
// to the 32-bit fields.
constexpr int64_t LargestPoint = std::numeric_limits<int32_t>::max();
/// The game asks for yesterday's winning song alone; the stand-in answers for the last week.
constexpr int32_t VictoryMusicDays = 7;

// The key (user_id, season_id) allows one standing for each player and day; Pick's upsert and the
// seeding's OR IGNORE both depend on it. In raduv_sessions a NULL score marks a play that is still
// open, and writing the score is what closes it.
constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS raduv_status (
    user_id INTEGER NOT NULL REFERENCES users(id),
    -- the day of the game's calendar
    season_id INTEGER NOT NULL,
    artist_id INTEGER,
    music_id INTEGER,
    point INTEGER NOT NULL DEFAULT 0,
    -- of two fans with equal points the one who got there first ranks higher
    changed_at INTEGER NOT NULL DEFAULT 0,
    closed INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, season_id)
);
CREATE INDEX IF NOT EXISTS raduv_status_by_song ON raduv_status(season_id, music_id);
CREATE TABLE IF NOT EXISTS raduv_sessions (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    season_id INTEGER NOT NULL,
    music_id INTEGER NOT NULL,
    difficult INTEGER NOT NULL,
    score INTEGER
);
-- The days whose made-up picks and points have been added.
CREATE TABLE IF NOT EXISTS raduv_seeded_days (season_id INTEGER PRIMARY KEY);
)";

/// The sum of each song's fans' points of a day, kept by the triggers with every change of a fan's points or pick,
/// so that the chart is a read of a row a song. Made anew, from the fans that are there, when a trigger is missing.
constexpr const char* SongPoints = R"(
DROP TRIGGER IF EXISTS raduv_song_points_enter;
DROP TRIGGER IF EXISTS raduv_song_points_move_out;
DROP TRIGGER IF EXISTS raduv_song_points_move_in;
DROP TRIGGER IF EXISTS raduv_song_points_leave;
DROP TABLE IF EXISTS raduv_song_points;
CREATE TABLE raduv_song_points (
    season_id INTEGER NOT NULL,
    music_id INTEGER NOT NULL,
    points INTEGER NOT NULL,
    PRIMARY KEY (season_id, music_id)
);
INSERT INTO raduv_song_points (season_id, music_id, points)
    SELECT season_id, music_id, SUM(point) FROM raduv_status WHERE music_id IS NOT NULL AND point > 0
    GROUP BY season_id, music_id;
CREATE TRIGGER raduv_song_points_enter AFTER INSERT ON raduv_status
    WHEN new.music_id IS NOT NULL AND new.point > 0 BEGIN
    INSERT INTO raduv_song_points (season_id, music_id, points) VALUES (new.season_id, new.music_id, new.point)
        ON CONFLICT DO UPDATE SET points = points + excluded.points;
END;
CREATE TRIGGER raduv_song_points_move_out AFTER UPDATE OF season_id, music_id, point ON raduv_status
    WHEN old.music_id IS NOT NULL AND old.point > 0 BEGIN
    UPDATE raduv_song_points SET points = points - old.point
        WHERE season_id = old.season_id AND music_id = old.music_id;
END;
CREATE TRIGGER raduv_song_points_move_in AFTER UPDATE OF season_id, music_id, point ON raduv_status
    WHEN new.music_id IS NOT NULL AND new.point > 0 BEGIN
    INSERT INTO raduv_song_points (season_id, music_id, points) VALUES (new.season_id, new.music_id, new.point)
        ON CONFLICT DO UPDATE SET points = points + excluded.points;
END;
CREATE TRIGGER raduv_song_points_leave AFTER DELETE ON raduv_status
    WHEN old.music_id IS NOT NULL AND old.point > 0 BEGIN
    UPDATE raduv_song_points SET points = points - old.point
        WHERE season_id = old.season_id AND music_id = old.music_id;
END;
)";

/// The fans of each song of a day who have points, best first. Many hold equal points, and a few far more than the
/// rest.
const CountedBoard Fans("raduv_fans", "raduv_status", {"season_id", "music_id"}, {"point"});

// Rules without season sheets give one shared empty set, so callers need no null check and simply
// find no songs in it.
const SeasonRules& Sheets(const GameRules& rules) {
    static const SeasonRules empty;
    return rules.seasons ? *rules.seasons : empty;
}

// Keeps the sheet's order, which the seeding relies on to give the same songs for a day. The check
// against the music sheet also lets the seeding look up a song's artists without testing for a
// missing entry.
List<Ref<RaduvModeData>> PickableSongs(const SeasonRules& sheets) {
    List<Ref<RaduvModeData>> songs;
    for (const Ref<RaduvModeData>& song : sheets.songs) {
        if (song && song->expose && sheets.music.ContainsKey(song->musicCode)) songs.Add(song);
    }
    return songs;
}

/// The made-up players' picks and points of a day, made the first time the day is used: the same for a day on every
/// run, spread over the songs.
void SeedMadeUpPlayers(Database& database, const GameRules& rules, int32_t season) {
    const List<Ref<RaduvModeData>> songs = PickableSongs(Sheets(rules));
    // Leaves before the day is marked as seeded, so a day first used without any songs can still
    // be filled once there are some.
    if (songs.IsEmpty()) return;
    // Once a day: finding the made-up players reads every player.
    database.Prepare("INSERT OR IGNORE INTO raduv_seeded_days (season_id) VALUES (?)").Bind(1, int64_t{season}).Run();
    // The ignored insert changes no row when the day was marked before, so only the call that
    // marks the day goes on.
    if (database.Changes() == 0) return;
    int64_t index = 0;
    for (const int64_t player : MadeUpPlayers(database)) {
        // Neighbouring players get neighbouring songs, and the start moves on by one song a day.
        // With 10 songs, season 23 gives player 0 song 3 and player 7 song 0; season 24 gives them
        // songs 4 and 1.
        const Ref<RaduvModeData>& song = songs[static_cast<int>((index + season) % songs.Count())];
        const auto& artists = Sheets(rules).music.GetOrDefault(song->musicCode)->artistCode;
        // Gives 5 to 64 points. For index 3 and season 10 it is 5 + (111 + 110) % 60 = 46. As 37
        // and 60 share no factor, 60 players in a row all get different points.
        const int64_t point = 5 + (index * 37 + int64_t{season} * 11) % 60;
        // A standing that the player already has for the day is left as it is. A song without
        // artists stores a NULL artist, and changed_at stays at its default of 0, earlier than the
        // time of a real pick. The insert trigger adds the points to the song's sum.
        database
            .Prepare("INSERT OR IGNORE INTO raduv_status (user_id, season_id, artist_id, music_id, point) "
                     "VALUES (?, ?, ?, ?, ?)")
            .BindAll(player, int64_t{season}, artists.IsEmpty() ? std::optional<int64_t>() : artists[0],
                     song->musicCode, point)
            .Run();
        ++index;
    }
}

// A row of raduv_status in memory. It is a copy, so it keeps the old values when the row is
// updated afterwards; SeasonOff relies on that.
struct Standing {
    int64_t player = 0;
    std::optional<int64_t> artist;
    // Empty after Reset, which also sets the points to 0 but leaves the artist, so a row can exist
    // without a song.
    std::optional<int64_t> music;
    int32_t point = 0;
    bool closed = false;
};

// No value means that the player has no row for that day, which differs from a row whose song was
// dropped. The column numbers below follow the order of the SELECT.
std::optional<Standing> Find(Database& database, int64_t player, int32_t season) {
    Statement row = database.Prepare(
        "SELECT artist_id, music_id, point, closed FROM raduv_status WHERE user_id = ? AND season_id = ?");
    if (!row.BindAll(player, int64_t{season}).Step()) return std::nullopt;
    // The points fit in 32 bits because every write in this code keeps them there: the seeding
    // stays below 65, Pick and Reset write 0, and Complete stops at LargestPoint.
    return Standing{player, row.OptionalInteger(0), row.OptionalInteger(1), row.Integer32(2),
                    row.Integer(3) != 0};
}

// Without a standing only the season is filled in and the rest keeps the entity's defaults. The
// final rank and the reward are left to SeasonOff.
Ref<Entity::RaduvStatus> ToStatus(const std::optional<Standing>& standing, int32_t season) {
    const auto status = MakeRef<Entity::RaduvStatus>();
    status->seasonId = season;
    if (!standing) return status;
    status->point = standing->point;
    status->musicId = standing->music;
    status->artist = standing->artist;
    return status;
}

/// The songs with points that day and their points, best first. A song's row carries the sum of its fans' points in
/// 32 bits, so the sum stops at the largest, and songs that reach it rank by their code.
List<std::pair<int64_t, int64_t>> Chart(Database& database, int32_t season) {
    // A song whose fans all moved away keeps its row with 0 points, since the triggers subtract
    // but do not delete; the condition on points leaves it out. MIN with two arguments compares
    // values within a row and does not merge rows, and the order uses the capped total.
    Statement rows = database.Prepare(
        "SELECT music_id, MIN(points, ?) AS total FROM raduv_song_points WHERE season_id = ? AND points > 0 "
        "ORDER BY total DESC, music_id ASC");
    rows.BindAll(LargestPoint, int64_t{season});
    List<std::pair<int64_t, int64_t>> chart;
    while (rows.Step()) chart.Add({rows.Integer(0), rows.Integer(1)});
    return chart;
}

}

void CreateTables(Database& database) {
    // Comes first because everything below works on these tables: the sessions table gets its
    // index and extra column, and the board and the triggers are built on raduv_status.
    database.Execute(Schema);
    OpenPlays::CreateIndex(database, "raduv_sessions");
    AddSecondChanceCount(database, "raduv_sessions");
    Fans.Create(database);
    // Read, and let go, before the table is dropped: a statement that is still reading locks it.
    const bool kept = [&] {
        Statement found = database.Prepare(
            "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name IN ('raduv_song_points_enter', "
            "'raduv_song_points_move_out', 'raduv_song_points_move_in', 'raduv_song_points_leave')");
        found.Step();
        // Even one missing trigger counts as none kept: changes made without it are absent from
        // the sums, so they have to be added up again from the fans' rows.
        return found.Integer(0) == 4;
    }();
    if (!kept) database.Execute(SongPoints);
}

void FillCard(Database& database, int64_t player, Entity::UserManifestEntity& card) {
    Statement row = database.Prepare(
        "SELECT season_id, music_id, point FROM raduv_status WHERE user_id = ? ORDER BY season_id DESC LIMIT 1");
    // A player who has no standing at all leaves the card untouched. Otherwise the row may be of a
    // past day, settled or not, and its song may be empty after a Reset.
    if (!row.Bind(1, player).Step()) return;
    card.raduvSeasonId = row.Integer32(0);
    card.raduvMusicId = row.OptionalInteger(1);
    card.raduvPoint = row.Integer32(2);
}

// Every operation takes today's season from here, so comparing a stored season with it is enough
// to tell whether its day is over.
int32_t SeasonOf(const GameRules& rules, int64_t nowMs) { return static_cast<int32_t>(rules.Day(nowMs)); }

Ref<Entity::RaduvStatus> Status(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    const int32_t season = SeasonOf(rules, nowMs);
    // The first such call of a day does the seeding; later ones stop at the insert that changes
    // nothing.
    SeedMadeUpPlayers(database, rules, season);
    return ToStatus(Find(database, player, season), season);
}

void Pick(Database& database, const GameRules& rules, int64_t player, int64_t nowMs, int64_t artist, int64_t music) {
    // Checked before the artist, so a song that cannot be picked is reported as such whatever
    // artist comes with it.
    if (!Sheets(rules).PickableSong(music)) throw Refusal(ApiCode::NOT_TARGET_MUSIC);
    if (!Sheets(rules).IsArtistOf(artist, music)) throw Refusal(ApiCode::NOT_MATCH_MUSIC);
    // Picking again on the same day overwrites the row, and even the same song starts again from
    // 0. If a fan with 120 points on one song picks another, the update trigger takes 120 off the
    // first song's sum and adds nothing to the second.
    database
        .Prepare("INSERT INTO raduv_status (user_id, season_id, artist_id, music_id, point, changed_at) "
                 "VALUES (?, ?, ?, ?, 0, ?) ON CONFLICT (user_id, season_id) DO UPDATE SET "
                 "artist_id = excluded.artist_id, music_id = excluded.music_id, point = 0, changed_at = excluded.changed_at")
        .BindAll(player, int64_t{SeasonOf(rules, nowMs)}, artist, music, nowMs)
        .Run();
}

void Reset(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    // The row stays, so the day still counts as a standing and is listed later by PastStatuses.
    // Without a row for today nothing changes and no error is raised.
    database.Prepare("UPDATE raduv_status SET music_id = NULL, point = 0 WHERE user_id = ? AND season_id = ?")
        .BindAll(player, int64_t{SeasonOf(rules, nowMs)})
        .Run();
}

Ref<Entity::RaduvGameSession> Start(Database& database, const GameRules& rules, int64_t player, int64_t nowMs,
                                    DifficultType difficult) {
    // An enum can hold a number that names none of its values, so the difficulty is checked before
    // it is stored; Complete reads it back to choose the bonus.
    if (difficult != DifficultType::Easy && difficult != DifficultType::Normal && difficult != DifficultType::Hard) {
        throw Refusal(ApiCode::BAD_REQUEST, "no such difficulty");
    }
    const int32_t season = SeasonOf(rules, nowMs);
    const auto mine = Find(database, player, season);
    // The stored pick is checked again against the sheets in use now, as it may have been made
    // under others.
    if (!mine || !mine->music || !Sheets(rules).PickableSong(*mine->music)) throw Refusal(ApiCode::NOT_TARGET_MUSIC);
    // The song is copied into the play, so a later change of pick does not change what the play
    // was for. Complete compares the two.
    database
        .Prepare("INSERT INTO raduv_sessions (user_id, season_id, music_id, difficult) VALUES (?, ?, ?, ?)")
        .BindAll(player, int64_t{season}, *mine->music, static_cast<int64_t>(difficult))
        .Run();
    const auto session = MakeRef<Entity::RaduvGameSession>();
    // Read straight after the insert, before another statement could change the last id.
    session->objectId = database.LastInsertId();
    OpenPlays::LetGoOfStale(database, "raduv_sessions", player, season);
    return session;
}

int64_t Revive(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    // The client plays one at a time, so the latest open play is the one on screen.
    Statement open = database.Prepare(
        "SELECT season_id, music_id, id FROM raduv_sessions WHERE user_id = ? AND score IS NULL ORDER BY id DESC LIMIT 1");
    if (!open.Bind(1, player).Step()) throw Refusal(ApiCode::INVALID_GAME_SESSION);
    // Its result would be refused once its day is over, so a second chance for it must not be paid for, nor one
    // that leaves too little of the day for the song to end in.
    const int64_t dayEndMs = (open.Integer(0) + 1) * DayMs - rules.utcOffsetMs;
    // The end is the first millisecond of the next day. With season 10 and no offset it is 11 *
    // 86400000 = 950400000.
    if (!OpenPlays::CanEndBefore(Sheets(rules), open.Integer(1), nowMs, dayEndMs)) {
        throw Refusal(ApiCode::NO_AVAILABLE_ONGOING_SEASON, "the play's day ends before the song could");
    }
    // Only names the play; nothing is written here, and the play stays open until Complete scores
    // it.
    return open.Integer(2);
}

Ref<Entity::RaduvGameSession> Complete(Database& database, const GameRules& rules, int64_t player, int64_t nowMs,
                                       const std::string& token) {
    const auto [sessionId, score] = ReadSeasonPlay(token, nowMs, "Raduv");
    Statement row = database.Prepare(
        "SELECT season_id, music_id, difficult FROM raduv_sessions WHERE id = ? AND user_id = ? AND score IS NULL");
    // The play must be the player's own, still without a score, and still kept by OpenPlays. The
    // same result sent twice finds no open row the second time.
    if (!row.BindAll(sessionId, player).Step() || !OpenPlays::IsKept(database, "raduv_sessions", player, sessionId)) {
        throw Refusal(ApiCode::INVALID_GAME_SESSION);
    }
    const int64_t season = row.Integer(0);
    const int64_t music = row.Integer(1);
    const auto difficult = static_cast<DifficultType>(row.Integer(2));
    // A play counts for the day that it started in, and only while that day lasts: once it ends its fans may settle
    // it, and a result that came after them would move the places that they were rewarded for. A play is held no
    // longer than its day.
    if (season != SeasonOf(rules, nowMs)) throw Refusal(ApiCode::NO_AVAILABLE_ONGOING_SEASON, "the play's day ended");
    // Closes the play before any points are worked out, so it is used up even if it earns nothing
    // or its song is no longer the pick.
    database.Prepare("UPDATE raduv_sessions SET score = ? WHERE id = ?").BindAll(int64_t{score}, sessionId).Run();
    // The difficulty is the one stored by Start, not one taken from the result.
    const int32_t bonus =
        Points::DifficultyBonus(difficult, rules.raduvEasyBonus, rules.raduvNormalBonus, rules.raduvHardBonus);
    const int32_t add = Points::StreamingPoints(score, bonus, rules.raduvPointPerScore);
    // A play of a song that is no longer the pick counts for nothing: the points belong to the song.
    // The status and the boards carry a fan's points in 32 bits: they stop at the largest.
    if (add > 0) {
        // Skipped for a play that earns nothing, so changed_at, which settles ties, moves only
        // with a gain. The two update triggers keep the song's sum in step: going from 40 to 55
        // points takes off 40 and adds 55. Near the limit, 2147483640 + 20 is stored as
        // 2147483647.
        database
            .Prepare("UPDATE raduv_status SET point = MIN(point + ?, ?), changed_at = ? "
                     "WHERE user_id = ? AND season_id = ? AND music_id = ? AND closed = 0")
            .BindAll(int64_t{add}, LargestPoint, nowMs, player, season, music)
            .Run();
    }
    const auto session = MakeRef<Entity::RaduvGameSession>();
    session->objectId = sessionId;
    return session;
}

List<Ref<Entity::RaduvStatus>> PastStatuses(Database& database, const GameRules& rules, int64_t player,
                                            int64_t nowMs) {
    // Today is left out because it can still change. Seasons without a song or points are listed
    // too, and they stay listed until SeasonOff closes them.
    Statement rows = database.Prepare(
        "SELECT season_id FROM raduv_status WHERE user_id = ? AND season_id < ? AND closed = 0 ORDER BY season_id");
    rows.BindAll(player, int64_t{SeasonOf(rules, nowMs)});
    List<Ref<Entity::RaduvStatus>> past;
    while (rows.Step()) {
        const auto season = rows.Integer32(0);
        past.Add(ToStatus(Find(database, player, season), season));
    }
    return past;
}

Ref<Entity::RaduvStatus> SeasonOff(Database& database, const GameRules& rules, int64_t player, int64_t nowMs,
                                   int32_t seasonId) {
    // Today and later days are treated like a day without a standing, so all of them get the same
    // refusal.
    const auto mine = seasonId < SeasonOf(rules, nowMs) ? Find(database, player, seasonId) : std::nullopt;
    if (!mine || mine->closed) throw Refusal(ApiCode::ALREADY_SEASON_OFF, "no ended season to settle");
    // Closed before the reward is looked up, so a repeated request is refused above instead of
    // sending a second reward. Seasons that earn nothing are closed as well and drop out of
    // PastStatuses.
    database.Prepare("UPDATE raduv_status SET closed = 1 WHERE user_id = ? AND season_id = ?")
        .BindAll(player, int64_t{seasonId})
        .Run();
    const Ref<Entity::RaduvStatus> status = ToStatus(mine, seasonId);
    // No points or no song means no place to reward: the season is settled without a final rank.
    if (mine->point <= 0 || !mine->music) return status;

    const int64_t place = Fans.PlaceOf(database, {seasonId, *mine->music}, player);
    const double finalRank = Model::Rules::RankGrade::FinalRank(
        place, Fans.Entrants(database, {seasonId, *mine->music}), rules.raduvFanTopCondition);
    // A negative result leaves the status without a final rank, but the reward is still looked up
    // by place.
    if (finalRank >= 0) status->finalRank = finalRank;
    // The reward is looked up for the start of the season's own day, not for the moment of
    // settling, so settling late does not change which day's rewards apply.
    const int64_t dayStartMs = int64_t{seasonId} * DayMs - rules.utcOffsetMs;
    const auto reward = Sheets(rules).StreamingReward(place, dayStartMs);
    // A place without a reward still returns its final rank, with no reward id and no mail.
    if (!reward) return status;
    status->rewardId = reward->code;
    Mailbox::SendRewards(database, player, LocaleCode::MAILBOX_RADUV_TITLE,
                         {{reward->rewardCode1, reward->rewardAmount1},
                          {reward->rewardCode2, reward->rewardAmount2},
                          {reward->rewardCode3, reward->rewardAmount3}});
    return status;
}

int64_t VictoryMusic(Database& database, const GameRules& rules, int64_t nowMs, int32_t daysAgo) {
    // Zero days ago asks for today, whose answer is the current leader and can still change.
    if (daysAgo < 0 || daysAgo > VictoryMusicDays) {
        throw Refusal(ApiCode::BAD_REQUEST, "a winning song of 0 to " + std::to_string(VictoryMusicDays) + " days ago");
    }
    // On season 3, asking for 5 days ago gives -2, which the check below refuses.
    const int32_t season = SeasonOf(rules, nowMs) - daysAgo;
    // The days are numbered from the first of the calendar, so an earlier one never was a season.
    if (season < 0) throw Refusal(ApiCode::NO_AVAILABLE_ONGOING_SEASON, "a day before the first streaming day");
    // A past day that nobody had used is filled now, so it too can have a winner.
    SeedMadeUpPlayers(database, rules, season);
    const auto chart = Chart(database, season);
    return chart.IsEmpty() ? -1 : chart[0].first;
}

List<Ref<Entity::RaduvMusicStatistics>> MusicRanking(Database& database, const GameRules& rules, int64_t nowMs,
                                                     const BoardPage& page) {
    const int32_t season = SeasonOf(rules, nowMs);
    SeedMadeUpPlayers(database, rules, season);
    const auto chart = Chart(database, season);
    List<Ref<Entity::RaduvMusicStatistics>> rows;
    const auto [first, end] = page.Within(chart.Count());
    for (int index = first; index < end; ++index) {
        const auto row = MakeRef<Entity::RaduvMusicStatistics>();
        row->musicId = chart[index].first;
        // Fits because Chart has already capped the sum at the 32-bit maximum.
        row->point = static_cast<int32_t>(chart[index].second);
        rows.Add(row);
    }
    return rows;
}

List<int64_t> MusicRank(Database& database, const GameRules& rules, int64_t nowMs, int64_t music) {
    if (!Sheets(rules).PickableSong(music)) throw Refusal(ApiCode::NOT_TARGET_MUSIC);
    const int32_t season = SeasonOf(rules, nowMs);
    SeedMadeUpPlayers(database, rules, season);
    const auto chart = Chart(database, season);
    const int index = chart.FindIndex([music](const auto& entry) { return entry.first == music; });
    // With a chart of song 7 at 90 points and song 3 at 50, asking for song 3 gives {2, 2, 50},
    // and asking for a pickable song without points gives {-1, 2, 0}.
    return {index < 0 ? -1 : index + 1, static_cast<int64_t>(chart.Count()), index < 0 ? 0 : chart[index].second};
}

List<Ref<Entity::RaduvUserStatistics>> UserRanking(Database& database, const GameRules& rules, int64_t nowMs,
                                                   int64_t music, const BoardPage& page) {
    const int32_t season = SeasonOf(rules, nowMs);
    SeedMadeUpPlayers(database, rules, season);
    List<Ref<Entity::RaduvUserStatistics>> rows;
    // The number of fans is 64-bit and the page counts in int, so it is capped before the cast,
    // which could otherwise turn it negative.
    const auto [first, end] = page.Within(
        static_cast<int>(std::min<int64_t>(Fans.Entrants(database, {season, music}), std::numeric_limits<int>::max())));
    for (const int64_t player : Fans.Page(database, {season, music}, first, end)) {
        const auto fan = Find(database, player, season);
        if (!fan) continue;
        const auto manifest = Players::Detail(database, player)->user;
        // Sets the card's streaming fields from the standing being ranked, so that they agree with
        // the row's song and points whatever the card held before.
        manifest->raduvSeasonId = season;
        manifest->raduvMusicId = music;
        manifest->raduvPoint = fan->point;
        const auto row = MakeRef<Entity::RaduvUserStatistics>();
        row->user = manifest;
        row->musicId = music;
        row->point = fan->point;
        rows.Add(row);
    }
    return rows;
}

List<int64_t> MyRank(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    const int32_t season = SeasonOf(rules, nowMs);
    SeedMadeUpPlayers(database, rules, season);
    const auto mine = Find(database, player, season);
    // Without a song there is no board to be on, hence 0 fans. A picked song without points yet
    // also gives -1, but with the real number of its fans.
    if (!mine || !mine->music) return {-1, 0};
    return {Fans.PlaceOf(database, {season, *mine->music}, player), Fans.Entrants(database, {season, *mine->music})};
}

}
