/*
 * Counts the points that club members earn in weekly seasons, ranks the clubs by them and pays out
 * the rewards of finished seasons. AddPoints writes a member's row in club_points, and triggers in
 * the database carry the change to club_board and to the count of ranked clubs, from which places
 * and pages are read. When points lift a club to a higher support box, its chat is told at once,
 * or the news is held until PostHeldLevelUps. SeasonOff closes a past season for one player and
 * mails the rewards. CreateTables has to run before points are written, and CreateIndexes before
 * anything reads the board.
 */
#include "server/community/club_seasons.h"

#include "content/domain/code/locale_code.h"
#include "net/api_code.h"
#include "server/call.h"
#include "server/chat/chat_rooms.h"
#include "server/community/club_rules.h"
#include "server/community/clubs.h"
#include "server/game_rules.h"
#include "server/players.h"
#include "server/store/database.h"
#include "server/store/mailbox.h"

namespace Program::Server::ClubSeasons {

namespace {

namespace LocaleCode = Model::Domain::Code::LocaleCode;

// Each statement is harmless to repeat, since CreateIndexes runs the whole text again on a store
// that may have part of it. The zero defaults in club_points let Enrol insert a row from its three
// keys alone.
constexpr const char* Schema = R"(
-- A member's points for one club in one season. A row with no points still says that the member took part.
CREATE TABLE IF NOT EXISTS club_points (
    user_id INTEGER NOT NULL REFERENCES users(id),
    community_id INTEGER NOT NULL,
    season_id INTEGER NOT NULL,
    gaming INTEGER NOT NULL DEFAULT 0,
    sharing INTEGER NOT NULL DEFAULT 0,
    society INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, community_id, season_id)
);
CREATE INDEX IF NOT EXISTS club_points_by_club ON club_points(community_id, season_id);
-- The seasons in which the made-up members have earned their points.
CREATE TABLE IF NOT EXISTS club_made_up_seasons (
    season_id INTEGER PRIMARY KEY
);
-- About how many points each made-up member of a club earns in a season, so that the made-up clubs stand at
-- different support-box levels.
CREATE TABLE IF NOT EXISTS club_made_up_paces (
    community_id INTEGER PRIMARY KEY,
    points INTEGER NOT NULL
);
-- The finished seasons whose rewards a player has taken.
CREATE TABLE IF NOT EXISTS club_season_closes (
    user_id INTEGER NOT NULL REFERENCES users(id),
    season_id INTEGER NOT NULL,
    PRIMARY KEY (user_id, season_id)
);
-- The support boxes that a club reached in a season that its chat has not announced yet, in the order reached.
CREATE TABLE IF NOT EXISTS club_held_level_ups (
    id INTEGER PRIMARY KEY,
    chat_url TEXT NOT NULL,
    box_code INTEGER NOT NULL,
    reached_at INTEGER NOT NULL
);
)";

/// The season's board, kept beside the members' points, so that a page, a place and the count of the ranked clubs
/// are read where they lie rather than summed from every member of every club: each club's points of a season, and
/// whether the club still stands (a closed club's points stay with its members, out of the ranking), and how many
/// standing clubs have points.
constexpr const char* BoardSchema = R"(
CREATE TABLE IF NOT EXISTS club_board (
    season_id INTEGER NOT NULL,
    community_id INTEGER NOT NULL,
    act INTEGER NOT NULL,
    standing INTEGER NOT NULL,
    PRIMARY KEY (season_id, community_id)
);
CREATE INDEX IF NOT EXISTS club_board_order ON club_board(season_id, standing, act DESC, community_id);
CREATE INDEX IF NOT EXISTS club_board_by_club ON club_board(community_id);
CREATE TABLE IF NOT EXISTS club_board_entrants (
    season_id INTEGER PRIMARY KEY,
    clubs INTEGER NOT NULL
);
CREATE TRIGGER IF NOT EXISTS club_board_enter AFTER INSERT ON club_points BEGIN
    INSERT INTO club_board (season_id, community_id, act, standing)
        VALUES (new.season_id, new.community_id, new.gaming + new.sharing + new.society,
                EXISTS (SELECT 1 FROM communities WHERE id = new.community_id))
        ON CONFLICT (season_id, community_id) DO UPDATE SET act = act + excluded.act;
END;
CREATE TRIGGER IF NOT EXISTS club_board_earn AFTER UPDATE ON club_points BEGIN
    UPDATE club_board SET act = act - (old.gaming + old.sharing + old.society)
        WHERE season_id = old.season_id AND community_id = old.community_id;
    INSERT INTO club_board (season_id, community_id, act, standing)
        VALUES (new.season_id, new.community_id, new.gaming + new.sharing + new.society,
                EXISTS (SELECT 1 FROM communities WHERE id = new.community_id))
        ON CONFLICT (season_id, community_id) DO UPDATE SET act = act + excluded.act;
END;
CREATE TRIGGER IF NOT EXISTS club_board_leave AFTER DELETE ON club_points BEGIN
    UPDATE club_board SET act = act - (old.gaming + old.sharing + old.society)
        WHERE season_id = old.season_id AND community_id = old.community_id;
END;
-- SQLite may give a closed club's id to a new club, whose board then holds the points under that id.
CREATE TRIGGER IF NOT EXISTS club_board_founded AFTER INSERT ON communities BEGIN
    UPDATE club_board SET standing = 1 WHERE community_id = new.id;
END;
CREATE TRIGGER IF NOT EXISTS club_board_closed AFTER DELETE ON communities BEGIN
    UPDATE club_board SET standing = 0 WHERE community_id = old.id;
END;
CREATE TRIGGER IF NOT EXISTS club_board_ranked AFTER INSERT ON club_board WHEN new.standing = 1 AND new.act > 0 BEGIN
    INSERT INTO club_board_entrants (season_id, clubs) VALUES (new.season_id, 1)
        ON CONFLICT (season_id) DO UPDATE SET clubs = clubs + 1;
END;
CREATE TRIGGER IF NOT EXISTS club_board_moved AFTER UPDATE ON club_board
    WHEN (new.standing = 1 AND new.act > 0) != (old.standing = 1 AND old.act > 0) BEGIN
    INSERT INTO club_board_entrants (season_id, clubs)
        VALUES (new.season_id, CASE WHEN new.standing = 1 AND new.act > 0 THEN 1 ELSE -1 END)
        ON CONFLICT (season_id) DO UPDATE SET clubs = clubs + excluded.clubs;
END;
)";

// 86,400,000 milliseconds; the season arithmetic counts in whole days of this length.
constexpr int64_t DayMs = 24LL * 60 * 60 * 1000;
/// 1 January 1970 was a Thursday.
constexpr int64_t EpochWeekday = 4;

// Rounds down where C++ division rounds toward zero, so that times before the first reset day fall
// in the right week. FloorDiv(-1, 7) is (-1 - 7 + 1) / 7 = -1, where -1 / 7 would give 0. The
// divisor must be positive.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : (a - b + 1) / b; }

/// The day from which the seasons count: the first reset weekday on or after the epoch.
int64_t FirstResetDay(const GameRules& rules) { return (ClubRules::Of(rules).resetWeekday - EpochWeekday + 7) % 7; }

// Indexed by the number of a Tendency, so the order must match that enum and the limits in
// AddPoints. These names are joined into SQL text, because a column cannot be bound as a
// parameter; nothing but fixed names belongs here.
const char* const Columns[] = {"gaming", "sharing", "society"};

/// The club's chat carries the start line of the season that began at `seasonStartMs`. The first member to open the
/// chat in a new season posts it.
bool IsAnnounced(Database& database, const std::string& url, int64_t seasonStartMs) {
    // One matching row settles the question. A start line from an earlier season was created
    // before seasonStartMs and does not count.
    return database
        .Prepare("SELECT 1 FROM chat_messages WHERE url = ? AND custom_type = 'ASS' AND created_at >= ? LIMIT 1")
        .BindAll(url, seasonStartMs)
        .Step();
}

// Serves both the level-ups told at once and those that were held. A held one is posted with the
// time of its release, not with its reached_at.
void PostLevelUp(Database& database, const std::string& url, int64_t boxCode, int64_t nowMs) {
    ChatRooms::PostAdmin(database, url, "USB", Json::Object({{"CommunityActRewardData.code", boxCode}}), nowMs);
}

// Expects three neighbouring columns in the order gaming, sharing, society, beginning at `first`.
// ActKings passes 1, because the user's id comes before them in its row.
Points ReadPoints(const Statement& row, int first) {
    return {row.Integer32(first), row.Integer32(first + 1),
            row.Integer32(first + 2)};
}

// A member without a row for that club and season gets zeros, the same as one who took part and
// earned nothing.
Points MemberPoints(Database& database, int64_t player, int64_t community, int32_t season) {
    Statement row = database.Prepare(
        "SELECT gaming, sharing, society FROM club_points WHERE user_id = ? AND community_id = ? AND season_id = ?");
    if (!row.BindAll(player, community, int64_t{season}).Step()) return {};
    return ReadPoints(row, 0);
}

// The end time is that of the season running at nowMs, so the points passed in should belong to
// that season too, as they do in both callers.
Ref<Entity::CommunityMemberStatistics> StatisticsOf(Database& database, const GameRules& rules, int64_t player,
                                                    const Points& points, int64_t nowMs) {
    const auto statistics = MakeRef<Entity::CommunityMemberStatistics>();
    statistics->manifest = Players::Card(database, player);
    statistics->actPoint = points.Act();
    statistics->gamingPoint = points.gaming;
    statistics->sharingPoint = points.sharing;
    statistics->societyPoint = points.society;
    statistics->endAt = EndOf(rules, Current(rules, nowMs));
    return statistics;
}

/// The club's place among those with points in the season; -1 for a club without points.
/// Clubs that have closed since are out of the ranking, as they are out of its list.
int64_t PlaceIn(Database& database, int64_t community, int32_t season) {
    // A club that has closed, has no points or has no row on the board yields nothing here, and
    // all three give -1.
    Statement mine = database.Prepare(
        "SELECT act FROM club_board WHERE season_id = ? AND community_id = ? AND standing = 1 AND act > 0");
    if (!mine.BindAll(int64_t{season}, community).Step()) return -1;
    const int64_t points = mine.Integer(0);
    // The clubs ahead, counted along the board's order: on equal points the older club stands first.
    Statement ahead = database.Prepare(
        "SELECT (SELECT COUNT(*) FROM club_board WHERE season_id = ?1 AND standing = 1 AND act > ?2) + "
        "(SELECT COUNT(*) FROM club_board WHERE season_id = ?1 AND standing = 1 AND act = ?2 AND community_id < ?3)");
    // The numbered parameters are reused, so three values fill both counts. If clubs 3 and 8 have
    // 70 points each and another club has 90, club 8 finds one club with more points and one older
    // club with as many: 1 + 1 + 1 = place 3.
    ahead.BindAll(int64_t{season}, points, community).Step();
    return ahead.Integer(0) + 1;
}

// The triggers on club_board keep this number, so no clubs are counted here. A season in which no
// club has been ranked yet has no row, which means 0.
int64_t RankedCount(Database& database, int32_t season) {
    Statement count = database.Prepare("SELECT clubs FROM club_board_entrants WHERE season_id = ?");
    return count.Bind(1, int64_t{season}).Step() ? count.Integer(0) : 0;
}

// A reward row may leave some of its slots empty. Nothing is sent unless the slot names an item
// and a quantity above 0.
void Mail(Database& database, int64_t player, std::optional<int64_t> item, std::optional<int32_t> quantity,
          Model::Domain::TextId subject) {
    if (item && quantity && *quantity > 0) {
        Mailbox::Send(database, player, {.subject = subject, .itemId = *item, .quantity = *quantity});
    }
}

}

// Leaves out the board, whose triggers also sit on the communities table. SQLite refuses a trigger
// on a table that does not exist, and Schema does not create that one.
void CreateTables(Database& database) { database.Execute(Schema); }

// Expects the communities table to exist, as KeepBoard puts triggers on it. KeepBoard goes last
// because it also needs the club_points table that Schema makes.
void CreateIndexes(Database& database) {
    // The held level-ups came after the seasons, so a store of their version may lack them.
    database.Execute(Schema);
    // Covers lookups by season across clubs, which the primary key cannot serve as it begins with
    // the user. It has the same order as the grouping with which KeepBoard refills the board.
    database.Execute("CREATE INDEX IF NOT EXISTS club_points_by_season ON club_points(season_id, community_id)");
    // A club's held level-ups are found among those of every club, which a club that closes leaves behind.
    database.Execute("CREATE INDEX IF NOT EXISTS club_held_level_ups_by_channel ON club_held_level_ups(chat_url, id)");
    KeepBoard(database);
}

// Shifts the time to the server's local day, then counts whole weeks from the first reset day,
// which opens season 1. With the reset on Sunday and no offset, the first reset day is (0 - 4 + 7)
// % 7 = 3: day 2 gives FloorDiv(-1, 7) + 1 = 0, day 3 gives 1 and day 10 gives 2.
int32_t Current(const GameRules& rules, int64_t nowMs) {
    const int64_t day = FloorDiv(nowMs + rules.utcOffsetMs, DayMs);
    return static_cast<int32_t>(FloorDiv(day - FirstResetDay(rules), 7) + 1);
}

// Gives the first millisecond after the season, which is also the start of the next, so
// EndOf(season - 1) serves as a season's start. With a Thursday reset and no offset, season 1 ends
// at 7 * 86,400,000 = 604,800,000, where Current already answers 2. The offset is taken off again
// to return from local time to UTC. Widening the season to 64 bits comes before the
// multiplication.
int64_t EndOf(const GameRules& rules, int32_t season) {
    return (FirstResetDay(rules) + int64_t{season} * 7) * DayMs - rules.utcOffsetMs;
}

int32_t Points::Of(Tendency kind) const {
    switch (kind) {
        case Tendency::Gaming: return gaming;
        case Tendency::Sharing: return sharing;
        case Tendency::Society: return society;
    }
    // Reached when the value is none of the three named kinds, as a cast from a number can
    // produce.
    return 0;
}

// Gives the player a row of zeros for the running season, which is enough for PastSeasons to list
// it later. If the row exists it is ignored, so points already earned stay and repeated calls do
// no harm.
void Enrol(Database& database, const GameRules& rules, int64_t player, int64_t community, int64_t nowMs) {
    database.Prepare("INSERT OR IGNORE INTO club_points (user_id, community_id, season_id) VALUES (?, ?, ?)")
        .BindAll(player, community, int64_t{Current(rules, nowMs)})
        .Run();
}

// Adds to one kind of a member's points, up to that kind's season limit, and compares the club's
// support-box level before and after. Players without a club, those below the grade of Member and
// amounts of 0 or less change nothing and raise no error.
void AddPoints(Database& database, const GameRules& rules, int64_t player, Tendency kind, int32_t amount,
               int64_t nowMs) {
    const std::optional<Clubs::Membership> membership = Clubs::MembershipOf(database, player);
    if (!membership || membership->grade < Clubs::Grade::Member || amount <= 0) return;
    const ClubRules& clubs = ClubRules::Of(rules);
    const int index = static_cast<int>(kind);
    // The number indexes both the limits and Columns, so a kind outside 0 to 2 is dropped before
    // either is read.
    if (index < 0 || index > 2) return;
    const int32_t limits[] = {clubs.gamingPointLimit, clubs.sharingPointLimit, clubs.societyPointLimit};
    // The update below changes an existing row and inserts none, so the row has to be there first.
    Enrol(database, rules, player, membership->community, nowMs);
    const int32_t season = Current(rules, nowMs);
    // Must be read before the update, or the two levels would be equal and no level-up would be
    // noticed.
    const int32_t levelBefore = clubs.BoxLevel(ClubPoints(database, membership->community, season).Act());
    const std::string column = Columns[index];
    // The inner MAX keeps a total that already lies above the limit from being cut. With a limit
    // of 3000, 2995 + 10 becomes MIN(3005, 3000) = 3000. If the limit is then lowered to 2000,
    // another 10 gives MIN(3010, MAX(2000, 3000)) = 3000, so the member gains nothing and loses
    // nothing.
    database
        .Prepare("UPDATE club_points SET " + column + " = MIN(" + column + " + ?, MAX(?, " + column +
                 ")) WHERE user_id = ? AND community_id = ? AND season_id = ?")
        .BindAll(int64_t{amount}, int64_t{limits[index]}, player, membership->community, int64_t{season})
        .Run();
    // A club whose season points pass a support box's level hears of it in its chat.
    const int32_t levelAfter = clubs.BoxLevel(ClubPoints(database, membership->community, season).Act());
    // Several levels passed in one step bring one message, for the highest: going from level 1 to
    // 3 announces the box of level 3 and not that of level 2.
    if (levelAfter <= levelBefore) return;
    const auto box = clubs.Box(levelAfter);
    Statement club = database.Prepare("SELECT chat_url FROM communities WHERE id = ?");
    // Without a box for the level or a chat to write to there is nobody to tell, but the points
    // stay.
    if (!box || !club.Bind(1, membership->community).Step() || club.Text(0).empty()) return;
    const std::string url = club.Text(0);
    // Once the chat carries this season's start line the level-up is posted straight away. Until
    // then it waits in club_held_level_ups with the time it was reached, by which PostHeldLevelUps
    // sorts it into its season.
    if (IsAnnounced(database, url, EndOf(rules, season - 1))) return PostLevelUp(database, url, box->code, nowMs);
    database.Prepare("INSERT INTO club_held_level_ups (chat_url, box_code, reached_at) VALUES (?, ?, ?)")
        .BindAll(url, box->code, nowMs)
        .Run();
}

// Posts one chat's waiting level-ups in the order reached and removes them. The start of the
// running season divides them: EarlierSeasons takes those before it, any other value those from it
// onward. A caller can thus post the old ones, then the season's start line, then the new ones.
void PostHeldLevelUps(Database& database, const GameRules& rules, const std::string& url, HeldFrom from,
                      int64_t nowMs) {
    const int64_t seasonStart = EndOf(rules, Current(rules, nowMs) - 1);
    // Either text has one placeholder, so the same two values are bound whichever is chosen.
    const char* const range = from == HeldFrom::EarlierSeasons ? " AND reached_at < ?" : " AND reached_at >= ?";
    Statement rows = database.Prepare(std::string("SELECT id, box_code FROM club_held_level_ups WHERE chat_url = ?") +
                                      range + " ORDER BY id");
    rows.BindAll(url, seasonStart);
    // The rows are gathered before any is deleted, so that the query is not still walking the
    // table while the loop below changes it.
    List<std::pair<int64_t, int64_t>> held;
    while (rows.Step()) held.Add({rows.Integer(0), rows.Integer(1)});
    for (const auto& [id, boxCode] : held) {
        PostLevelUp(database, url, boxCode, nowMs);
        // Without this the next call would post the same level-up again.
        database.Prepare("DELETE FROM club_held_level_ups WHERE id = ?").Bind(1, id).Run();
    }
}

// The array is indexed by the number of the Play, so its order must follow that enum and a new
// kind of play needs its own entry. Everything credited here counts as gaming points.
void Credit(Database& database, const GameRules& rules, int64_t player, Play play, int64_t nowMs) {
    const ClubRules& clubs = ClubRules::Of(rules);
    const int32_t points[] = {clubs.pointStageClear, clubs.pointRankWin, clubs.pointRaduvClear,
                              clubs.pointRadadudirClear};
    AddPoints(database, rules, player, Tendency::Gaming, points[static_cast<int>(play)], nowMs);
}

// Gives the made-up members their points for a season in one go, on the first call in it; later
// calls in that season return early. A made-up member is one of grade 1 or more whose user has no
// row in credentials.
void KeepMadeUpMembersPlaying(Database& database, const GameRules& rules, int64_t nowMs) {
    const int32_t season = Current(rules, nowMs);
    database.Prepare("INSERT OR IGNORE INTO club_made_up_seasons (season_id) VALUES (?)")
        .Bind(1, int64_t{season})
        .Run();
    // The insert changes nothing when the season is already recorded. Recording it before the
    // points are given is what stops a second round.
    if (database.Changes() == 0) return;
    // The left join keeps members of clubs that have no pace; their pace comes back as null. The
    // order by user fixes the positions from which the loop picks a kind of points.
    Statement rows = database.Prepare(
        "SELECT m.user_id, p.points FROM community_members m LEFT JOIN club_made_up_paces p "
        "ON p.community_id = m.community_id WHERE m.grade >= 1 "
        "AND NOT EXISTS (SELECT 1 FROM credentials c WHERE c.user_id = m.user_id) "
        "ORDER BY m.user_id");
    // Read in full first, since AddPoints below writes to the same database.
    List<std::pair<int64_t, std::optional<int64_t>>> members;
    while (rows.Step()) members.Add({rows.Integer(0), rows.OptionalInteger(1)});
    for (int index = 0; index < members.Count(); ++index) {
        const auto [member, pace] = members[index];
        // Each of them leans to one kind of points, and scores differently from week to week: within 30% of the
        // club's pace, or 10 to 99 in a club that has none.
        const auto kind = static_cast<Tendency>(index % 3);
        const int64_t spread = member * 17 + int64_t{season} * 31;
        // Depends on nothing but member, season and pace, so the same input gives the same points.
        // For member 5 in season 2 the spread is 85 + 62 = 147. A pace of 100 gives 70 + 147 % 61
        // = 95, within 70 to 130; without a pace it is 10 + 147 % 90 = 67.
        const int64_t points = pace && *pace > 0 ? *pace * 7 / 10 + spread % (*pace * 6 / 10 + 1) : 10 + spread % 90;
        AddPoints(database, rules, member, kind, static_cast<int32_t>(points), nowMs);
    }
}

// Replaces an earlier pace. As a season's points are given in one go, a change made after that
// shows from the next season on. A pace of 0 or less is treated as none.
void SetMadeUpPace(Database& database, int64_t community, int32_t points) {
    database.Prepare("INSERT OR REPLACE INTO club_made_up_paces (community_id, points) VALUES (?, ?)")
        .BindAll(community, int64_t{points})
        .Run();
}

// Sums the members' rows, because the board holds the total and not the three kinds. The rows of
// members who have left still count for the club. A sum over no rows is null in SQL, hence
// COALESCE; the query yields one row even then, so the result of Step needs no test.
Points ClubPoints(Database& database, int64_t community, int32_t season) {
    Statement row = database.Prepare(
        "SELECT COALESCE(SUM(gaming), 0), COALESCE(SUM(sharing), 0), COALESCE(SUM(society), 0) FROM club_points "
        "WHERE community_id = ? AND season_id = ?");
    row.BindAll(community, int64_t{season}).Step();
    return ReadPoints(row, 0);
}

// Creates whatever is missing of the board and refills it if its triggers were not all in place.
// While they are, the board follows the points by itself and is left as it is.
void KeepBoard(Database& database) {
    bool kept = false;
    {
        // Read to its end, so that it holds no lock on the schema that is about to change.
        Statement triggers = database.Prepare(
            "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name IN ('club_board_enter', "
            "'club_board_closed')");
        // One of the two triggers sits on club_points and the other on communities. SQLite drops a
        // table's triggers with the table, so a count below 2 tells that either was replaced and
        // the board may have missed changes. This must be asked before BoardSchema runs, which
        // creates both.
        kept = triggers.Step() && triggers.Integer(0) == 2;
    }
    // Has to come before the refill: club_board_ranked counts the clubs as their rows are
    // inserted, and it must exist by then.
    database.Execute(BoardSchema);
    if (kept) return;
    // A store that lacks the board, or whose points or clubs moved to new tables, sums its members' points again;
    // the count of ranked clubs follows from the rows as they come.
    database.Execute(
        "DELETE FROM club_board; DELETE FROM club_board_entrants;"
        "INSERT INTO club_board (season_id, community_id, act, standing) "
        "SELECT season_id, community_id, SUM(gaming + sharing + society), "
        "EXISTS (SELECT 1 FROM communities WHERE id = community_id) FROM club_points GROUP BY season_id, community_id");
}

// Hands the clubs of a season to `take`, best first, with their points, until it returns false or
// the clubs run out. The order and the conditions are those of PlaceIn, so the nth club handed
// over is the one in place n. The query stays open meanwhile, so `take` should not change points
// or clubs.
void WalkBoard(Database& database, int32_t season, const std::function<bool(int64_t, int32_t)>& take) {
    Statement rows = database.Prepare(
        "SELECT community_id, act FROM club_board WHERE season_id = ? AND standing = 1 AND act > 0 "
        "ORDER BY act DESC, community_id");
    rows.Bind(1, int64_t{season});
    while (rows.Step() && take(rows.Integer(0), static_cast<int32_t>(rows.Integer(1)))) {
    }
}

// Does not ask whether the club still stands, unlike PlaceIn: a closed club that earned points in
// the season has them here.
bool HasPoints(Database& database, int64_t community, int32_t season) {
    Statement row = database.Prepare("SELECT 1 FROM club_board WHERE season_id = ? AND community_id = ? AND act > 0");
    return row.BindAll(int64_t{season}, community).Step();
}

// Puts a club's running season beside the one before it. The current level and the previous one
// are both worked out from points with today's sheet, so no level is stored anywhere.
Ref<Entity::CommunityStatisticsEntity> Statistics(Database& database, const GameRules& rules, int64_t community,
                                                  int64_t nowMs) {
    const Ref<Entity::CommunityEntity> club = Clubs::Group(database, rules, community, nowMs);
    const ClubRules& clubs = ClubRules::Of(rules);
    const int32_t season = Current(rules, nowMs);
    const Points points = ClubPoints(database, community, season);
    const Points before = ClubPoints(database, community, season - 1);
    const auto statistics = MakeRef<Entity::CommunityStatisticsEntity>();
    statistics->manifest = MakeRef<Entity::CommunityManifest>();
    statistics->manifest->communityId = community;
    statistics->manifest->name = club->name;
    statistics->manifest->badge = club->badgeId;
    statistics->actPoint = points.Act();
    statistics->gamingPoint = points.gaming;
    statistics->sharingPoint = points.sharing;
    statistics->societyPoint = points.society;
    // Without the sheet both box fields keep their initial values, which differs from a club that
    // has reached level 0.
    if (!clubs.boxLevels.IsEmpty()) {
        statistics->supportBox = clubs.BoxLevel(points.Act());
        statistics->prevSupportBox = clubs.BoxLevel(before.Act());
    }
    statistics->prevSharingPoint = before.sharing;
    statistics->rankPoint = points.Act();
    statistics->endAt = EndOf(rules, season);
    return statistics;
}

// A player without a club still gets an answer, with zero points, their card and the season's end.
Ref<Entity::CommunityMemberStatistics> MemberStatistics(Database& database, const GameRules& rules, int64_t player,
                                                        int64_t nowMs) {
    const std::optional<Clubs::Membership> membership = Clubs::MembershipOf(database, player);
    const Points points =
        membership ? MemberPoints(database, player, membership->community, Current(rules, nowMs)) : Points{};
    return StatisticsOf(database, rules, player, points, nowMs);
}

// Finds the member with the most points of each kind in the player's club this season. The join
// with community_members leaves out those who have since left, though their points still count for
// the club. On a tie the lower user id wins, and a kind in which nobody has points has no entry in
// the map.
OrderedMap<Tendency, Ref<Entity::CommunityMemberStatistics>> ActKings(Database& database, const GameRules& rules,
                                                                      int64_t player, int64_t nowMs) {
    const Clubs::Membership mine = Clubs::MemberOrRefuse(database, player);
    const int32_t season = Current(rules, nowMs);
    OrderedMap<Tendency, Ref<Entity::CommunityMemberStatistics>> kings;
    for (const Tendency kind : {Tendency::Gaming, Tendency::Sharing, Tendency::Society}) {
        const std::string column = Columns[static_cast<int>(kind)];
        Statement best = database.Prepare(
            "SELECT p.user_id, p.gaming, p.sharing, p.society FROM club_points p JOIN community_members m "
            "ON m.user_id = p.user_id AND m.community_id = p.community_id WHERE p.community_id = ? AND "
            "p.season_id = ? AND m.grade >= 1 AND p." +
            column + " > 0 ORDER BY p." + column + " DESC, p.user_id LIMIT 1");
        if (best.BindAll(mine.community, int64_t{season}).Step()) {
            kings.Set(kind, StatisticsOf(database, rules, best.Integer(0), ReadPoints(best, 1), nowMs));
        }
    }
    return kings;
}

// Counts how often the player led a club in one kind of points, over all seasons up to the running
// one. A row counts if no other in the same club and season has more, or as many with a lower user
// id: with 40 points each, user 5 leads and user 9 does not. Membership is not asked for, so clubs
// left since still count. The running season is included, so the number can fall again when
// someone overtakes.
int32_t ActKingCount(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    int32_t count = 0;
    // The kinds are counted apart, so one season in one club can add up to 3.
    for (const char* column : Columns) {
        const std::string c = column;
        Statement led = database.Prepare(
            "SELECT COUNT(*) FROM club_points p WHERE p.user_id = ? AND p.season_id <= ? AND p." + c +
            " > 0 AND NOT EXISTS (SELECT 1 FROM club_points q WHERE q.community_id = p.community_id AND "
            "q.season_id = p.season_id AND (q." + c + " > p." + c + " OR (q." + c + " = p." + c +
            " AND q.user_id < p.user_id)))");
        led.BindAll(player, int64_t{Current(rules, nowMs)}).Step();
        count += led.Integer32(0);
    }
    return count;
}

List<Ref<Entity::CommunityStatisticsEntity>> Ranking(Database& database, const GameRules& rules, int64_t nowMs,
                                                     int32_t offset, int32_t display) {
    // SQLite reads a negative LIMIT as no limit at all, so a negative page is refused before it
    // reaches the query.
    if (offset < 0 || display < 0) throw Refusal(ApiCode::BAD_REQUEST, "a negative page");
    // Must come before the board is read, or the first page asked for in a new season would lack
    // the made-up members' points.
    KeepMadeUpMembersPlaying(database, rules, nowMs);
    Statement rows = database.Prepare(
        "SELECT community_id FROM club_board WHERE season_id = ? AND standing = 1 AND act > 0 "
        "ORDER BY act DESC, community_id LIMIT ? OFFSET ?");
    // An offset of 20 with a display of 20 gives places 21 to 40. A page past the end is an empty
    // list.
    rows.BindAll(int64_t{Current(rules, nowMs)}, int64_t{display}, int64_t{offset});
    List<int64_t> clubs;
    while (rows.Step()) clubs.Add(rows.Integer(0));
    List<Ref<Entity::CommunityStatisticsEntity>> ranking;
    for (const int64_t community : clubs) ranking.Add(Statistics(database, rules, community, nowMs));
    return ranking;
}

// Answers two numbers, the club's place and how many clubs are ranked. A club without points gets
// -1 beside the count.
List<int64_t> Rank(Database& database, const GameRules& rules, int64_t community, int64_t nowMs) {
    Clubs::Group(database, rules, community, nowMs);
    const int32_t season = Current(rules, nowMs);
    return {PlaceIn(database, community, season), RankedCount(database, season)};
}

// Lists, oldest first, the ended seasons in which the player took part and whose rewards are still
// to be taken. A player who changed clubs has several rows in one season, hence DISTINCT. Rows
// with no points count as well.
List<int32_t> PastSeasons(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    Statement rows = database.Prepare(
        "SELECT DISTINCT season_id FROM club_points WHERE user_id = ? AND season_id < ? AND season_id NOT IN "
        "(SELECT season_id FROM club_season_closes WHERE user_id = ?) ORDER BY season_id");
    rows.BindAll(player, int64_t{Current(rules, nowMs)}, player);
    List<int32_t> seasons;
    while (rows.Step()) seasons.Add(rows.Integer32(0));
    return seasons;
}

// Takes the player's rewards for one finished season and answers with the club's place, the level
// of its box and its points.
List<Json> SeasonOff(Database& database, const GameRules& rules, int64_t player, int32_t season, int64_t nowMs) {
    // Refuses a season that is still running, that the player had no part in, or that was closed
    // before.
    if (!PastSeasons(database, rules, player, nowMs).Contains(season)) {
        throw Refusal(ApiCode::NO_AVAILABLE_ONGOING_SEASON);
    }
    // The club that the player was last counted in for that season.
    Statement row = database.Prepare(
        "SELECT community_id FROM club_points WHERE user_id = ? AND season_id = ? ORDER BY rowid DESC LIMIT 1");
    row.BindAll(player, int64_t{season}).Step();
    const int64_t community = row.Integer(0);
    // From here on PastSeasons leaves the season out, so a second call is refused and the rewards
    // are not mailed twice.
    database.Prepare("INSERT INTO club_season_closes (user_id, season_id) VALUES (?, ?)")
        .BindAll(player, int64_t{season})
        .Run();

    const ClubRules& clubs = ClubRules::Of(rules);
    const int32_t points = ClubPoints(database, community, season).Act();
    const int64_t place = PlaceIn(database, community, season);
    // The place is -1 when the club has closed or earned nothing, and no ranking reward is looked
    // up then. The support box below depends on points alone, so a closed club's members still
    // receive it.
    if (const auto reward = place > 0 ? clubs.RankReward(place) : nullptr) {
        Mail(database, player, reward->reward1, reward->quantity1, LocaleCode::MAILBOX_MAIL_TITLE_FAMILY_RANKING);
        Mail(database, player, reward->reward2, reward->quantity2, LocaleCode::MAILBOX_MAIL_TITLE_FAMILY_RANKING);
        Mail(database, player, reward->reward3, reward->quantity3, LocaleCode::MAILBOX_MAIL_TITLE_FAMILY_RANKING);
    }
    const int32_t level = clubs.BoxLevel(points);
    const auto box = level > 0 ? clubs.Box(level) : nullptr;
    if (box) Mail(database, player, box->itemId, 1, LocaleCode::MAILBOX_MAIL_TITLE_FAMILY_SUPPORT);
    // The level is -1 when no box was found, including when the club stayed below the first. A
    // club in third place with 250 points and a level 2 box gives 3, 2 and 250.0.
    return {Json(place), Json(int64_t{box ? level : -1}), Json(static_cast<double>(points))};
}

}
