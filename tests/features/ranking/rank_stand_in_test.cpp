#include <gtest/gtest.h>

#include "features/player/model/account.h"
#include "features/cells/model/cell_item.h"
#include "features/stage/model/music.h"
#include "net/api/rank_api.h"
#include "tests/features/ranking/rank_fixture.h"

namespace Program::Model::Service::Content {

namespace {

using HttpResult = Rank::HttpResult;
using Domain::Type::MatchResultType;

// Far above any recorded opponent, and below every one.
constexpr int32_t WinningScore = 2'000'000, LosingScore = 0;

TEST_F(RankTest, AMatchMovesTheGradeAndTheBestRunOnTheClientAsOnTheServer) {
    NewRankedPlayer("랭커");
    // The same Ref is read after every match, so the client has to change this record in place and
    // not put another in its stead.
    const Ref<Rank> record = Rank::OnGoingData();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ModeId(), RankSheets::FirstSeason);
    EXPECT_FALSE(record->IsParticipated());
    const int32_t tickets = Account::RankTicket();

    // Two wins, a third that earns the streak bonus, then a loss.
    for (const int32_t score : {WinningScore, WinningScore, WinningScore, LosingScore, WinningScore}) {
        ASSERT_EQ(PlayMatch(score), HttpResult::OK);
        // Asked anew after each match, so a difference shows at the match that causes it and not
        // only at the end.
        const Ref<Domain::Entity::RankStatusEntity> server = ServerStanding();
        ASSERT_TRUE(server);
        EXPECT_EQ(record->Grade(), server->grade);
        EXPECT_EQ(record->Point(), server->point);
        EXPECT_EQ(record->StreakResult(), server->streakResult);
        // The longest run, on the record and on the player's own card, as the server counts it before any new fetch.
        EXPECT_EQ(record->BestStreakWin(), server->streakWin);
        EXPECT_EQ(UserItem::GetMyData()->Ranking().BestStreakWin(), server->streakWin);
        EXPECT_EQ(RankSession::Result(), score == WinningScore ? MatchResultType::WIN : MatchResultType::LOSE);
    }
    // 1 + 1 + 2 points make a grade and one point; the loss takes it, and the new win's streak is 1 again.
    EXPECT_EQ(record->Grade(), 1);
    EXPECT_EQ(record->Point(), 1);
    EXPECT_EQ(record->StreakResult(), 1);
    // Each of the five matches takes one ticket, the lost one included.
    EXPECT_EQ(Account::RankTicket(), tickets - 5);
    // No session is left behind, so the next login finds nothing to settle.
    EXPECT_EQ(Rank::Cache().SessionId(), -1);
    EXPECT_EQ(UserItem::GetMyData()->Ranking().Grade(), 1);
    // The best run keeps the three wins, although the loss has since ended that streak.
    EXPECT_EQ(UserItem::GetMyData()->Ranking().BestStreakWin(), 3);
}

TEST_F(RankTest, AMatchStartsAgainstTheNearestRecordedPlayer) {
    NewRankedPlayer("상대찾기");
    ASSERT_EQ(Run(&Rank::HttpStart), HttpResult::OK);
    // The opponent is a recorded player, so no ghost is chosen and its id stays -1.
    EXPECT_NE(RankSession::OpponentUserObjectId(), -1);
    EXPECT_EQ(RankSession::GhostId(), -1);
    EXPECT_GT(RankSession::OpponentScore(), 0);
    EXPECT_EQ(RankSession::BalanceId(), 1000); // grade 0 in the first balance period
    EXPECT_TRUE(RankSession::MusicId() == 501 || RankSession::MusicId() == 502);
    EXPECT_EQ(Rank::Cache().SeasonId(), RankSheets::FirstSeason);
    // The id is kept from the start of the match and not from its end, because a match that is
    // broken off can only be settled with it.
    EXPECT_NE(Rank::Cache().SessionId(), -1);
}

TEST_F(RankTest, WithoutANamedOpponentTheSessionMeetsAGhostAndNeverTheSameTwice) {
    NewRankedPlayer("유령");
    int64_t previous = -1;
    // Only two ghosts exist. A free choice between them would pass the five comparisons by chance
    // once in 32 runs, so repeats are very likely to show.
    for (int match = 0; match < 6; ++match) {
        // The session is cleared each time, yet the next ghost must still differ from the last
        // one, so the choice has to take account of it beyond Clear.
        RankSession::Clear();
        const auto session = MakeRef<RankSession::Session>();
        session->musicId = 501;
        session->adjustGrade = 7;
        RankSession::SetSession(session);
        EXPECT_NE(RankSession::GhostId(), -1);
        EXPECT_NE(RankSession::GhostId(), previous);
        previous = RankSession::GhostId();
        EXPECT_EQ(RankSession::CurrentGrade(), 7);
        // The session made here names no cells, and still four are in place, starting at level 1.
        ASSERT_EQ(RankSession::Cells().Count(), 4);
        EXPECT_EQ(RankSession::Cells()[0]->Level(), 1);
        ASSERT_TRUE(RankSession::Music());
        EXPECT_EQ(RankSession::Music()->Code(), 501);
    }
    // The completion's reply keeps the ghost.
    const auto completed = MakeRef<RankSession::Session>();
    completed->result = MatchResultType::WIN;
    // This reply names neither an opponent nor a ghost. Choosing again here would show a different
    // enemy after the match than during it.
    RankSession::SetSession(completed);
    EXPECT_EQ(RankSession::GhostId(), previous);
    // A song that the table lacks is none.
    EXPECT_FALSE(RankSession::Music());
}

TEST_F(RankTest, AnAvoidedMatchTakesTheResultOfTheScores) {
    NewRankedPlayer("회피");
    struct Case {
        int32_t score;
        std::optional<int64_t> opponent;
        MatchResultType want;
    };
    // The result comes from comparing the scores, 900 against 800 being a win. Without an
    // opponent's score even 0 points win.
    for (const Case& c : {Case{900, 800, MatchResultType::WIN}, Case{800, 800, MatchResultType::DRAW},
                          Case{700, 800, MatchResultType::LOSE}, Case{0, std::nullopt, MatchResultType::WIN}}) {
        const auto session = MakeRef<RankSession::Session>();
        session->score = c.score;
        session->opponentScore = c.opponent;
        session->result = MatchResultType::AVOID;
        RankSession::SetSession(session);
        EXPECT_EQ(RankSession::Result(), c.want) << c.score;
        // Result no longer says that the match was avoided, so IsAvoid has to keep that apart.
        EXPECT_TRUE(RankSession::IsAvoid());
    }
    // The record itself stays as it was for an avoided match.
    const Ref<Rank> record = Rank::OnGoingData();
    record->CompleteGame(MatchResultType::AVOID, nullptr);
    // The record is given the avoidance itself and not the result of the scores, so even an
    // avoided match that reads as a win adds no points and leaves the streak at 0.
    EXPECT_EQ(record->AddPoint(), 0);
    EXPECT_EQ(record->StreakResult(), 0);
}

TEST_F(RankTest, AnAbandonedMatchIsSettledAsALossAtTheNextLogin) {
    NewRankedPlayer("중도포기");
    // A win first, so that the loss has something to change: the streak goes from 1 to -1, and
    // there is a point to lose.
    ASSERT_EQ(PlayMatch(WinningScore), HttpResult::OK);
    // Started and never completed, which leaves the session id in the cache.
    ASSERT_EQ(Run(&Rank::HttpStart), HttpResult::OK);
    const int64_t abandoned = Rank::Cache().SessionId();
    ASSERT_NE(abandoned, -1);

    // The same call that NewRankedPlayer makes at sign-in, here with a session waiting for it.
    EXPECT_EQ(Run(&Rank::HttpForceLose), HttpResult::OK);
    EXPECT_EQ(Rank::Cache().SessionId(), -1);
    EXPECT_EQ(Rank::OnGoingData()->StreakResult(), -1);
    EXPECT_EQ(ServerStanding()->point, Rank::OnGoingData()->Point());
    // The same session a second time is gone on the server; the loss still counts on the client.
    Rank::Cache().SetSession(RankSheets::FirstSeason, abandoned);
    EXPECT_EQ(Run(&Rank::HttpForceLose), HttpResult::NOT_EXISTS_GAME_SESSION);
    // The streak moves from -1 to -2 although the call did not return OK, so a caller must not
    // read this refusal as "nothing changed".
    EXPECT_EQ(Rank::OnGoingData()->StreakResult(), -2);
}

TEST_F(RankTest, RefusalsReachTheCallerAsResults) {
    NewRankedPlayer("거절");
    server.Faults().Refuse("Rank/start", ApiCode::NOT_ENOUGH_RANK_TICKET, 1);
    EXPECT_EQ(Run(&Rank::HttpStart), HttpResult::NOT_ENOUGH_RANK_TICKET);
    server.Faults().Refuse("Rank/start", ApiCode::MISS_MATCH_RANK_CELL_THEME, 1);
    EXPECT_EQ(Run(&Rank::HttpStart), HttpResult::MISS_MATCH_RANK_CELL_THEME);
    // No season has ended yet, so there is none to close and the call gives EXCEPT.
    EXPECT_EQ(std::get<0>(Await<HttpResult, Ref<Rank>>(&Rank::HttpSeasonOff)), HttpResult::EXCEPT);
    // The refusals arrive only as results and open no dialog, so telling the player is left to the
    // caller.
    EXPECT_TRUE(host->dialogs.IsEmpty());
}

// The score of a match is the client's word, so the stand-in takes it only signed as the play's result.
TEST_F(RankTest, AnUnsignedResultIsRefusedAndTheMatchStaysOpen) {
    NewRankedPlayer("위조");
    ASSERT_EQ(Run(&Rank::HttpStart), HttpResult::OK);
    const int64_t sessionId = Rank::Cache().SessionId();
    ASSERT_NE(sessionId, -1);
    // The request below goes straight to the API and past Rank, so the code is named beforehand as
    // one that the test handles itself.
    Core::ExceptHandler::SetHandledApiCode(ApiCode::INVALID_GAME_SESSION);
    Json forged = Json::Object();
    forged.Set("sub", 1);
    // The id is that of the match just opened, so the request does not name a session the server
    // has never seen.
    forged.Set("sessionObjectId", sessionId);
    forged.Set("score", WinningScore);
    const auto reply = MakeRef<Server::Reply<>>();
    Api::Http::Rank::Complete(forged.ToString(), [reply](Ref<Core::Web::HttpHandler> handle,
                                                          Ref<Domain::Entity::RankGameSessionEntity>) {
        // Only the handle is passed on; the test needs the status of the reply and not its session
        // entity.
        reply->Plain()(handle);
    });
    EXPECT_EQ(Server::ClientTest::Await(reply)->status, ApiCode::INVALID_GAME_SESSION);
    // Nothing was counted: the standing still reads as never played.
    EXPECT_LT(ServerStanding()->grade, 0);
    // The signed result of the same match is still taken.
    const auto [result] =
        Await<HttpResult>([](Rank::ResultCallback done) { Rank::HttpComplete(WinningScore, 0, done); });
    EXPECT_EQ(result, HttpResult::OK);
}

TEST_F(RankTest, WhenTheSeasonEndsItSettlesAndItsRewardReachesTheMailbox) {
    NewRankedPlayer("시즌종료");
    ASSERT_EQ(PlayMatch(WinningScore), HttpResult::OK);
    // Kept from before the season ends, since the running record belongs to the next season
    // afterwards. The balance code and the reward's quantity below are both worked out from it.
    const int32_t grade = Rank::OnGoingData()->Grade();
    int seasonStarts = 0;
    // Held in a variable because the same callback is needed again to unregister it. It refers to
    // a local counter, so it must not stay registered after the test has returned.
    const Core::CallbackGlobalEvent onStart = [&seasonStarts](const Core::EventValues&) {
        ++seasonStarts;
    };
    Core::GlobalEventManager::Regist(Core::GlobalEvents::Category::Rank, Core::GlobalEvents::RankType::SeasonStart,
                                     onStart);

    // Past the first balance period: the same season, its second balances.
    Advance(TimeSpan::FromDays(3));
    ASSERT_TRUE(Rank::OnGoingData());
    EXPECT_EQ(Rank::OnGoingData()->ModeId(), RankSheets::FirstSeason);
    // One day in and three more make day four, past the change at day three, so the code comes
    // from the set that starts at 2000.
    EXPECT_EQ(Rank::OnGoingData()->GetBalance()->Code(), 2000 + grade);

    // Four more days make day eight, one day into the second season.
    Advance(TimeSpan::FromDays(4));
    // Frames are run until the change is complete. Both conditions matter: the new season's record
    // has to be there, and the old season has to be known as waiting to be closed.
    ASSERT_TRUE(FramesUntil([] { return Rank::OnGoingData() && Rank::HasPastSeasons(); }));
    EXPECT_EQ(Rank::OnGoingData()->ModeId(), RankSheets::SecondSeason);
    EXPECT_EQ(seasonStarts, 1);

    // Gives the record of the season that ended, while OnGoingData already holds the new one.
    const auto [result, closed] = Await<HttpResult, Ref<Rank>>(&Rank::HttpSeasonOff);
    ASSERT_EQ(result, HttpResult::OK);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->ModeId(), RankSheets::FirstSeason);
    EXPECT_EQ(closed->Grade(), grade);
    // Behind the made-up players, past the ten places that the sheet keeps: a share of the entrants.
    EXPECT_GT(closed->FinalRank(), 0);
    EXPECT_LT(closed->FinalRank(), 1);
    // Closing the season takes it off the list, so there is nothing left to close.
    EXPECT_FALSE(Rank::HasPastSeasons());

    bool gradeReward = false;
    for (const Ref<Message>& message : *ListMessages()) {
        // Gold alone would not prove the reward, so the quantity is compared too: 100 plus the
        // grade reached.
        if (message->ItemId() == SampleSheets::Gold &&
            message->Quantity() == RankSheets::GradeRewardGold + grade) {
            gradeReward = true;
        }
    }
    EXPECT_TRUE(gradeReward);
    // Closed once only.
    Core::GlobalEventManager::Unregist(Core::GlobalEvents::Category::Rank, Core::GlobalEvents::RankType::SeasonStart,
                                       onStart);
}

TEST_F(RankTest, TheLeaderboardPagesAndServesFreshPagesFromItsCache) {
    NewRankedPlayer("순위표");
    ASSERT_EQ(PlayMatch(WinningScore), HttpResult::OK);
    ASSERT_EQ(RankStatistics::DisplaySize(), RankSheets::ListSize);

    List<int64_t> seen;
    for (int page = 0; page < 3; ++page) {
        const auto [result, rows] = Await<int, Ref<List<Ref<RankStatistics>>>>(
            [page](RankStatistics::ListCallback done) { RankStatistics::GetList(page, done); });
        ASSERT_EQ(result, 0);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->Count(), RankSheets::ListSize) << "page " << page;
        for (int index = 0; index < rows->Count(); ++index) {
            const Ref<RankStatistics>& row = (*rows)[index];
            // Pages and rows count from 0 and places from 1: the first row of page 1 is 1 * 2 + 0
            // + 1 = place 3.
            EXPECT_EQ(row->Rank(), page * RankSheets::ListSize + index + 1);
            EXPECT_EQ(row->Page(), page);
            // The codes are gathered over all three pages, so a row that appears on two of them is
            // caught.
            EXPECT_FALSE(seen.Contains(row->Code()));
            seen.Add(row->Code());
        }
    }
    // A hundred and twenty-five made-up players and this one: nothing past the last page.
    constexpr int Entries = 126;
    const auto [result, rows] = Await<int, Ref<List<Ref<RankStatistics>>>>([](RankStatistics::ListCallback done) {
        // 126 entries at two a page fill pages 0 to 62, so 126 / 2 = 63 is the first page past the
        // end. It gives result 0 with a null list, so callers have to check the list as well.
        RankStatistics::GetList(Entries / RankSheets::ListSize, done);
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(rows);

    const int fetched = server.CarriedOut("Rank/getRanking");
    EXPECT_FALSE(RankStatistics::CheckNeedCall(0));
    // The rows are not needed here; what counts is that the number of requests stays the same.
    Await<int, Ref<List<Ref<RankStatistics>>>>(
        [](RankStatistics::ListCallback done) { RankStatistics::GetList(0, done); });
    EXPECT_EQ(server.CarriedOut("Rank/getRanking"), fetched);
    // Place 2 is the last one on page 0, so only that page is marked and page 1 stays fresh.
    RankStatistics::SetDirtyPageByRank(2);
    EXPECT_TRUE(RankStatistics::CheckNeedCall(0));
    EXPECT_FALSE(RankStatistics::CheckNeedCall(1));
    // Page 1 was never marked, so its age alone must make it stale after eleven minutes.
    Advance(TimeSpan::FromMinutes(11));
    EXPECT_TRUE(RankStatistics::CheckNeedCall(1));

    // The player's own place, as the server gives it, is the row's.
    ASSERT_EQ(Run(&Rank::HttpGetMyRank), HttpResult::OK);
    // The number of entrants is read after HttpGetMyRank and includes the player.
    EXPECT_EQ(Rank::CurrentEntryUserCount(), Entries);
    const double place = Rank::OnGoingData()->FinalRank();
    // The player stands behind the ten rewarded places, so the value is a share of the entrants
    // between 0 and 1 and not a position.
    EXPECT_GT(place, 0);
    EXPECT_LT(place, 1);
}

TEST_F(RankTest, TheCellTrendCountsTheDecksOfTheEntrants) {
    NewRankedPlayer("셀유행");
    ASSERT_EQ(PlayMatch(WinningScore), HttpResult::OK);
    const auto [result, rows] = Await<int, Ref<List<Ref<RankCellTrend>>>>(
        [](RankCellTrend::ListCallback done) { RankCellTrend::GetList(0, done); });
    EXPECT_EQ(result, 0);
    // The sample game has no cell sheets, so no deck holds a cell: an empty reply.
    if (rows) {
        for (const Ref<RankCellTrend>& row : *rows) {
            // A rate is a share, so it has to lie above 0 and can be at most 1.
            EXPECT_GT(row->Rate(), 0);
            EXPECT_LE(row->Rate(), 1);
        }
    }
}

TEST_F(RankTest, WithoutARunningSeasonTheCallsSaySo) {
    // The clock moves before the player signs in, so the login itself falls after both seasons.
    // NewPlayer is used because NewRankedPlayer asserts that the season calls succeed.
    clock->Advance(TimeSpan::FromDays(30));
    NewPlayer("비시즌");
    SyncTime();
    EXPECT_EQ(Run(&Rank::HttpGetCurrentRankSeason), HttpResult::NO_AVAILABLE_ONGOING_SEASON);
    EXPECT_FALSE(Rank::OnGoingData());
    // With no record loaded, starting a match gives the same result as asking for the season, and
    // again no dialog opens.
    EXPECT_EQ(Run(&Rank::HttpStart), HttpResult::NO_AVAILABLE_ONGOING_SEASON);
    EXPECT_TRUE(host->dialogs.IsEmpty());
}

}

}
