/*
 * Keeps a leaderboard whose places and pages are found without reading every entry. One side table
 * counts the entrants by ranges of the key, another counts equal keys by the time they were
 * reached, and triggers on the entries' table adjust both. The constructor writes the query texts
 * and Create builds the tables, so Create comes before the other calls. PlaceOf adds up the counts
 * ahead of a player; Page walks the same counts down to where a page starts. Both keep one order:
 * higher key, earlier changed_at, lower user_id.
 */
#include "server/counted_board.h"

#include <limits>
#include <optional>

#include "server/store/database.h"

namespace Program::Server {

namespace {

/// Each level's ranges hold 64 of the level below; the sixth, the top, is walked whole and holds few.
constexpr int LevelBits = 6;
// A range of level 0 is a single key and one of level 5 spans 2 to the power of 30 keys, so a key
// of 8589934588 still falls into range 7 of the top level.
constexpr int Levels = 6;
constexpr int TopLevel = Levels - 1;
// The low six bits, 63: a range number with these bits set is the last one within its parent
// range.
constexpr int64_t LevelMask = (int64_t{1} << LevelBits) - 1;
/// Equal keys are counted by the hour, then by the minute of the moment they were reached.
constexpr int64_t MsPerHour = 3'600'000, MsPerMinute = 60'000;
constexpr int64_t MinutesPerHour = MsPerHour / MsPerMinute;
// The open upper bound where a query has no range above to stop at.
constexpr int64_t Largest = std::numeric_limits<int64_t>::max();

// The parts "a" and "b" with the prefix "new.", the separator " AND " and the suffix " = ?" give
// "new.a = ? AND new.b = ?"; no parts give an empty text.
std::string Joined(const std::vector<std::string>& parts, const std::string& prefix, const std::string& separator,
                   const std::string& suffix = {}) {
    std::string joined;
    for (const std::string& part : parts) {
        if (!joined.empty()) joined += separator;
        joined += prefix + part + suffix;
    }
    return joined;
}

/// Steps through rows of a value and its entrants, in the board's order, adding to `before` the entrants of the rows
/// that lie wholly before the place `first` + 1; gives the value of the row that holds it, none when the rows end first.
std::optional<int64_t> RowHolding(Statement& rows, int64_t first, int64_t& before) {
    while (rows.Step()) {
        // before never passes first. With rows of 3 and 4 entrants and first 5, the first row
        // raises before to 3 and the second, reaching 7, is the one returned. A row whose count
        // has fallen to 0 is stepped over.
        if (before + rows.Integer(1) > first) return rows.Integer(0);
        before += rows.Integer(1);
    }
    return std::nullopt;
}

}

CountedBoard::CountedBoard(std::string name, std::string table, std::vector<std::string> partition,
                           std::vector<KeyPart> key)
    : name(std::move(name)), table(std::move(table)), partition(std::move(partition)), key(std::move(key)) {
    // The members are named through this because the parameters of the same names have been moved
    // from. Table and column names go into the SQL as text, since only values can be bound, and
    // the partition's placeholders come first in each query.
    const std::string counts = this->name + "_counts", ties = this->name + "_ties";
    const std::string where = Partition();
    aboveSql = "SELECT COALESCE(SUM(entrants), 0) FROM " + counts + " WHERE " + where +
               " AND level = ? AND bucket > ? AND bucket <= ?";
    // Each level counts an entrant once, so the sum of the top level, which has the fewest rows,
    // is the whole board.
    entrantsSql = "SELECT COALESCE(SUM(entrants), 0) FROM " + counts + " WHERE " + where +
                  " AND level = " + std::to_string(TopLevel);
    // The key must be above 0, so a player without points gives no row, and PlaceOf answers -1.
    mineSql = "SELECT " + Key() + ", changed_at FROM " + this->table + " WHERE " + where + " AND user_id = ? AND " +
              Key() + " > 0";
    levelSql = "SELECT bucket, entrants FROM " + counts + " WHERE " + where +
               " AND level = ? AND bucket >= ? AND bucket <= ? ORDER BY bucket DESC";
    earlierTiesSql = "SELECT COALESCE(SUM(entrants), 0) FROM " + ties + " WHERE " + where +
                     " AND key_sum = ? AND unit = ? AND moment >= ? AND moment < ?";
    tiesSql = "SELECT moment, entrants FROM " + ties + " WHERE " + where +
              " AND key_sum = ? AND unit = ? AND moment >= ? AND moment <= ? ORDER BY moment";
    // Covers the entries of the player's own minute up to his moment; at the very same moment only
    // a lower user_id is ahead.
    earlierSql = "SELECT COUNT(*) FROM " + this->table + " WHERE " + where + " AND " + Key() +
                 " = ? AND changed_at >= ? AND changed_at <= ? AND (changed_at < ? OR user_id < ?)";
    // Each bounded where the board's index can seek to it, so that a page reads from where it starts.
    sameKeySql = "SELECT user_id FROM " + this->table + " WHERE " + where + " AND " + Key() +
                 " = ? AND changed_at >= ? ORDER BY changed_at ASC, user_id ASC LIMIT ? OFFSET ?";
    lowerKeysSql = "SELECT user_id FROM " + this->table + " WHERE " + where + " AND " + Key() + " > 0 AND " + Key() +
                   " < ? ORDER BY " + Key() + " DESC, changed_at ASC, user_id ASC LIMIT ?";
}

// The key as SQL, for a column of the table or of a trigger's row: a with weight 100 and b with
// weight 1 give "(new.a * 100 + new.b)". SQLite uses an index on an expression only where a query
// repeats that expression, so the index and the queries both take it from here.
std::string CountedBoard::Key(const std::string& row) const {
    const std::string prefix = row.empty() ? std::string() : row + ".";
    std::vector<std::string> terms;
    for (const KeyPart& part : key) {
        terms.push_back(part.weight == 1 ? part.column : part.column + " * " + std::to_string(part.weight));
    }
    const std::string sum = Joined(terms, prefix, " + ");
    return key.size() == 1 && key[0].weight == 1 ? sum : "(" + sum + ")";
}

// Without a row it compares with placeholders, "season_id = ?"; with "new" it gives "season_id =
// new.season_id", for use inside a trigger.
std::string CountedBoard::Partition(const std::string& row) const {
    if (row.empty()) return Joined(partition, "", " AND ", " = ?");
    std::string joined;
    for (const std::string& column : partition) {
        if (!joined.empty()) joined += " AND ";
        joined += column + " = " + row + "." + column;
    }
    return joined;
}

// The one test of who is counted, shared by the first filling and the triggers, so that an entry
// leaves by the same rule by which it entered. A NULL in the partition keeps it out: the count
// tables do not allow one, and no query for a board would match it.
std::string CountedBoard::OnBoard(const std::string& row) const {
    return Joined(partition, row.empty() ? std::string() : row + ".", " AND ", " IS NOT NULL") + " AND " + Key(row) +
           " > 0";
}

std::string CountedBoard::Columns(const std::string& row) const {
    return Joined(partition, row.empty() ? std::string() : row + ".", ", ");
}

// The statements that add one entry to the counts or take it out, one for each level and each unit
// of time. Entering and leaving must compute the same buckets, or counts would be left behind.
std::string CountedBoard::Counting(const std::string& row, bool enters) const {
    const std::string counts = name + "_counts", ties = name + "_ties";
    std::string sql;
    for (int level = 0; level < Levels; ++level) {
        // Each level drops six more bits: the key 5000 is counted in bucket 5000 of level 0, 78 of
        // level 1, 1 of level 2 and 0 of those above.
        const std::string bucket = Key(row) + " >> " + std::to_string(level * LevelBits);
        if (enters) {
            sql += "INSERT INTO " + counts + " (" + Columns() + ", level, bucket, entrants) VALUES (" + Columns(row) +
                   ", " + std::to_string(level) + ", " + bucket +
                   ", 1) ON CONFLICT DO UPDATE SET entrants = entrants + 1;\n";
        } else {
            // A count that reaches 0 keeps its row, which adds nothing to the sums and is reused
            // when an entry comes back.
            sql += "UPDATE " + counts + " SET entrants = entrants - 1 WHERE " + Partition(row) +
                   " AND level = " + std::to_string(level) + " AND bucket = " + bucket + ";\n";
        }
    }
    for (const int64_t unit : {MsPerHour, MsPerMinute}) {
        // A whole-number division: 7,530,000 ms lies in hour 2 and in minute 125.
        const std::string moment = row + ".changed_at / " + std::to_string(unit);
        if (enters) {
            sql += "INSERT INTO " + ties + " (" + Columns() + ", key_sum, unit, moment, entrants) VALUES (" +
                   Columns(row) + ", " + Key(row) + ", " + std::to_string(unit) + ", " + moment +
                   ", 1) ON CONFLICT DO UPDATE SET entrants = entrants + 1;\n";
        } else {
            sql += "UPDATE " + ties + " SET entrants = entrants - 1 WHERE " + Partition(row) +
                   " AND key_sum = " + Key(row) + " AND unit = " + std::to_string(unit) + " AND moment = " + moment +
                   ";\n";
        }
    }
    return sql;
}

// Binds the board's values to the leading placeholders and returns the number of the next free
// one, 2 for a board of one column. The values must be as many as the partition's columns and in
// their order.
int CountedBoard::BindBoard(Statement& statement, std::initializer_list<int64_t> board) {
    int index = 0;
    for (const int64_t value : board) statement.Bind(++index, value);
    return index + 1;
}

void CountedBoard::Create(Database& database) const {
    // The index holds the entries in the board's own order, so a page can be read along it without
    // sorting.
    database.Execute("CREATE INDEX IF NOT EXISTS " + name + "_order ON " + table + "(" + Columns() + ", " + Key() +
                     " DESC, changed_at, user_id)");
    const std::string triggers =
        "'" + name + "_enter', '" + name + "_move_out', '" + name + "_move_in', '" + name + "_leave'";
    // Read, and let go, before the tables are dropped: a statement that is still reading locks them.
    const bool kept = [&] {
        Statement found = database.Prepare("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name IN (" +
                                           triggers + ")");
        found.Step();
        // With all four triggers there the counts have been kept up and stay as they are. With
        // fewer, changes may have gone uncounted, so the tables are dropped and filled anew.
        return found.Integer(0) == 4;
    }();
    if (kept) return;

    const std::string counts = name + "_counts", ties = name + "_ties";
    const std::string onBoard = OnBoard();
    const std::string partitionColumns = Joined(partition, "", ",\n    ", " INTEGER NOT NULL");
    std::string sql = "DROP TRIGGER IF EXISTS " + name + "_enter;\nDROP TRIGGER IF EXISTS " + name +
                      "_move_out;\nDROP TRIGGER IF EXISTS " + name + "_move_in;\nDROP TRIGGER IF EXISTS " + name +
                      "_leave;\nDROP TABLE IF EXISTS " + counts + ";\nDROP TABLE IF EXISTS " + ties + ";\n";
    sql += "CREATE TABLE " + counts + " (\n    " + partitionColumns +
           ",\n    level INTEGER NOT NULL,\n    bucket INTEGER NOT NULL,\n    entrants INTEGER NOT NULL,\n"
           "    PRIMARY KEY (" +
           Columns() + ", level, bucket)\n);\n";
    sql += "CREATE TABLE " + ties + " (\n    " + partitionColumns +
           ",\n    key_sum INTEGER NOT NULL,\n    unit INTEGER NOT NULL,\n    moment INTEGER NOT NULL,\n"
           "    entrants INTEGER NOT NULL,\n    PRIMARY KEY (" +
           Columns() + ", key_sum, unit, moment)\n);\n";
    // From the rows that are there already.
    for (int level = 0; level < Levels; ++level) {
        const std::string bucket = Key() + " >> " + std::to_string(level * LevelBits);
        // Uses the same bucket and the same test as Counting, so the triggers go on from these
        // rows.
        sql += "INSERT INTO " + counts + " (" + Columns() + ", level, bucket, entrants) SELECT " + Columns() + ", " +
               std::to_string(level) + ", " + bucket + ", COUNT(*) FROM " + table + " WHERE " + onBoard + " GROUP BY " +
               Columns() + ", " + bucket + ";\n";
    }
    for (const int64_t unit : {MsPerHour, MsPerMinute}) {
        const std::string moment = "changed_at / " + std::to_string(unit);
        sql += "INSERT INTO " + ties + " (" + Columns() + ", key_sum, unit, moment, entrants) SELECT " + Columns() +
               ", " + Key() + ", " + std::to_string(unit) + ", " + moment + ", COUNT(*) FROM " + table + " WHERE " +
               onBoard + " GROUP BY " + Columns() + ", " + Key() + ", " + moment + ";\n";
    }
    std::vector<std::string> columns;
    for (const KeyPart& part : key) columns.push_back(part.column);
    // The move triggers fire only for updates that set one of these columns; an update of another
    // column leaves the counts alone.
    const std::string watched = Columns() + ", " + Joined(columns, "", ", ") + ", changed_at";
    sql += "CREATE TRIGGER " + name + "_enter AFTER INSERT ON " + table + " WHEN " + OnBoard("new") + " BEGIN\n" +
           Counting("new", true) + "END;\n";
    // An update is counted as the old row leaving and the new one entering, each under its own
    // test. A key going from 0 to 400000 fires only move_in, one falling back to 0 only move_out,
    // and one between two positive values fires both.
    sql += "CREATE TRIGGER " + name + "_move_out AFTER UPDATE OF " + watched + " ON " + table + " WHEN " +
           OnBoard("old") + " BEGIN\n" + Counting("old", false) + "END;\n";
    sql += "CREATE TRIGGER " + name + "_move_in AFTER UPDATE OF " + watched + " ON " + table + " WHEN " +
           OnBoard("new") + " BEGIN\n" + Counting("new", true) + "END;\n";
    sql += "CREATE TRIGGER " + name + "_leave AFTER DELETE ON " + table + " WHEN " + OnBoard("old") + " BEGIN\n" +
           Counting("old", false) + "END;\n";
    database.Execute(sql);
}

int64_t CountedBoard::Entrants(Database& database, std::initializer_list<int64_t> board) const {
    Statement count = database.Prepare(entrantsSql);
    BindBoard(count, board);
    // A sum without grouping always gives one row, and COALESCE makes it 0 for an empty board.
    count.Step();
    return count.Integer(0);
}

int64_t CountedBoard::PlaceOf(Database& database, std::initializer_list<int64_t> board, int64_t player) const {
    Statement mine = database.Prepare(mineSql);
    mine.Bind(BindBoard(mine, board), player);
    if (!mine.Step()) return -1;
    const int64_t sum = mine.Integer(0), changedAt = mine.Integer(1);
    // The entrants of a higher key: at each level those of the higher ranges within the same range of the level above.
    int64_t place = 1;
    for (int level = 0; level < Levels; ++level) {
        // For the key 5000, level 0 adds the keys 5001 to 5055, level 1 the buckets 79 to 127,
        // which are the keys 5056 to 8191, and level 2 the keys from 8192 to 262143. The ranges
        // meet without overlapping, so nobody is counted twice.
        const int64_t bucket = sum >> (level * LevelBits);
        Statement above = database.Prepare(aboveSql);
        const int at = BindBoard(above, board);
        above.Bind(at, int64_t{level})
            .Bind(at + 1, bucket)
            .Bind(at + 2, level == TopLevel ? Largest : bucket | LevelMask)
            .Step();
        place += above.Integer(0);
    }
    // Of two equal keys the one reached first, then the older player, ranks higher: those of the earlier hours, of the
    // earlier minutes of the same hour, and of the same minute one by one.
    const int64_t hour = changedAt / MsPerHour, minute = changedAt / MsPerMinute;
    // For a key reached at 7,530,000 ms, the first pass adds the hours before 2 and the second the
    // minutes 120 to 124. The rows from 7,500,000 ms on are left to the query below.
    for (const auto& [unit, from, before] : {std::tuple{MsPerHour, std::numeric_limits<int64_t>::min(), hour},
                                             std::tuple{MsPerMinute, hour * MinutesPerHour, minute}}) {
        Statement earlier = database.Prepare(earlierTiesSql);
        const int at = BindBoard(earlier, board);
        earlier.Bind(at, sum).Bind(at + 1, unit).Bind(at + 2, from).Bind(at + 3, before).Step();
        place += earlier.Integer(0);
    }
    Statement earlier = database.Prepare(earlierSql);
    const int at = BindBoard(earlier, board);
    earlier.Bind(at, sum)
        .Bind(at + 1, minute * MsPerMinute)
        .Bind(at + 2, changedAt)
        .Bind(at + 3, changedAt)
        .Bind(at + 4, player)
        .Step();
    // The player's own row meets neither of that query's last two conditions, so it is not
    // counted; the place started at 1 to stand for it.
    return place + earlier.Integer(0);
}

// The players at the positions from first, counted from 0, up to but not including end. A range
// that starts past the last entrant gives an empty page.
List<int64_t> CountedBoard::Page(Database& database, std::initializer_list<int64_t> board, int64_t first,
                                 int64_t end) const {
    List<int64_t> page;
    if (first >= end) return page;
    // Down the levels to the key where the page starts, counting the entrants before it.
    int64_t before = 0, low = 0, high = Largest, sum = 0;
    for (int level = TopLevel; level >= 0; --level) {
        Statement ranges = database.Prepare(levelSql);
        const int at = BindBoard(ranges, board);
        ranges.Bind(at, int64_t{level}).Bind(at + 1, low).Bind(at + 2, high);
        const std::optional<int64_t> range = RowHolding(ranges, first, before);
        // No range holds the position, so the board has no more than first entrants.
        if (!range) return page;
        sum = *range;
        // The bounds of the next level down: bucket 78 leads to the buckets 4992 to 5055. After
        // level 0, sum is the key itself and these bounds are no longer used.
        low = sum << LevelBits;
        high = low | LevelMask;
    }
    // Then along the key's hours and the minutes of its hour to the minute where it starts.
    int64_t moment = 0;
    // The bounds now speak of moments instead of buckets, so they are opened again before the
    // hours are read.
    low = std::numeric_limits<int64_t>::min(), high = Largest;
    for (const int64_t unit : {MsPerHour, MsPerMinute}) {
        Statement moments = database.Prepare(tiesSql);
        const int at = BindBoard(moments, board);
        moments.Bind(at, sum).Bind(at + 1, unit).Bind(at + 2, low).Bind(at + 3, high);
        const std::optional<int64_t> holding = RowHolding(moments, first, before);
        if (!holding) return page;
        moment = *holding;
        // Narrows the second pass to the sixty minutes of the hour found: hour 2 gives the minutes
        // 120 to 179. After that pass moment is a minute, and its own bounds go unused.
        low = moment * MinutesPerHour;
        high = low + MinutesPerHour - 1;
    }
    // The rest of the key from the first row of that minute on, then the lower keys.
    Statement same = database.Prepare(sameKeySql);
    const int at = BindBoard(same, board);
    // The rows are read from the start of the minute, so the entrants of that minute ahead of the
    // page are skipped: with first 5 and before 3, two rows.
    same.Bind(at, sum).Bind(at + 1, moment * MsPerMinute).Bind(at + 2, end - first).Bind(at + 3, first - before);
    while (same.Step()) page.Add(same.Integer(0));
    if (page.Count() >= end - first) return page;
    Statement lower = database.Prepare(lowerKeysSql);
    const int from = BindBoard(lower, board);
    // Asks only for what the page still lacks; lower keys follow in the board's order, down to the
    // last key above 0.
    lower.Bind(from, sum).Bind(from + 1, end - first - page.Count());
    while (lower.Step()) page.Add(lower.Integer(0));
    return page;
}

}
