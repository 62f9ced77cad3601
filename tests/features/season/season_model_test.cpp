/*
 * These tests check the rules and catalogue objects of the two season modes against the fixture's
 * sheets, with no assertion on a server reply. The first needs no player, because it calls pure
 * scoring functions. The others sign a player in first, which opens the services over the sheets,
 * and then read the services' static lookups. Where a test needs other rows, it replaces them with
 * Reopen and then calls the service's own Open, in that order, so that the service is rebuilt from
 * the new rows. The last test fills profile records by hand and follows their rank, page and score
 * from call to call.
 */
#include <gtest/gtest.h>

#include "content/domain/code/locale_code.h"
#include "core/data/model.h"
#include "core/files/client_cache_file.h"
#include "features/season/model/season_rules.h"
#include "foundation/time/time_extension.h"
#include "tests/features/season/season_fixture.h"

namespace Program::Model::Service::Content {

namespace {

using namespace Domain::Asset;
using Domain::Type::DifficultType;
using Domain::Type::RankModeType;
using Sheets = SeasonSheets;
namespace LocaleCode = Domain::Code::LocaleCode;
namespace Points = Rules::SeasonPoints;

// Replaces the rows held for this row type, keyed by their own code. It does not touch the service
// objects built from the earlier rows, so each caller follows it with that service's Open.
template <class Row>
void Reopen(const List<Ref<Row>>& rows) {
    MVC::Model<int64_t, Row>::Open([](const Ref<Row>& row) { return row->code; }, rows);
}

// Keeps the artist's own order, so a comparison with an expected list checks the order of the
// songs as well as which ones are there.
List<int64_t> MusicCodes(const Ref<RaduvArtist>& artist) {
    List<int64_t> codes;
    for (const Ref<RaduvMusic>& music : artist->Musics()) codes.Add(music->MusicCode());
    return codes;
}

TEST(SeasonPointsTest, AStreamingPlayEarnsItsDifficultysPointsAndOneForEveryStepOfScore) {
    struct Case {
        int32_t score, bonus, perScore, points;
    };
    // Only whole steps count: 25,000 over 10,000 gives 2, and with the bonus of 3 that makes 5,
    // while 9,999 gives no step and leaves the bonus of 1. A score of zero or less earns nothing,
    // not even the bonus. A step size of 0 is not divided by and leaves the bonus alone.
    for (const Case& test : {Case{25'000, 3, 10'000, 5}, Case{9'999, 1, 10'000, 1}, Case{0, 3, 10'000, 0},
                             Case{-5, 3, 10'000, 0}, Case{25'000, 2, 0, 2}}) {
        EXPECT_EQ(Points::StreamingPoints(test.score, test.bonus, test.perScore), test.points) << test.score;
    }
    // No chosen difficulty counts as the easiest, so it takes the first of the three bonuses.
    EXPECT_EQ(Points::DifficultyBonus(DifficultType::None, 1, 2, 3), 1);
    EXPECT_EQ(Points::DifficultyBonus(DifficultType::Hard, 1, 2, 3), 3);
    EXPECT_EQ(Points::BestScore(120, 100), 120);
}

TEST_F(SeasonTest, TheCatalogueOffersExposedSongsUnderTheirArtistsInOrder) {
    NewSeasonPlayer("목록");
    // The second artist's display index comes first.
    ASSERT_EQ(Raduv::SortedArtistsEnumerator().Count(), 2);
    EXPECT_EQ(Raduv::SortedArtistsEnumerator()[0]->ArtistCode(), Sheets::SecondArtist);
    const Ref<RaduvArtist> first = Raduv::GetArtist(Sheets::FirstArtist);
    EXPECT_EQ(MusicCodes(first), (List<int64_t>{Sheets::SongA, Sheets::SongB}));
    // Both indexes lie just outside the list, one before it and one after it, and give an empty
    // reference instead of a failure.
    EXPECT_FALSE(first->GetMusicWithIndex(-1));
    EXPECT_FALSE(first->GetMusicWithIndex(first->MusicCount()));
    // The hidden song is known by its code but offered under no artist.
    EXPECT_EQ(MusicCodes(Raduv::GetArtist(Sheets::SecondArtist)), List<int64_t>{Sheets::SongC});
    // The lookup by song code does not filter on exposure, so a caller that offers songs has to
    // ask Expose itself.
    ASSERT_TRUE(Raduv::GetMusicByMusicCode(Sheets::HiddenSong));
    EXPECT_FALSE(Raduv::GetMusicByMusicCode(Sheets::HiddenSong)->Expose());

    // Two rows of one song: both rows are songs, the song's code keeps the first.
    List<Ref<RaduvModeData>> rows = seasonSheets.streamingSongs;
    // The twin has its own row code, 9, but the song code of row 1. HasMusic goes by the row code
    // and so finds it, while GetMusicByMusicCode still answers with row 1.
    const auto twin = MakeRef<RaduvModeData>();
    twin->code = 9;
    twin->musicCode = Sheets::SongA;
    twin->expose = true;
    rows.Add(twin);
    Reopen(rows);
    Raduv::Open();
    EXPECT_TRUE(Raduv::HasMusic(9));
    EXPECT_EQ(Raduv::GetMusicByMusicCode(Sheets::SongA)->Code(), 1);
}

TEST_F(SeasonTest, DifficultiesNameTheirTextsAndExtraPoints) {
    NewSeasonPlayer("난이도");
    struct Case {
        DifficultType difficult;
        int64_t text;
        int32_t points;
    };
    // None shares both the text and the point of Easy, so a player who has chosen nothing is still
    // shown a valid difficulty.
    for (const Case& test : {Case{DifficultType::None, LocaleCode::RADUV_SONG_SUPPORT_EASY, 1},
                             Case{DifficultType::Easy, LocaleCode::RADUV_SONG_SUPPORT_EASY, 1},
                             Case{DifficultType::Normal, LocaleCode::RADUV_SONG_SUPPORT_NORMAL, 2},
                             Case{DifficultType::Hard, LocaleCode::RADUV_SONG_SUPPORT_HARD, 3}}) {
        EXPECT_EQ(Raduv::GetDifficultScore(test.difficult), test.points);
        EXPECT_EQ(Raduv::GetDifficultLocale(test.difficult).text.Code(), Domain::TextId{test.text});
    }
    EXPECT_EQ(Raduv::ComputeContributionScore(9'999), 0);
    // The division drops the remainder toward zero, so -25,000 gives -2 and not -3. Unlike
    // StreamingPoints, this function lets a negative score through.
    EXPECT_EQ(Raduv::ComputeContributionScore(-25'000), -2);
}

TEST_F(SeasonTest, TheDifficultyCacheBelongsToItsPlayer) {
    NewSeasonPlayer("캐시");
    Raduv::Cache().SetSelectedDifficult(DifficultType::Hard);
    Raduv::Cache().SetSelectedDifficult(DifficultType::Normal); // kept in memory and on file
    const Core::ClientCacheFile file{"smi.json", "RaduvCache"};
    Json values = Json::Object();
    values.Set("difficult", static_cast<int32_t>(DifficultType::Hard));
    // The file is saved under the id of another player. The Load that follows must leave the value
    // in memory as it was: Normal stays, neither replaced by the file's Hard nor reset.
    ASSERT_TRUE(file.Save(UserItem::MyUserId() + 1, values));
    Raduv::Cache().Load();
    EXPECT_EQ(Raduv::Cache().SelectedDifficult(), DifficultType::Normal);
    // The same values under the player's own id are accepted, which shows that the owner alone
    // decided the earlier outcome.
    ASSERT_TRUE(file.Save(UserItem::MyUserId(), values));
    Raduv::Cache().Load();
    EXPECT_EQ(Raduv::Cache().SelectedDifficult(), DifficultType::Hard);
}

TEST_F(SeasonTest, AStreamingRewardHoldsOnItsDatesAndGivesItsCompletePairs) {
    NewSeasonPlayer("보상");
    // The bounds below are set from this one reading. The first case starts and ends on the same
    // millisecond, so it holds only while the test's clock stands still.
    const int64_t now = Core::NetTime::TimeMs();
    struct Case {
        std::optional<int64_t> start, end;
        RaduvReward::RewardDateType type;
        bool today;
    };
    const Case cases[] = {
        {now, now, RaduvReward::RewardDateType::InDays, true}, // both bounds inclusive
        {now + 1, std::nullopt, RaduvReward::RewardDateType::FromDay, false},
        {std::nullopt, now - 1, RaduvReward::RewardDateType::ByDay, false},
        {std::nullopt, std::nullopt, RaduvReward::RewardDateType::Always, true},
    };
    // The type follows from which bounds are present: both, the start only, the end only, or
    // neither. A bound one millisecond on the wrong side of now is enough to exclude the reward.
    for (const Case& test : cases) {
        const auto row = MakeRef<RaduvRewardData>();
        row->startAt = test.start;
        row->endAt = test.end;
        row->rewardCode1 = SampleSheets::Gold;
        row->rewardAmount1 = 10;
        const RaduvReward reward(row);
        EXPECT_EQ(reward.DateType(), test.type);
        EXPECT_EQ(reward.IsItIncluded(Core::NetTime::Time()), test.today) << EnumName(test.type);
    }
    const auto pairs = MakeRef<RaduvRewardData>();
    pairs->rewardCode1 = SampleSheets::Gold;
    pairs->rewardAmount1 = 10;
    pairs->rewardCode2 = SampleSheets::Cash; // no amount: no second item
    pairs->rewardCode3 = SampleSheets::Cash;
    pairs->rewardAmount3 = 3;
    const RaduvReward reward(pairs);
    ASSERT_EQ(reward.ItemInfos().Count(), 2);
    // The second pair is dropped for want of an amount, so the third pair moves up to index 1 with
    // its quantity of 3.
    EXPECT_EQ(reward.ItemInfos()[1]->Quantity(), 3);
    // A row without an upper rank reads as -1, not as 0.
    EXPECT_EQ(reward.Max(), -1);
    EXPECT_FALSE(RaduvReward::GetReward(-1));
    // Today's list is ordered by the best rank.
    ASSERT_EQ(RaduvReward::TodayRewardsCount(), 2);
    EXPECT_EQ(RaduvReward::GetTodayRewardWithIndex(0)->Min(), 1);
    EXPECT_FALSE(RaduvReward::GetTodayRewardWithIndex(2));
}

TEST_F(SeasonTest, TheRunningConcertSeasonIsFoundByTheClockAcrossGaps) {
    NewSeasonPlayer("시즌");
    // The fixture's seasons: found by the search, then by walking on at the first one's end, none after the last.
    EXPECT_EQ(Radadudir::GetCurrentSeason()->Code(), Sheets::FirstConcert);
    // The first season began a day before the test, so six more days lead past its end and into
    // the second. Another seven lead past the end of that one too.
    Advance(TimeSpan::FromDays(6));
    EXPECT_EQ(Radadudir::GetCurrentSeason()->Code(), Sheets::SecondConcert);
    Advance(TimeSpan::FromDays(7));
    EXPECT_FALSE(Radadudir::GetCurrentSeason());

    // Two seasons a day apart, the first a day ahead.
    const int64_t now = Core::NetTime::TimeMs();
    List<Ref<RadadudirData>> rows;
    for (const int64_t code : {11, 12}) {
        const auto row = MakeRef<RadadudirData>();
        row->code = code;
        // Season 11 runs from day 1 to day 2 and season 12 from day 3 to day 4, counted from now,
        // which leaves a free day before each.
        row->startAt = now + (code - 11) * 2 * Sheets::MsPerDay + Sheets::MsPerDay;
        row->endAt = row->startAt + Sheets::MsPerDay;
        row->music1 = Sheets::SongA;
        row->music2 = 999; // not a song: the later ones move up
        row->music3 = Sheets::SongB;
        rows.Add(row);
    }
    Reopen(rows);
    RadadudirSeason::Open();
    struct Step {
        double days;
        int64_t season;
    };
    // The steps add up to days 0, 1.5, 2.5, 3.5 and 4.5: before both seasons, in 11, in the gap,
    // in 12, and after both. The clock only moves forward, so the order of the steps matters.
    for (const Step& step : {Step{0, -1}, Step{1.5, 11}, Step{1, -1}, Step{1, 12}, Step{1, -1}}) {
        Advance(TimeSpan::FromDays(step.days));
        const Ref<RadadudirSeason> current = RadadudirSeason::GetCurrentData();
        EXPECT_EQ(current ? current->Code() : -1, step.season);
    }
    const Ref<RadadudirSeason> season = RadadudirSeason::GetData(11);
    ASSERT_EQ(season->MusicList().Count(), 2);
    EXPECT_EQ(season->MusicList()[1]->Code(), Sheets::SongB);
}

TEST_F(SeasonTest, ConcertBalancesGoByModeAndRewardsByTheFirstBandThatHoldsTheRank) {
    NewSeasonPlayer("밸런스");
    List<Ref<RadadudirBalanceData>> balances;
    for (const auto& [code, probability] : {std::pair{int64_t{2}, 25.0}, std::pair{int64_t{0}, 50.0}}) {
        const auto row = MakeRef<RadadudirBalanceData>();
        row->code = code;
        row->noteTypeProb1 = probability;
        balances.Add(row);
    }
    // Code 0 is no mode: no mode index finds it.
    Reopen(balances);
    RadadudirBalance::Open();
    ASSERT_TRUE(Radadudir::GetBalanceData(RankModeType::Score));
    // The sheet holds percentages and the balance holds shares of one, so 25.0 reads as 0.25.
    EXPECT_EQ(Radadudir::GetBalanceData(RankModeType::Score)->FamilyProbs()[0], 0.25);
    EXPECT_EQ(Radadudir::GetBalanceData(RankModeType::Score)->GameMode(), Domain::Type::GameModeType::Radadudir);
    EXPECT_FALSE(Radadudir::GetBalanceData(RankModeType::Health));

    List<Ref<RadadudirRewardData>> rewards;
    // The bands meet without overlapping, and both ends belong to them: rank 11 falls in the third
    // band, and 101 is past the last, so it has no reward.
    for (const auto& [code, min, max] : {std::tuple{1, 1, 1}, std::tuple{2, 2, 10}, std::tuple{3, 11, 100}}) {
        const auto row = MakeRef<RadadudirRewardData>();
        row->code = code;
        row->min = min;
        row->max = max;
        row->reward1 = SampleSheets::Gold;
        row->quantity1 = 1;
        row->reward2 = SampleSheets::Cash; // no quantity: skipped
        row->reward3 = SampleSheets::Cash;
        row->quantity3 = 2;
        rewards.Add(row);
    }
    Reopen(rewards);
    RadadudirReward::Open();
    EXPECT_EQ(Radadudir::GetRewardAtRank(11)->Code(), 3);
    EXPECT_FALSE(Radadudir::GetRewardAtRank(101));
    EXPECT_EQ(Radadudir::GetRewardAtRank(1)->ItemInfos().Count(), 2);
}

TEST_F(SeasonTest, TheModeRecordsOfAProfileFollowTheRankRuleAndNeverLowerAScore) {
    NewSeasonPlayer("기록");
    UserRaduvData streaming;
    const auto row = MakeRef<Domain::Entity::RaduvUserStatistics>();
    row->point = -3;
    streaming.Set(*row, 2, 4); // the fifth row of page 2
    // Page and row both count from 0 while ranks count from 1, so page 2 and row 4 give two full
    // pages plus 5.
    EXPECT_EQ(streaming.Rank(), 2 * RaduvUserRankItem::DisplaySize() + 5);
    EXPECT_EQ(streaming.State(), UserData::StateNew);
    // The negative point of the row reads as 0.
    EXPECT_EQ(streaming.Point(), 0);
    // A smaller rank is a better one, so 3 counts as a rise, and the page is worked out again from
    // the rank.
    streaming.SetRank(3);
    EXPECT_EQ(streaming.State(), UserData::StateUp);
    EXPECT_EQ(streaming.Page(), 0);
    // This is the first rank of page 2: one less would still belong to page 1.
    streaming.SetRank(2 * RaduvUserRankItem::DisplaySize() + 1);
    EXPECT_EQ(streaming.State(), UserData::StateDown);
    EXPECT_EQ(streaming.Page(), 2);
    streaming.SetRank(0.3); // a share leaves the page
    EXPECT_EQ(streaming.State(), UserData::StateUp);
    EXPECT_EQ(streaming.Page(), 2);

    UserRadadudirData concert;
    const auto entry = MakeRef<Domain::Entity::RadadudirStatisticsEntity>();
    entry->seasonId = Sheets::FirstConcert;
    entry->score1 = 120;
    entry->score3 = 30;
    concert.Set(*entry, -1, -1);
    EXPECT_EQ(concert.Rank(), -1);
    EXPECT_EQ(concert.TotalScore(), 150);
    // The score of 120 stays, since 100 is lower. The next call names index 9, outside the four
    // scores, and is ignored, so the total is still 120 + 30 = 150.
    concert.SetScore(0, 100);
    concert.SetScore(9, 500);
    EXPECT_EQ(concert.TotalScore(), 150);
    // The second score was 0, so 40 replaces it and the total becomes 190.
    concert.SetScore(1, 40);
    EXPECT_EQ(concert.TotalScore(), 190);
    UserRadadudirData copy;
    copy.Set(concert);
    // Clear writes zeros into the score list itself, which is why the copy made before it reads
    // zeros too.
    concert.Clear();
    EXPECT_EQ(*copy.Score(), (List<int32_t>{0, 0, 0, 0})); // the copy shares the scores
    EXPECT_EQ(concert.SeasonId(), -1);
}

}

}
