#include <gtest/gtest.h>

#include "net/api/radadudir_api.h"
#include "net/api/raduv_api.h"
#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "tests/support/sheet_rows.h"
#include "tests/features/season/season_fixture.h"

namespace Program::Model::Service::Content {

namespace {

using Domain::Type::DifficultType;
using Domain::Type::RankModeType;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::RaduvType;
using Core::GlobalEvents::RadadudirType;
using Sheets = SeasonSheets;
namespace ConfigCode = Domain::Code::ConfigCode;
namespace LocaleCode = Domain::Code::LocaleCode;

// Counts calls, either as a listener of the global events or as a counter that a callback holds.
// It is a shared object, so a callback that arrives late still has something valid to write to.
struct Count : Object {
    int value = 0;
    void Add(const Core::EventValues&) { ++value; }
};

TEST_F(SeasonTest, AStreamingDayIsPlayedSettledWithItsRewardAndTheNextDayRuns) {
    NewSeasonPlayer("스트리머");
    ASSERT_EQ(Run(&Raduv::HttpInitialize), Raduv::HttpResult::OK);
    const Ref<RaduvSeason> today = Raduv::OnGoingSeason();
    ASSERT_TRUE(today);
    // The season exists from the start-up on, but has no song until the player picks one.
    EXPECT_EQ(today->MusicCode(), -1);
    EXPECT_FALSE(Raduv::HasPastSeason());
    // The made-up players played yesterday too, so there is a winning song.
    ASSERT_TRUE(Raduv::VictoryMusicAtYesterday());

    // The pick changes the season object that is already held, so `today` shows the song and the
    // artist without being fetched again.
    const auto [picked] = Await<Raduv::HttpResult>([](Raduv::ResultCallback done) {
        Raduv::HttpPick(Sheets::FirstArtist, Sheets::SongA, done);
    });
    ASSERT_EQ(picked, Raduv::HttpResult::OK);
    EXPECT_EQ(today->MusicCode(), Sheets::SongA);
    EXPECT_EQ(today->GetArtist()->Code(), Sheets::FirstArtist);

    // HttpStart takes no difficulty, so the choice has to be in the cache before the play begins.
    Raduv::Cache().SetSelectedDifficult(DifficultType::Hard);
    ASSERT_EQ(Run(&Raduv::HttpStart), Raduv::HttpResult::OK);
    const auto [completed, transaction] = Await<Raduv::HttpResult, Ref<ObtainingItem::ObtainTransaction>>(
        [](Raduv::CompleteCallback done) { Raduv::HttpComplete(25'000, done); });
    ASSERT_EQ(completed, Raduv::HttpResult::OK);
    // Hard's 3 extra points and 2 for the score.
    EXPECT_EQ(today->Point(), 5);

    // The made-up fans of the song got there first, so the player is the last fan: a share below 1, which never
    // reads as first place.
    ASSERT_EQ(std::get<0>(Await<RaduvUserRankItem::HttpResult>(&RaduvUserRankItem::HttpGetMyRank)),
              RaduvUserRankItem::HttpResult::OK);
    // With only one fan, the last place would also be the first. At least two are needed for the
    // share below 1 that is checked next.
    ASSERT_GE(RaduvUserRankItem::OnGoingEntryUserCount(), 2);
    EXPECT_GT(today->Rank(), 0);
    EXPECT_LT(today->Rank(), 1);
    const auto [listed, fans] = Await<int, Ref<RaduvUserRankItem::Items>>(
        [](RaduvUserRankItem::ListCallback done) { RaduvUserRankItem::GetList(0, done); });
    ASSERT_EQ(listed, 0);
    ASSERT_TRUE(fans);
    // The one page requested holds every fan, so the last row of the list is the last place of the
    // board.
    ASSERT_EQ(fans->Count(), RaduvUserRankItem::OnGoingEntryUserCount());
    EXPECT_TRUE(fans->Last()->IsMine());
    EXPECT_EQ(fans->Last()->Point(), 5);
    const auto [charted, songs] = Await<int, Ref<List<Ref<RaduvMusicRankItem>>>>(
        [](RaduvMusicRankItem::ListCallback done) { RaduvMusicRankItem::GetList(0, done); });
    ASSERT_TRUE(songs);
    EXPECT_EQ(songs->Count(), 3); // every offered song has made-up fans

    const auto seasonOffs = MakeRef<Count>();
    // The listener has to be in place before the clock moves, or the single event would pass
    // unseen.
    Core::GlobalEventManager::Regist(Category::Raduv, RaduvType::SeasonOff, {seasonOffs, &Count::Add});
    Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(seasonOffs->value, 1);
    // The end of the day only removes the running season. The next one appears after another
    // initialise.
    EXPECT_FALSE(Raduv::OnGoingSeason());

    ASSERT_EQ(Run(&Raduv::HttpInitialize), Raduv::HttpResult::OK);
    ASSERT_TRUE(Raduv::OnGoingSeason());
    // Streaming seasons are numbered day by day, so one day later the id is one higher. `today`
    // still holds the old season, which makes the comparison possible.
    EXPECT_EQ(Raduv::OnGoingSeason()->SeasonId(), today->SeasonId() + 1);
    EXPECT_EQ(Raduv::OnGoingSeason()->Point(), 0);
    ASSERT_TRUE(Raduv::HasPastSeason());

    // Settling takes the queued day, asks the server for its result and hands back the season with
    // its final rank and reward.
    const auto [settled, season] =
        Await<Raduv::HttpResult, Ref<RaduvSeason>>([](Raduv::SeasonOffCallback done) { Raduv::HttpSeasonOff(done); });
    ASSERT_EQ(settled, Raduv::HttpResult::OK);
    ASSERT_TRUE(season);
    EXPECT_EQ(season->SeasonId(), today->SeasonId());
    EXPECT_EQ(season->Point(), 5);
    EXPECT_GT(season->Rank(), 0);
    EXPECT_LT(season->Rank(), 1);
    ASSERT_TRUE(season->Reward());
    // The final rank is a share, so it does not earn the reward of the top place. The band that
    // starts at 2 applies, and its gold arrives by mail.
    EXPECT_EQ(season->Reward()->Min(), 2);
    EXPECT_EQ(MailedQuantities(LocaleCode::MAILBOX_RADUV_TITLE), List<int32_t>{Sheets::OtherFanGold});
    EXPECT_FALSE(Raduv::HasPastSeason());
    // A day is settled once: the server lists it no more.
    const auto past = MakeRef<Server::Reply<Ref<List<Ref<Domain::Entity::RaduvStatus>>>>>();
    // This asks the server itself, since the client's queue being empty does not show that the
    // server has closed the day.
    Api::Http::Raduv::GetPastRaduvStatus(past->Typed());
    ASSERT_TRUE(Server::ClientTest::Await(past)->value);
    EXPECT_TRUE(past->value->IsEmpty());
}

// A play's points are worked out from the sheets' settings and added to the points that the server gave: settings that
// take either sum past 32 bits stop it at the largest, with a warning, rather than wrap the season to a loss.
TEST_F(SeasonTest, StreamingPointsThatPassWhatACountHoldsStopAtTheLargest) {
    constexpr int32_t Most = std::numeric_limits<int32_t>::max();
    NewSeasonPlayer("만점행진");
    ASSERT_EQ(Run(&Raduv::HttpInitialize), Raduv::HttpResult::OK);
    const auto [picked] = Await<Raduv::HttpResult>([](Raduv::ResultCallback done) {
        Raduv::HttpPick(Sheets::FirstArtist, Sheets::SongA, done);
    });
    ASSERT_EQ(picked, Raduv::HttpResult::OK);
    Raduv::Cache().SetSelectedDifficult(DifficultType::Hard);
    // Checked before use, because the next line and the loop below read the standing through it.
    ASSERT_TRUE(RaduvUserRankItem::MyItem());
    // The player's standing gains what the season gains, from where the server's board left it.
    const int32_t standing = RaduvUserRankItem::MyItem()->Point();
    // One play of 25,000 each, in turn, under these settings of the device's sheets; the stand-in keeps its own.
    const struct {
        // The expected point is the season's running total, so the rows depend on their order. The
        // first play gives 3 + 2 = 5. The second gives Most - 8, which brings the total to Most -
        // 3. The third adds 5 and would pass the end by 2, so it stops at Most. In the fourth, the
        // bonus of Most plus 25,000 steps passes the end before anything is added to the total.
        int32_t hardBonus, pointPerScore;
        int32_t point;
        int warnings;
    } plays[] = {
        {3, 10'000, 5, 0},
        {Most - 10, 10'000, Most - 3, 0},
        {3, 10'000, Most, 2},         // the season's points and the player's standing pass the end
        {Most, 1, Most, 3},           // and the play's own points too
    };
    for (const auto& play : plays) {
        // The settings are replaced before each play, so that its points are worked out from this
        // row and not from the one before.
        Testing::SheetRows::SetConfigRows({{ConfigCode::RADUV_HARD_ADDITIONAL_SCORE, play.hardBonus},
                                           {ConfigCode::RADUV_POINT_PER_SCORE, play.pointPerScore}});
        ASSERT_EQ(Run(&Raduv::HttpStart), Raduv::HttpResult::OK);
        const auto [completed, transaction] = Await<Raduv::HttpResult, Ref<ObtainingItem::ObtainTransaction>>(
            [](Raduv::CompleteCallback done) { Raduv::HttpComplete(25'000, done); });
        ASSERT_EQ(completed, Raduv::HttpResult::OK);
        EXPECT_EQ(Raduv::OnGoingSeason()->Point(), play.point) << play.hardBonus;
        // Until the season reaches the limit, the standing is its first value plus the season's
        // points. After that both stop at the same limit and the sum no longer applies.
        EXPECT_EQ(RaduvUserRankItem::MyItem()->Point(), play.point == Most ? Most : standing + play.point)
            << play.hardBonus;
        // The expected counts are those of one play, so TakeLog must also remove the lines it
        // counts: the last play expects 3, not 5.
        EXPECT_EQ(TakeLog("OBTAINITEM:BEYOND_32_BITS:"), play.warnings) << play.hardBonus;
    }
}

TEST_F(SeasonTest, AConcertSeasonKeepsTheBestScoresIsSettledAtItsEndAndTheNextSeasonRuns) {
    NewSeasonPlayer("콘서트");
    ASSERT_EQ(Run(&Radadudir::HttpIniaizlie), Radadudir::HttpResult::OK);
    const Ref<Radadudir> record = Radadudir::OnGoingSeason();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->SeasonId(), Sheets::FirstConcert);
    EXPECT_EQ(record->MusicList().Count(), 4);
    EXPECT_EQ(record->TotalScore(), 0);
    // The made-up players hold the leaderboard before the player scores.
    const auto [listed, board] = Await<int, Ref<RadadudirStatistics::Items>>(
        [](Radadudir::ListCallback done) { Radadudir::GetList(0, done); });
    ASSERT_EQ(listed, 0);
    ASSERT_TRUE(board);
    EXPECT_FALSE(board->IsEmpty());

    // Plays the current season's song for a mode, from start to result. A failed ASSERT in here
    // leaves only this function, so the test itself would go on to the next play.
    const auto play = [this](RankModeType mode, int32_t score) {
        const int64_t song = Radadudir::OnGoingSeason()->GetMusic(mode)->Code();
        const auto [started] = Await<Radadudir::HttpResult>(
            [song](Radadudir::ResultCallback done) { Radadudir::HttpStart(song, done); });
        ASSERT_EQ(started, Radadudir::HttpResult::OK);
        const auto [completed] = Await<Radadudir::HttpResult>(
            [score](Radadudir::ResultCallback done) { Radadudir::HttpComplete(score, done); });
        ASSERT_EQ(completed, Radadudir::HttpResult::OK);
    };
    // The best score is kept for each mode apart: 700,000 stays over 500,000, and the other mode
    // adds 100,000, for a total of 800,000. Adding up the plays would give 1,300,000.
    play(RankModeType::Score, 700'000);
    play(RankModeType::Score, 500'000); // lower: the best stays
    play(RankModeType::Lucky, 100'000);
    EXPECT_EQ(record->Score()->Count(), 4);
    EXPECT_EQ((*record->Score())[static_cast<int>(RankModeType::Score)], 700'000);
    EXPECT_EQ(record->TotalScore(), 800'000);
    ASSERT_EQ(Run(&Radadudir::HttpGetMyRank), Radadudir::HttpResult::OK);
    // Kept for later, because the settled season must report the same place after its end. Unlike
    // a streaming rank, it is a position from 1 up to the number of entries.
    const double place = record->Rank();
    EXPECT_GE(place, 1);
    EXPECT_LE(place, Radadudir::OnGoingEntryUserCount());

    const auto seasonOffs = MakeRef<Count>();
    Core::GlobalEventManager::Regist(Category::Radadudir, RadadudirType::SeasonOff, {seasonOffs, &Count::Add});
    // The first season started a day before the test, so six days lead past its end and into the
    // second one.
    Advance(TimeSpan::FromDays(6));
    EXPECT_EQ(seasonOffs->value, 1);

    ASSERT_EQ(Run(&Radadudir::HttpIniaizlie), Radadudir::HttpResult::OK);
    ASSERT_TRUE(Radadudir::OnGoingSeason());
    EXPECT_EQ(Radadudir::OnGoingSeason()->SeasonId(), Sheets::SecondConcert);
    EXPECT_EQ(Radadudir::OnGoingSeason()->TotalScore(), 0);
    ASSERT_TRUE(Radadudir::HasPastSeason());

    // HttpSeasonOff sends the queued season for settlement. Its result is a separate PastSeason
    // record, since the running season is already the next one.
    const auto [settled, past] = Await<Radadudir::HttpResult, Ref<Radadudir::PastSeason>>(&Radadudir::HttpSeasonOff);
    ASSERT_EQ(settled, Radadudir::HttpResult::OK);
    ASSERT_TRUE(past);
    EXPECT_EQ(past->SeasonId, Sheets::FirstConcert);
    EXPECT_EQ(past->TotalScore, 800'000);
    EXPECT_EQ(past->FinalRank, place);
    // The rank is a position here, so the cast to a whole number loses nothing before the band is
    // looked up.
    ASSERT_TRUE(Radadudir::GetRewardAtRank(static_cast<int32_t>(past->FinalRank)));
    EXPECT_EQ(MailedQuantities(LocaleCode::RADADUDIR_POP_REWARD_TITLE), List<int32_t>{Sheets::ConcertCash});

    // Settled once: the queue is empty, and the server refuses the same season again.
    const auto [again, none] = Await<Radadudir::HttpResult, Ref<Radadudir::PastSeason>>(&Radadudir::HttpSeasonOff);
    EXPECT_EQ(again, Radadudir::HttpResult::EXCEPT);
    EXPECT_FALSE(none);
    // The refusal is expected, so its code is declared as handled before the call is sent.
    Core::ExceptHandler::SetHandledApiCode(ApiCode::ALREADY_SEASON_OFF);
    const auto twice = MakeRef<Server::Reply<Ref<Domain::Entity::RadadudirStatisticsEntity>>>();
    // Called on the Api class because the client's queue is empty and HttpSeasonOff would no
    // longer reach the server.
    Api::Http::Radadudir::SeasonOff(Sheets::FirstConcert, twice->Typed());
    EXPECT_EQ(Server::ClientTest::Await(twice)->status, ApiCode::ALREADY_SEASON_OFF);
}

TEST_F(SeasonTest, TheStandInRefusesPicksAndPlaysOutsideTheSeason) {
    NewSeasonPlayer("거절");
    struct Case {
        const char* what;
        std::function<void(HttpClient::Callback)> call;
        int32_t status;
    };
    // Each case differs from a valid call in one point: the hidden song does belong to the second
    // artist, and the first artist's song is offered, but not under the second. The third case
    // relies on both picks before it being refused, since an accepted one would give the play its
    // song. Replies that carry an entity pass on only their handler, because the status is all
    // that is compared.
    const Case cases[] = {
        {"a song that is not offered", [](HttpClient::Callback done) { Api::Http::Raduv::Pick(Sheets::SecondArtist, Sheets::HiddenSong, done); },
         ApiCode::NOT_TARGET_MUSIC},
        {"an artist who does not sing the song", [](HttpClient::Callback done) { Api::Http::Raduv::Pick(Sheets::SecondArtist, Sheets::SongA, done); },
         ApiCode::NOT_MATCH_MUSIC},
        {"a streaming play without a pick", [](HttpClient::Callback done) { Api::Http::Raduv::Start(DifficultType::Easy, [done](Ref<Core::Web::HttpHandler> handle, Ref<Domain::Entity::RaduvGameSession>) { done(handle); }); },
         ApiCode::NOT_TARGET_MUSIC},
        {"a result that is not signed", [](HttpClient::Callback done) { Api::Http::Raduv::Complete("{}", [done](Ref<Core::Web::HttpHandler> handle, Ref<Domain::Entity::RaduvGameSession>) { done(handle); }); },
         ApiCode::INVALID_GAME_SESSION},
        {"a concert song of another season", [](HttpClient::Callback done) { Api::Http::Radadudir::Start(Sheets::SongA + 1000, [done](Ref<Core::Web::HttpHandler> handle, Ref<Domain::Entity::RadadudirGameSessionEntity>) { done(handle); }); },
         ApiCode::NOT_CURRENT_SEASON_MUSIC},
        {"a concert season that has not ended", [](HttpClient::Callback done) { Api::Http::Radadudir::SeasonOff(Sheets::FirstConcert, [done](Ref<Core::Web::HttpHandler> handle, Ref<Domain::Entity::RadadudirStatisticsEntity>) { done(handle); }); },
         ApiCode::NOT_EXISTS_SEASON_STATISTICS},
    };
    for (const Case& test : cases) {
        // Clears the code declared for the case before, so that only the one expected now counts
        // as handled.
        Core::ExceptHandler::ClearHandledApiCodes();
        Core::ExceptHandler::SetHandledApiCode(test.status);
        const auto reply = MakeRef<Server::Reply<>>();
        test.call(reply->Plain());
        EXPECT_EQ(Server::ClientTest::Await(reply)->status, test.status) << test.what;
    }
}


TEST_F(SeasonTest, ADayWithAPickButNoPointsIsSettledAtTheNextStartUpAndNotQueued) {
    NewSeasonPlayer("구경꾼");
    ASSERT_EQ(Run(&Raduv::HttpInitialize), Raduv::HttpResult::OK);
    const auto [picked] = Await<Raduv::HttpResult>([](Raduv::ResultCallback done) {
        Raduv::HttpPick(Sheets::SecondArtist, Sheets::SongC, done);
    });
    ASSERT_EQ(picked, Raduv::HttpResult::OK);
    Advance(TimeSpan::FromDays(1));
    ASSERT_EQ(Run(&Raduv::HttpInitialize), Raduv::HttpResult::OK);
    // The day had a pick but no points, so the start-up settles it on its own and leaves nothing
    // for HttpSeasonOff.
    EXPECT_FALSE(Raduv::HasPastSeason());
    const auto past = MakeRef<Server::Reply<Ref<List<Ref<Domain::Entity::RaduvStatus>>>>>();
    Api::Http::Raduv::GetPastRaduvStatus(past->Typed());
    ASSERT_TRUE(Server::ClientTest::Await(past)->value);
    // The server's empty list shows that the day was really closed, and not just left out of the
    // client's queue.
    EXPECT_TRUE(past->value->IsEmpty());
    EXPECT_TRUE(MailedQuantities(LocaleCode::MAILBOX_RADUV_TITLE).IsEmpty());
}

/// Whether the callback that `start` was given came within the call, which no server reply does.
template <class... T>
bool AnswersAtOnce(const std::type_identity_t<std::function<void(Delegate<void(T...)>)>>& start) {
    const auto answered = MakeRef<Count>();
    start([answered](T...) { ++answered->value; });
    // Compares with exactly 1, so a callback that is called twice fails as well as one that is not
    // called in time.
    return answered->value == 1;
}

TEST_F(SeasonTest, CallsWithNothingToSendAnswerAtOnceAndASecondStartUpReplacesTheFirst) {
    NewSeasonPlayer("즉답");
    // Nothing has been initialised or played yet: there is no season to settle and no concert play
    // to complete.
    EXPECT_TRUE((AnswersAtOnce<Raduv::HttpResult, Ref<RaduvSeason>>(&Raduv::HttpSeasonOff)));
    EXPECT_TRUE((AnswersAtOnce<Radadudir::HttpResult, Ref<Radadudir::PastSeason>>(&Radadudir::HttpSeasonOff)));
    EXPECT_TRUE((AnswersAtOnce<Radadudir::HttpResult>([](Radadudir::ResultCallback done) { Radadudir::HttpComplete(0, done); })));

    const auto first = MakeRef<Count>(), second = MakeRef<Count>();
    Raduv::HttpInitialize([first](Raduv::HttpResult) { ++first->value; });
    // Adds 1 only for OK, so a failed start-up leaves the count at 0 and the wait below runs out.
    Raduv::HttpInitialize([second](Raduv::HttpResult result) { second->value += result == Raduv::HttpResult::OK; });
    ASSERT_TRUE(FramesUntil([&] { return second->value == 1; }));
    // The first callback is dropped, not answered late or with an error. A caller that starts up
    // again must not wait for the earlier call.
    EXPECT_EQ(first->value, 0);
    // Loaded, without a pick: the start-up and both rank refreshes answer without the server.
    EXPECT_TRUE((AnswersAtOnce<Raduv::HttpResult>(&Raduv::HttpInitialize)));
    EXPECT_TRUE((AnswersAtOnce<RaduvMusicRankItem::HttpResult>(&RaduvMusicRankItem::HttpGetMyMusicRank)));
    EXPECT_TRUE((AnswersAtOnce<RaduvUserRankItem::HttpResult>(&RaduvUserRankItem::HttpGetMyRank)));
    // None of these immediate answers may show the player a dialog.
    EXPECT_TRUE(host->dialogs.IsEmpty());
}
}

}
