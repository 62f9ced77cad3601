#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "content/domain/asset/radadudir_data.h"
#include "content/domain/asset/raduv_data.h"
#include "features/ranking/model/rank_rules.h"
#include "net/api_code.h"
#include "runtime/time/clock.h"
#include "server/call.h"
#include "server/concert.h"
#include "server/open_plays.h"
#include "server/ranked.h"
#include "server/season_rules.h"
#include "server/store/database.h"
#include "server/store/stage_progress.h"
#include "server/store/store.h"
#include "server/streaming.h"
#include "tests/features/ranking/rank_fixture.h"
#include "tests/server/store/many_players.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

using Model::Service::Content::RankSheets;

/// How the keys of a season board spread over its entrants.
enum class Spread {
    /// As people play: concert totals of four scores of 300,000 to 800,000, a song left out now and then; streaming
    /// points of up to 3,000.
    Played,
    /// Over every value that a signed score or a fan's points can take, as made-up results would spread them.
    Apart,
    /// On a few keys, many entrants each.
    Crowded,
};

/// A store with a ranked season, a concert season running and one that ended yesterday, and four streaming songs, and
/// boards filled straight through SQL, as many entrants as a popular season has. A call's cost is what its statements
/// step through, which no load on the machine changes.
class BoardCostsTest : public EngineTest {
protected:
    static constexpr int64_t Season = RankSheets::FirstSeason;
    static constexpr int64_t ConcertSeason = 1, EndedConcert = 2;
    static constexpr int64_t MsPerDay = RankSheets::MsPerDay;
    static constexpr int64_t FirstSong = 601, SongCount = 4, FirstArtist = 71;

    BoardCostsTest() {
        const RankSheets sheets = RankSheets::Make();
        auto ranks = std::make_shared<RankRules>();
        ranks->seasons = sheets.seasons;
        for (const auto& balance : sheets.balances) ranks->balances.Set(balance->code, balance);
        ranks->placeRewards = sheets.placeRewards;
        ranks->gradeRewards = sheets.gradeRewards;
        rules.ranks = ranks;
        auto seasons = std::make_shared<SeasonRules>();
        for (const auto& [code, startAt, endAt] : {std::tuple{EndedConcert, now - 3 * MsPerDay, now - MsPerDay},
                                                   std::tuple{ConcertSeason, now - MsPerDay, now + MsPerDay}}) {
            const auto concert = MakeRef<Model::Domain::Asset::RadadudirData>();
            concert->code = code;
            concert->startAt = startAt;
            concert->endAt = endAt;
            concert->music1 = 501;
            concert->music2 = 502;
            concert->music3 = 503;
            concert->music4 = 504;
            seasons->concerts.Add(concert);
        }
        for (int64_t song = 0; song < SongCount; ++song) {
            const auto row = MakeRef<Model::Domain::Asset::RaduvModeData>();
            row->code = song + 1;
            row->musicCode = FirstSong + song;
            row->expose = true;
            seasons->songs.Add(row);
            const auto music = MakeRef<Model::Domain::Asset::MusicData>();
            music->code = FirstSong + song;
            music->artistCode = {FirstArtist + song};
            seasons->music.Set(music->code, music);
        }
        rules.seasons = seasons;
    }

    /// Entries of that many new players in each of the concert seasons, reached over the hours of a week. Gives the
    /// first one's id.
    int64_t AddConcertEntries(int64_t count, Spread spread, std::initializer_list<int64_t> seasons = {ConcertSeason}) {
        // Each song's score of the entrant `id`.
        const char* score = spread == Spread::Played
                                ? "CASE WHEN (id * 7 + {0}) % 5 = 0 THEN 0 ELSE 300000 + (id * 7919 + {0} * 104729) % "
                                  "500000 END"
                            : spread == Spread::Apart ? "(id * 2654435761 + {0} * 40503) % 2147483648"
                                                      : "id % 8 * 100000";
        std::string scores;
        for (int song = 1; song <= 4; ++song) {
            std::string one = score;
            for (size_t at; (at = one.find("{0}")) != std::string::npos;) one.replace(at, 3, std::to_string(song));
            scores += ", " + one;
        }
        return store.InTransaction([&](Database& db) {
            const int64_t first = AddPlayers(db, count, "entrant");
            for (const int64_t season : seasons) {
                db.Prepare("INSERT INTO radadudir_status (user_id, season_id, score1, score2, score3, score4, "
                           "changed_at) SELECT id, ?" + scores + ", ? + id / 7 % 168 * 3600000 + id % 13 FROM users "
                           "WHERE id >= ?")
                    .BindAll(season, now - 3 * MsPerDay, first)
                    .Run();
            }
            return first;
        });
    }

    /// That many new players who picked one of the songs on each of the days and reached their points over its hours.
    /// Gives the first one's id, a fan of the first song.
    int64_t AddFans(int64_t count, Spread spread, std::initializer_list<int64_t> days) {
        const char* point = spread == Spread::Played ? "1 + id * 7919 % 3000"
                            : spread == Spread::Apart ? "1 + id * 2654435761 % 2147483647"
                                                      : "1 + id / 4 % 20";
        return store.InTransaction([&](Database& db) {
            const int64_t first = AddPlayers(db, count, "entrant");
            for (const int64_t day : days) {
                db.Prepare(std::string("INSERT INTO raduv_status (user_id, season_id, artist_id, music_id, point, "
                                       "changed_at) SELECT id, ?, ? + (id - ?) % ?, ? + (id - ?) % ?, ") +
                           point + ", ? + id / 4 % 24 * 3600000 + id % 11 FROM users WHERE id >= ?")
                    .BindAll(day, FirstArtist, first, SongCount, FirstSong, first, SongCount, day * MsPerDay, first)
                    .Run();
            }
            return first;
        });
    }

    int64_t Today() const { return rules.Day(now); }

    /// The players of a board as the SQL orders it whole.
    static List<int64_t> Whole(Database& db, const std::string& sql, std::initializer_list<int64_t> values) {
        Statement rows = db.Prepare(sql);
        int index = 0;
        for (const int64_t value : values) rows.Bind(++index, value);
        List<int64_t> board;
        while (rows.Step()) board.Add(rows.Integer(0));
        return board;
    }

    /// That every player's place and the entrants, and every page, are those of the whole board.
    static void ExpectTheBoard(const List<int64_t>& board, const std::function<List<int64_t>(int64_t)>& placeOf,
                               const std::function<List<int64_t>(int, int)>& page, const std::string& what) {
        for (int index = 0; index < board.Count(); index += board.Count() > 100 ? 7 : 1) {
            EXPECT_EQ(placeOf(board[index]), (List<int64_t>{index + 1, board.Count()}))
                << what << " place " << index + 1;
        }
        for (const int offset : {0, 1, 19, 20, 250, std::max(board.Count() - 3, 0), board.Count(), board.Count() + 5}) {
            const List<int64_t> rows = page(offset, 20);
            List<int64_t> expected;
            for (int row = offset; row < std::min(offset + 20, board.Count()); ++row) expected.Add(board[row]);
            EXPECT_EQ(rows, expected) << what << " page at " << offset;
        }
    }

    static constexpr const char* WholeConcert =
        "SELECT user_id FROM radadudir_status WHERE season_id = ? AND score1 + score2 + score3 + score4 > 0 "
        "ORDER BY score1 + score2 + score3 + score4 DESC, changed_at ASC, user_id ASC";

    /// The concert's and the streaming mode's places, pages and chart against their whole boards.
    void ExpectTheSeasonBoards() {
        store.InTransaction([&](Database& db) {
            const List<int64_t> concert = Whole(db, WholeConcert, {ConcertSeason});
            ASSERT_GT(concert.Count(), 500);
            ExpectTheBoard(
                concert, [&](int64_t player) { return Concert::MyRank(db, rules, player, now); },
                [&](int offset, int count) {
                    List<int64_t> rows;
                    for (const auto& row : Concert::Ranking(db, rules, now, BoardPage(offset, count))) {
                        rows.Add(row->ranker->owner);
                    }
                    return rows;
                },
                "concert");
            // The settled season's final places.
            const List<int64_t> ended = Whole(db, WholeConcert, {EndedConcert});
            ASSERT_GT(ended.Count(), 200);
            for (int index = 0; index < ended.Count(); index += 31) {
                const auto past = Concert::PastStatistics(db, rules, ended[index], now);
                ASSERT_EQ(past.Count(), 1) << ended[index];
                EXPECT_EQ(past[0]->finalRank,
                          Model::Rules::RankGrade::FinalRank(index + 1, ended.Count(), rules.radadudirTopCondition))
                    << "final place " << index + 1;
            }

            for (int64_t music = FirstSong; music < FirstSong + SongCount; ++music) {
                const List<int64_t> fans = Whole(
                    db, "SELECT user_id FROM raduv_status WHERE season_id = ? AND music_id = ? AND point > 0 "
                        "ORDER BY point DESC, changed_at ASC, user_id ASC",
                    {Today(), music});
                ASSERT_GT(fans.Count(), 100) << music;
                ExpectTheBoard(
                    fans, [&](int64_t player) { return Streaming::MyRank(db, rules, player, now); },
                    [&](int offset, int count) {
                        List<int64_t> rows;
                        const BoardPage asked(offset, count);
                        for (const auto& row : Streaming::UserRanking(db, rules, now, music, asked)) {
                            rows.Add(row->user->owner);
                        }
                        return rows;
                    },
                    "fans of " + std::to_string(music));
            }

            // The songs by the sum of their fans' points, which stops at the largest that 32 bits hold.
            Statement whole = db.Prepare(
                "SELECT music_id, MIN(SUM(point), 2147483647) AS total FROM raduv_status WHERE season_id = ? AND "
                "music_id IS NOT NULL AND point > 0 GROUP BY music_id ORDER BY total DESC, music_id ASC");
            whole.Bind(1, Today());
            List<std::pair<int64_t, int64_t>> chart;
            while (whole.Step()) chart.Add({whole.Integer(0), whole.Integer(1)});
            ASSERT_EQ(chart.Count(), SongCount);
            List<std::pair<int64_t, int64_t>> listed;
            for (const int offset : {0, 1, 3}) {
                for (const auto& row : Streaming::MusicRanking(db, rules, now, BoardPage(offset, 1))) {
                    listed.Add({row->musicId, row->point});
                }
            }
            EXPECT_EQ(listed, (List<std::pair<int64_t, int64_t>>{chart[0], chart[1], chart[3]}));
            for (int index = 0; index < chart.Count(); ++index) {
                EXPECT_EQ(Streaming::MusicRank(db, rules, now, chart[index].first),
                          (List<int64_t>{index + 1, chart.Count(), chart[index].second}))
                    << chart[index].first;
            }
            EXPECT_EQ(Streaming::VictoryMusic(db, rules, now, 0), chart[0].first);
        });
    }

    /// That many new players with a played standing in the season, spread over the grades, the points and the hours
    /// of a week, as a week's play spreads them, with ties. Gives the first one's id.
    int64_t AddEntrants(int64_t count) {
        return store.InTransaction([&](Database& db) {
            const int64_t first = AddPlayers(db, count, "entrant");
            db.Prepare("INSERT INTO rank_status (user_id, season_id, grade, point, played, changed_at) "
                       "SELECT id, ?, id % 27, id / 4536 % 3, 1, id / 27 % 168 * 3600000 + id % 7 FROM users "
                       "WHERE id >= ?")
                .BindAll(Season, first)
                .Run();
            return first;
        });
    }

    /// What the work's statements step through.
    int64_t StepsOf(const std::function<void(Database&)>& work) {
        return store.InTransaction([&](Database& db) {
            const int64_t before = db.StatementSteps();
            work(db);
            return db.StatementSteps() - before;
        });
    }

    /// The steps of each ranked call that reads the board, for the player.
    std::array<int64_t, 5> RankedCallSteps(int64_t player) {
        List<Ref<Ranked::Entity::ItemTransactionEntity>> changes;
        return {StepsOf([&](Database& db) { Ranked::Status(db, rules, player, now); }),
                StepsOf([&](Database& db) { Ranked::MyRank(db, rules, player, now); }),
                StepsOf([&](Database& db) { Ranked::Start(db, rules, player, now, changes); }),
                StepsOf([&](Database& db) { Ranked::Ranking(db, rules, now, BoardPage(0, 20)); }),
                StepsOf([&](Database& db) { Ranked::CellTrend(db, rules, now, BoardPage(0, 20)); })};
    }

    const int64_t now = Clock::UnixMs();
    GameRules rules;
    Store store{TempFolder()};
};

// The place and the entrants that the calls give, and the pages of the board, are those of the whole board ordered
// by grade, point, the moment the standing was reached and the player, also after standings change.
TEST_F(BoardCostsTest, PlacesAndPagesAreThoseOfTheWholeBoard) {
    // The made-up players enter with the season's first call; the entrants made here, who have no logins either,
    // are not made up to it.
    store.InTransaction([&](Database& db) { Ranked::MyRank(db, rules, 1, now); });
    const int64_t first = AddEntrants(600);
    store.InTransaction([&](Database& db) {
        // Some climb, some fall, and one leaves the board.
        db.Prepare("UPDATE rank_status SET grade = grade + 1, point = 0, changed_at = 9 WHERE user_id % 11 = 0").Run();
        db.Prepare("UPDATE rank_status SET point = point + 1 WHERE user_id % 13 = 0").Run();
        db.Prepare("DELETE FROM rank_status WHERE user_id = ?").Bind(1, first + 5).Run();
    });
    store.InTransaction([&](Database& db) {
        List<int64_t> board;
        Statement whole = db.Prepare(
            "SELECT user_id FROM rank_status WHERE season_id = ? AND played = 1 "
            "ORDER BY grade DESC, point DESC, changed_at ASC, user_id ASC");
        whole.Bind(1, Season);
        while (whole.Step()) board.Add(whole.Integer(0));
        for (int index = 0; index < board.Count(); index += 7) {
            EXPECT_EQ(Ranked::MyRank(db, rules, board[index], now), (List<int64_t>{index + 1, board.Count()}))
                << "place " << index + 1;
        }
        EXPECT_EQ(Ranked::MyRank(db, rules, first + 5, now), (List<int64_t>{-1, board.Count()}));
        for (const int offset : {0, 1, 19, 20, 250, board.Count() - 3, board.Count()}) {
            const auto page = Ranked::Ranking(db, rules, now, BoardPage(offset, 20));
            ASSERT_EQ(page.Count(), std::min(20, board.Count() - offset)) << offset;
            for (int row = 0; row < page.Count(); ++row) {
                EXPECT_EQ(page[row]->ranker->owner, board[offset + row]) << offset << " + " << row;
            }
        }
    });
}

// The ranked calls that read the board cost about as much on a board of 200,000 entrants as on one of 200: they count
// places by grade and point and read a page where it lies, rather than reading the board whole.
TEST_F(BoardCostsTest, TheRankedCallsCostNoMoreOnABoardOf200000) {
    const int64_t player = AddEntrants(200);
    // The first calls add the made-up players' standings, once a season.
    RankedCallSteps(player);
    const std::array<int64_t, 5> small = RankedCallSteps(player);
    AddEntrants(200'000);
    const std::array<int64_t, 5> large = RankedCallSteps(player);
    const char* calls[] = {"getRankStatus", "getMyRank", "start", "getRanking", "getCellTrend"};
    for (size_t call = 0; call < small.size(); ++call) {
        EXPECT_LT(large[call], 3 * small[call] + 1000) << calls[call] << ": " << small[call] << " then " << large[call];
        RecordProperty(std::string(calls[call]) + "Steps", std::to_string(small[call]) + " / " + std::to_string(large[call]));
    }
}

// The concert's and the fans' places, entrants and pages, the songs' chart and the final places of a settled season are
// those of the whole boards ordered by total or points, the moment it was reached and the player, also after entries
// climb, fall, tie, drop to nothing and leave, and fans pick anew, and in a store that made its counts from the rows
// it held.
TEST_F(BoardCostsTest, SeasonPlacesAndPagesAreThoseOfTheWholeBoard) {
    // The made-up players enter with the first calls of the season and of the day.
    store.InTransaction([&](Database& db) {
        Concert::MyRank(db, rules, 1, now);
        Streaming::MyRank(db, rules, 1, now);
    });
    AddConcertEntries(400, Spread::Crowded);
    const int64_t played = AddConcertEntries(300, Spread::Played);
    AddConcertEntries(300, Spread::Played, {EndedConcert});
    const int64_t fans = AddFans(600, Spread::Crowded, {Today()});
    AddFans(200, Spread::Played, {Today()});
    AddFans(300, Spread::Crowded, {Today() - 1});
    store.InTransaction([&](Database& db) {
        db.Prepare("UPDATE radadudir_status SET score1 = score1 + 150000, changed_at = changed_at + 5 "
                   "WHERE user_id % 11 = 0")
            .Run();
        db.Prepare("UPDATE radadudir_status SET score2 = 0 WHERE user_id % 13 = 0").Run();
        // Level with each other, at the same moment.
        db.Prepare("UPDATE radadudir_status SET score1 = 700000, score2 = 0, score3 = 0, score4 = 0, changed_at = ? "
                   "WHERE user_id % 17 = 0")
            .Bind(1, now - 7)
            .Run();
        db.Prepare("UPDATE radadudir_status SET score1 = 0, score2 = 0, score3 = 0, score4 = 0 WHERE user_id = ?")
            .Bind(1, played + 3)
            .Run();
        db.Prepare("DELETE FROM radadudir_status WHERE user_id = ?").Bind(1, played + 4).Run();

        db.Prepare("UPDATE raduv_status SET point = point + 7, changed_at = changed_at + 3 WHERE user_id % 11 = 0")
            .Run();
        db.Prepare("UPDATE raduv_status SET point = 9, changed_at = ? WHERE user_id % 17 = 0")
            .Bind(1, Today() * MsPerDay + 5)
            .Run();
        // Two fans of the third song reach the largest points and one of the fourth, so both songs' sums stop there.
        db.Prepare("UPDATE raduv_status SET point = 2147483647 WHERE season_id = ? AND user_id IN (?, ?, ?)")
            .BindAll(Today(), fans + 2, fans + 6, fans + 3)
            .Run();
        db.Prepare("DELETE FROM raduv_status WHERE user_id = ?").Bind(1, fans + 5).Run();
        // A fan of the second song picks the third, starting from nothing, and plays; another drops the pick.
        Streaming::Pick(db, rules, fans + 9, now, FirstArtist + 2, FirstSong + 2);
        db.Prepare("UPDATE raduv_status SET point = 40 WHERE season_id = ? AND user_id = ?")
            .BindAll(Today(), fans + 9)
            .Run();
        Streaming::Reset(db, rules, fans + 10, now);
    });
    ExpectTheSeasonBoards();
    store.InTransaction([&](Database& db) {
        EXPECT_EQ(Concert::MyRank(db, rules, played + 3, now)[0], -1);
        EXPECT_EQ(Concert::MyRank(db, rules, played + 4, now)[0], -1);
        EXPECT_EQ(Streaming::MyRank(db, rules, fans + 10, now), (List<int64_t>{-1, 0}));
    });

    // A store from before the counts, opened again, counts the entries that it holds, and goes on counting.
    store.InTransaction([&](Database& db) {
        List<std::string> made;
        Statement rows = db.Prepare(
            "SELECT type, name FROM sqlite_master WHERE (type = 'trigger' AND tbl_name IN ('radadudir_status', "
            "'raduv_status')) OR (type = 'table' AND name IN ('radadudir_board_counts', 'radadudir_board_ties', "
            "'raduv_fans_counts', 'raduv_fans_ties', 'raduv_song_points'))");
        while (rows.Step()) made.Add("DROP " + rows.Text(0) + " " + rows.Text(1));
        EXPECT_EQ(made.Count(), 17);
        for (const std::string& drop : made) db.Execute(drop);
    });
    { Store{TempFolder()}; }
    store.InTransaction([&](Database& db) {
        db.Prepare("UPDATE radadudir_status SET score3 = score3 + 1, changed_at = ? WHERE user_id % 19 = 0")
            .Bind(1, now)
            .Run();
        db.Prepare("UPDATE raduv_status SET point = point + 1 WHERE user_id % 19 = 0").Run();
    });
    ExpectTheSeasonBoards();

    // Yesterday's fans settle at their final places.
    store.InTransaction([&](Database& db) {
        const List<int64_t> board =
            Whole(db, "SELECT user_id FROM raduv_status WHERE season_id = ? AND music_id = ? AND point > 0 "
                      "ORDER BY point DESC, changed_at ASC, user_id ASC",
                  {Today() - 1, FirstSong});
        ASSERT_EQ(board.Count(), 75);
        for (int index = 0; index < board.Count(); index += 4) {
            EXPECT_EQ(Streaming::SeasonOff(db, rules, board[index], now, static_cast<int32_t>(Today() - 1))->finalRank,
                      Model::Rules::RankGrade::FinalRank(index + 1, board.Count(), rules.raduvFanTopCondition))
                << "final place " << index + 1;
        }
    });
}

/// The boards of the two season modes, their keys spread one way or another.
class SeasonCostsTest : public BoardCostsTest, public testing::WithParamInterface<Spread> {
protected:
    /// The steps of each concert call that reads the board, for the player, who has entries in both seasons, and for
    /// settling the ended season of another who has.
    std::array<int64_t, 6> ConcertCallSteps(int64_t player, int64_t settling) {
        const int64_t place =
            store.InTransaction([&](Database& db) { return Concert::MyRank(db, rules, player, now)[0]; });
        const int32_t own = static_cast<int32_t>(std::max<int64_t>(place - 1, 0) / 50 * 50);
        return {StepsOf([&](Database& db) { Concert::Statistics(db, rules, player, now); }),
                StepsOf([&](Database& db) { Concert::MyRank(db, rules, player, now); }),
                StepsOf([&](Database& db) { Concert::Ranking(db, rules, now, BoardPage(0, 50)); }),
                StepsOf([&](Database& db) { Concert::Ranking(db, rules, now, BoardPage(own, 50)); }),
                StepsOf([&](Database& db) { Concert::PastStatistics(db, rules, player, now); }),
                StepsOf([&](Database& db) { Concert::SeasonOff(db, rules, settling, now, EndedConcert); })};
    }

    /// The same for the streaming calls, the player a fan of the first song today and yesterday.
    std::array<int64_t, 8> StreamingCallSteps(int64_t player, int64_t settling) {
        const int64_t place =
            store.InTransaction([&](Database& db) { return Streaming::MyRank(db, rules, player, now)[0]; });
        const int32_t own = static_cast<int32_t>(std::max<int64_t>(place - 1, 0) / 50 * 50);
        const auto yesterday = static_cast<int32_t>(Today() - 1);
        return {StepsOf([&](Database& db) { Streaming::Status(db, rules, player, now); }),
                StepsOf([&](Database& db) { Streaming::MyRank(db, rules, player, now); }),
                StepsOf([&](Database& db) { Streaming::UserRanking(db, rules, now, FirstSong, BoardPage(0, 50)); }),
                StepsOf([&](Database& db) { Streaming::UserRanking(db, rules, now, FirstSong, BoardPage(own, 50)); }),
                StepsOf([&](Database& db) { Streaming::MusicRanking(db, rules, now, BoardPage(0, 50)); }),
                StepsOf([&](Database& db) { Streaming::MusicRank(db, rules, now, FirstSong); }),
                StepsOf([&](Database& db) { Streaming::VictoryMusic(db, rules, now, 1); }),
                StepsOf([&](Database& db) { Streaming::SeasonOff(db, rules, settling, now, yesterday); })};
    }

    /// The first of the players after `after` whose entry of the ended season has scored and is not settled.
    int64_t Unsettled(int64_t after) {
        return store.InTransaction([&](Database& db) {
            Statement next = db.Prepare(
                "SELECT user_id FROM radadudir_status WHERE season_id = ? AND user_id > ? AND closed = 0 AND "
                "score1 + score2 + score3 + score4 > 0 ORDER BY user_id LIMIT 1");
            next.BindAll(EndedConcert, after).Step();
            return next.Integer(0);
        });
    }

    template <size_t N>
    void ExpectNoMore(const std::array<int64_t, N>& small, const std::array<int64_t, N>& large,
                      const std::array<const char*, N>& calls) {
        for (size_t call = 0; call < N; ++call) {
            EXPECT_LT(large[call], 3 * small[call] + 1000)
                << calls[call] << ": " << small[call] << " then " << large[call];
            RecordProperty(std::string(calls[call]) + "Steps",
                           std::to_string(small[call]) + " / " + std::to_string(large[call]));
        }
    }
};

// The concert calls cost about as much on a board of 200,000 entrants as on one of 200, however their totals spread:
// they count places by ranges of the total and read a page where it lies, rather than reading the board whole, and add
// the made-up players' entries once a season.
TEST_P(SeasonCostsTest, TheConcertCallsCostNoMoreOnABoardOf200000) {
    const int64_t player = Unsettled(AddConcertEntries(200, GetParam(), {ConcertSeason, EndedConcert}) - 1);
    // The first calls add the made-up players' entries.
    ConcertCallSteps(player, Unsettled(player));
    const std::array<int64_t, 6> small = ConcertCallSteps(player, Unsettled(player));
    AddConcertEntries(200'000, GetParam(), {ConcertSeason, EndedConcert});
    const std::array<int64_t, 6> large = ConcertCallSteps(player, Unsettled(player));
    ExpectNoMore(small, large,
                 {"getStatistics", "getMyRank", "getRanking", "getRankingAtThePlayer", "getPastStatistics",
                  "seasonOff"});
}

// So do the streaming calls: a fan's place among the song's fans is counted as a concert entrant's, and the chart is
// a read of a row a song.
TEST_P(SeasonCostsTest, TheStreamingCallsCostNoMoreOnABoardOf200000) {
    const int64_t player = AddFans(200, GetParam(), {Today(), Today() - 1});
    StreamingCallSteps(player, player + 4);
    const std::array<int64_t, 8> small = StreamingCallSteps(player, player + 8);
    AddFans(200'000, GetParam(), {Today(), Today() - 1});
    const std::array<int64_t, 8> large = StreamingCallSteps(player, player + 12);
    ExpectNoMore(small, large,
                 {"getRaduvStatus", "getMyRank", "getUserRanking", "getUserRankingAtThePlayer", "getMusicRanking",
                  "getMusicRank", "getVictoryMusic", "seasonOff"});
}

INSTANTIATE_TEST_SUITE_P(, SeasonCostsTest, testing::Values(Spread::Played, Spread::Apart, Spread::Crowded),
                         [](const testing::TestParamInfo<Spread>& info) {
                             return std::string(info.param == Spread::Played  ? "Played"
                                                : info.param == Spread::Apart ? "Apart"
                                                                              : "Crowded");
                         });

// A revive finds the player's open play among 200,000 others' without reading theirs, and starts, which cost nothing,
// keep only the player's newest few plays open.
TEST_F(BoardCostsTest, ConcertPlaysAreFoundByPlayerAndStartsKeepAFewOpen) {
    // One player starts after 100 others' plays, the other after 200,000 more.
    const int64_t player = AddEntrants(2), later = player + 1;
    const int64_t others = AddEntrants(100);
    const auto revive = [&](int64_t who) { return StepsOf([&](Database& db) { Concert::Revive(db, rules, who, now); }); };
    const auto openPlays = [&](int64_t count) {
        store.InTransaction([&](Database& db) {
            db.Prepare("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                       "INSERT INTO radadudir_sessions (user_id, season_id, music_id) SELECT ? + i % 100, ?, 501 FROM n")
                .BindAll(count, others, ConcertSeason)
                .Run();
        });
    };
    const auto start = [&](int64_t who, int64_t music) {
        return store.InTransaction([&](Database& db) { return Concert::Start(db, rules, who, now, music)->objectId; });
    };
    openPlays(100);
    start(player, 501);
    const int64_t small = revive(player);
    openPlays(200'000);
    start(later, 501);
    const int64_t large = revive(later);
    EXPECT_LT(large, 3 * small + 100) << small << " then " << large;

    List<int64_t> started;
    for (int play = 0; play < 20; ++play) {
        started.Add(start(player, 502));
    }
    store.InTransaction([&](Database& db) {
        List<int64_t> open;
        Statement rows =
            db.Prepare("SELECT id FROM radadudir_sessions WHERE user_id = ? AND score IS NULL ORDER BY id");
        rows.Bind(1, player);
        while (rows.Step()) open.Add(rows.Integer(0));
        List<int64_t> newest = started;
        newest.RemoveRange(0, 12);
        EXPECT_EQ(open, newest);
        // The others' plays are theirs still.
        Statement theirs = db.Prepare("SELECT COUNT(*) FROM radadudir_sessions WHERE user_id NOT IN (?, ?)");
        theirs.BindAll(player, later).Step();
        EXPECT_EQ(theirs.Integer(0), 200'100);
    });
    EXPECT_LT(revive(player), 3 * small + 100);
}

// The same for the streaming plays, which start for free: a revive reads the player's own open plays alone, and a start
// lets go of those that can no longer be completed, the earlier days' and those beyond the newest few.
TEST_F(BoardCostsTest, StreamingPlaysAreFoundByPlayerAndStartsKeepAFewOpen) {
    const int64_t player = AddFans(2, Spread::Played, {Today()}), later = player + 1;
    const int64_t others = AddFans(100, Spread::Played, {Today()});
    const auto revive = [&](int64_t who) {
        return StepsOf([&](Database& db) { Streaming::Revive(db, rules, who, now); });
    };
    const auto openPlays = [&](int64_t count, int64_t of, int64_t spread, int64_t day) {
        store.InTransaction([&](Database& db) {
            db.Prepare("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                       "INSERT INTO raduv_sessions (user_id, season_id, music_id, difficult) "
                       "SELECT ? + i % ?, ?, ?, 0 FROM n")
                .BindAll(count, of, spread, day, FirstSong)
                .Run();
        });
    };
    const auto start = [&](int64_t who) {
        return store.InTransaction([&](Database& db) {
            return Streaming::Start(db, rules, who, now, Model::Domain::Type::DifficultType::Normal)->objectId;
        });
    };
    openPlays(100, others, 100, Today());
    start(player);
    const int64_t small = revive(player);
    // One client's 300,000 plays that it never completed, after the player's, and another's of the day before.
    openPlays(300'000, others, 1, Today());
    openPlays(1'000, later, 1, Today() - 1);
    const int64_t large = revive(player);
    EXPECT_LT(large, 3 * small + 100) << small << " then " << large;
    start(later);

    List<int64_t> started;
    for (int play = 0; play < 20; ++play) started.Add(start(player));
    store.InTransaction([&](Database& db) {
        const auto openOf = [&](int64_t who) {
            return Whole(db, "SELECT id FROM raduv_sessions WHERE user_id = ? AND score IS NULL ORDER BY id", {who});
        };
        List<int64_t> newest = started;
        newest.RemoveRange(0, 12);
        EXPECT_EQ(openOf(player), newest);
        // The later player's start let go of yesterday's plays; the others' plays are theirs still.
        EXPECT_EQ(openOf(later).Count(), 1);
        Statement theirs = db.Prepare("SELECT COUNT(*) FROM raduv_sessions WHERE user_id NOT IN (?, ?)");
        theirs.BindAll(player, later).Step();
        EXPECT_EQ(theirs.Integer(0), 300'100);
    });
    EXPECT_LT(revive(player), 3 * small + 100);
}

// An older store may hold millions of one player's open plays, from before a start let any go. A start lets go of a
// bounded step of them, the oldest first, so that the player's starts, and another player's, cost about what they
// cost beside a few; those that wait for a later step count for nothing meanwhile.
TEST_F(BoardCostsTest, AnOlderStoresMillionsOfOpenPlaysGoInBoundedSteps) {
    constexpr int64_t Piled = 2'000'000;
    const int64_t player = AddFans(2, Spread::Played, {Today()}), other = player + 1;
    const struct {
        const char* mode;
        const char* table;
        int64_t season;
        /// Rows for the player `?1`, of the season `?2`.
        const char* pile;
        const char* open;
        std::function<int64_t(Database&, int64_t)> start;
        /// The play that a second chance would be for, or none.
        std::function<std::optional<int64_t>(Database&, int64_t)> onScreen;
        /// Whether the play counts still.
        std::function<bool(Database&, int64_t, int64_t)> counts;
    } modes[] = {
        {"story", "stage_sessions", 0, "(user_id, stage_id, started_at) SELECT ?1, 1, ?2 FROM n", "open = 1",
         [](Database& db, int64_t who) { return StageProgress::Start(db, who, 1, 0)->objectId; },
         [](Database& db, int64_t who) { return StageProgress::OpenSession(db, who); },
         [](Database& db, int64_t who, int64_t play) {
             return StageProgress::OpenSessionStage(db, who, play).has_value();
         }},
        {"streaming", "raduv_sessions", Today(),
         "(user_id, season_id, music_id, difficult) SELECT ?1, ?2, 601, 0 FROM n", "score IS NULL",
         [&](Database& db, int64_t who) {
             return Streaming::Start(db, rules, who, now, Model::Domain::Type::DifficultType::Normal)->objectId;
         },
         [&](Database& db, int64_t who) { return std::optional(Streaming::Revive(db, rules, who, now)); },
         [](Database& db, int64_t who, int64_t play) { return OpenPlays::IsKept(db, "raduv_sessions", who, play); }},
        {"concert", "radadudir_sessions", ConcertSeason, "(user_id, season_id, music_id) SELECT ?1, ?2, 501 FROM n",
         "score IS NULL", [&](Database& db, int64_t who) { return Concert::Start(db, rules, who, now, 501)->objectId; },
         [&](Database& db, int64_t who) { return std::optional(Concert::Revive(db, rules, who, now)); },
         [](Database& db, int64_t who, int64_t play) {
             return OpenPlays::IsKept(db, "radadudir_sessions", who, play);
         }},
    };
    for (const auto& mode : modes) {
        const auto open = [&](int64_t who) {
            return store.InTransaction([&](Database& db) {
                Statement count = db.Prepare(std::string("SELECT COUNT(*) FROM ") + mode.table +
                                             " WHERE user_id = ? AND " + mode.open);
                count.Bind(1, who).Step();
                return count.Integer(0);
            });
        };
        int64_t started = 0;
        const auto start = [&](int64_t who) { return StepsOf([&](Database& db) { started = mode.start(db, who); }); };
        start(other);
        const int64_t few = start(other);
        const int64_t oldest = store.InTransaction([&](Database& db) {
            db.Prepare(std::string("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?3 - 1) "
                                   "INSERT INTO ") +
                       mode.table + " " + mode.pile)
                .BindAll(player, mode.season, Piled)
                .Run();
            return db.LastInsertId() - Piled + 1;
        });

        for (int call = 0; call < 3; ++call) {
            const int64_t before = open(player);
            const int64_t steps = start(player);
            // Each start lets go of a step's worth, and makes one.
            EXPECT_EQ(before + 1 - open(player), OpenPlays::LettingGoStep) << mode.mode;
            EXPECT_LT(steps, few + 40 * OpenPlays::LettingGoStep) << mode.mode << " " << few << " then " << steps;
            RecordProperty(std::string(mode.mode) + "StartSteps", std::to_string(few) + " / " + std::to_string(steps));
        }
        const int64_t newest = started;
        EXPECT_LT(start(other), 3 * few + 100) << mode.mode;
        store.InTransaction([&](Database& db) {
            EXPECT_EQ(mode.onScreen(db, player), newest) << mode.mode;
            // The oldest play left over counts for nothing, the newest for what it is.
            EXPECT_FALSE(mode.counts(db, player, oldest + 3 * OpenPlays::LettingGoStep)) << mode.mode;
            EXPECT_TRUE(mode.counts(db, player, newest)) << mode.mode;
        });
    }
}

// A second chance is paid for a play whose result still counts: one that leaves too little of the day or the season
// for the song to end in is refused before anything is paid, as one after its end is.
TEST_F(BoardCostsTest, ASecondChanceIsRefusedWhenTheSongCouldNotEndBeforeItsDayOrSeasonDoes) {
    constexpr int64_t Length = 90'000;
    auto seasons = std::make_shared<SeasonRules>(*rules.seasons);
    const auto concertSong = MakeRef<Model::Domain::Asset::MusicData>();
    concertSong->code = 501;
    seasons->music.Set(concertSong->code, concertSong);
    for (const auto& [code, music] : seasons->music) music->playBackTime = Length;
    rules.seasons = seasons;
    const int64_t player = AddFans(1, Spread::Played, {Today()});
    const int64_t dayEnd = (Today() + 1) * MsPerDay - rules.utcOffsetMs;
    const Ref<Model::Domain::Asset::RadadudirData> concert = rules.seasons->Concert(ConcertSeason);
    store.InTransaction([&](Database& db) {
        Streaming::Start(db, rules, player, dayEnd - 10 * Length, Model::Domain::Type::DifficultType::Easy);
        Concert::Start(db, rules, player, concert->endAt - 10 * Length, 501);
    });
    const struct {
        const char* mode;
        std::function<void(Database&, int64_t)> revive;
        int64_t endAt;
    } modes[] = {
        {"streaming", [&](Database& db, int64_t at) { Streaming::Revive(db, rules, player, at); }, dayEnd},
        {"concert", [&](Database& db, int64_t at) { Concert::Revive(db, rules, player, at); }, concert->endAt},
    };
    for (const auto& [mode, revive, endAt] : modes) {
        for (const auto& [before, refused] : {std::pair{2 * Length, false}, std::pair{Length + 1, false},
                                              std::pair{Length, true}, std::pair{int64_t{1}, true}}) {
            int32_t status = ApiCode::SUCCESS;
            try {
                store.InTransaction([&](Database& db) { revive(db, endAt - before); });
            } catch (const Refusal& refusal) {
                status = refusal.Status();
            }
            EXPECT_EQ(status, refused ? ApiCode::NO_AVAILABLE_ONGOING_SEASON : ApiCode::SUCCESS)
                << mode << " " << before << " ms before its end";
        }
    }
}

}
}
