#include <gtest/gtest.h>

#include <functional>

#include "content/domain/asset/radadudir_data.h"
#include "runtime/time/clock.h"
#include "server/call.h"
#include "server/concert.h"
#include "server/ranked.h"
#include "server/season_rules.h"
#include "server/store/database.h"
#include "server/store/store.h"
#include "tests/features/ranking/rank_fixture.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

using Model::Service::Content::RankSheets;

/// A store with a ranked season and a concert season running, and boards filled straight through SQL, as many entrants
/// as a popular season has. A call's cost is what its statements step through, which no load on the machine changes.
class BoardCostsTest : public EngineTest {
protected:
    static constexpr int64_t Season = RankSheets::FirstSeason;
    static constexpr int64_t ConcertSeason = 1;
    static constexpr int64_t MsPerDay = RankSheets::MsPerDay;

    BoardCostsTest() {
        const RankSheets sheets = RankSheets::Make();
        auto ranks = std::make_shared<RankRules>();
        ranks->seasons = sheets.seasons;
        for (const auto& balance : sheets.balances) ranks->balances.Set(balance->code, balance);
        ranks->placeRewards = sheets.placeRewards;
        ranks->gradeRewards = sheets.gradeRewards;
        rules.ranks = ranks;
        auto seasons = std::make_shared<SeasonRules>();
        const auto concert = MakeRef<Model::Domain::Asset::RadadudirData>();
        concert->code = ConcertSeason;
        concert->startAt = now - MsPerDay;
        concert->endAt = now + MsPerDay;
        concert->music1 = 501;
        concert->music2 = 502;
        concert->music3 = 503;
        concert->music4 = 504;
        seasons->concerts.Add(concert);
        rules.seasons = seasons;
    }

    /// That many new players with a played standing in the season, spread over the grades, the points and the hours
    /// of a week, as a week's play spreads them, with ties. Gives the first one's id.
    int64_t AddEntrants(int64_t count) {
        return store.InTransaction([&](Database& db) {
            Statement last = db.Prepare("SELECT COALESCE(MAX(id), 0) FROM users");
            last.Step();
            const int64_t after = last.Integer(0);
            db.Prepare("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                       "INSERT INTO users (nickname, created_at) SELECT 'entrant' || (i + ?), 0 FROM n")
                .BindAll(count, after)
                .Run();
            db.Prepare("INSERT INTO rank_status (user_id, season_id, grade, point, played, changed_at) "
                       "SELECT id, ?, id % 27, id / 4536 % 3, 1, id / 27 % 168 * 3600000 + id % 7 FROM users "
                       "WHERE id > ?")
                .BindAll(Season, after)
                .Run();
            return after + 1;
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

}
}
