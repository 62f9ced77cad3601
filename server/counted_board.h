#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/list.h"

namespace Program::Server {

class Database;
class Statement;

/// A leaderboard over the rows of a table that hold a key, a weighted sum of some of their columns, above 0: one board for
/// each value of the partition columns, ordered by the key, highest first, then by `changed_at` and `user_id`, both
/// ascending, which the table must have.
///
/// Its entrants are counted, by triggers on the table, in ranges of the key at six levels, each range of a level
/// holding 64 of the level below, the lowest being the key itself, and for each key by the hour and by the minute of
/// `changed_at`. A place is the entrants of the higher ranges, at most 63 a level, plus those of its own key that
/// reached it in an earlier hour or an earlier minute of its hour, plus the few of its minute that reached it first; a
/// page goes down the levels to the key, the hour and the minute where it starts. So neither walks more than a few
/// hundred counts, however many entrants there are and however their keys spread, up to 2^36, and however many share
/// a key; only a crowd that reached one key within one minute is counted row by row.
class CountedBoard {
public:
    /// A column of the key and what it counts for: a lower column ranks only among rows equal in the higher ones
    /// when the weight of each is above what the lower ones can add up to.
    struct KeyPart {
        KeyPart(const char* column, int64_t weight = 1) : column(column), weight(weight) {}
        std::string column;
        int64_t weight;
    };

    /// `name` is the prefix of the count tables, the triggers and the index.
    CountedBoard(std::string name, std::string table, std::vector<std::string> partition, std::vector<KeyPart> key);

    /// Makes the counts, the triggers and the board's index where they are missing. Counts made anew start from the
    /// rows that the table holds, as an older store brings them; counts that lost their triggers are made anew.
    void Create(Database& database) const;

    /// `board` holds the values of the partition columns, in their order.
    int64_t Entrants(Database& database, std::initializer_list<int64_t> board) const;
    /// The player's place on the board, best first; -1 for one who is not on it.
    int64_t PlaceOf(Database& database, std::initializer_list<int64_t> board, int64_t player) const;
    /// The players at places `first` + 1 to `end`, best first.
    List<int64_t> Page(Database& database, std::initializer_list<int64_t> board, int64_t first, int64_t end) const;

private:
    /// The key, as the board's queries and index write it, or of the trigger's row `row`.
    std::string Key(const std::string& row = {}) const;
    /// "a = ? AND b = ?" over the partition columns, or "a = new.a AND ..." for a trigger's row.
    std::string Partition(const std::string& row = {}) const;
    /// Whether the row, or the trigger's row `row`, is on a board.
    std::string OnBoard(const std::string& row = {}) const;
    /// The partition columns as a list, optionally of the trigger's row.
    std::string Columns(const std::string& row = {}) const;
    /// What a trigger does when its row `row` enters a board or leaves it.
    std::string Counting(const std::string& row, bool enters) const;
    /// Binds the partition's values from 1 on; gives the next place.
    static int BindBoard(Statement& statement, std::initializer_list<int64_t> board);

    std::string name, table;
    std::vector<std::string> partition;
    std::vector<KeyPart> key;
    std::string aboveSql, entrantsSql, mineSql, levelSql, earlierTiesSql, tiesSql, earlierSql, sameKeySql, lowerKeysSql;
};

}
