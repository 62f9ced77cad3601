/*
 * Builds the rows of a small ranked game, opens the ranked models on them and gives the tests
 * their steps: sign in, play a match, read the server's standing. The rows are made twice, once in
 * WithSampleSheets for the base fixture and once for the member that Open puts into the stores, so
 * their codes must come out the same each time. NewRankedPlayer has to run before PlayMatch, which
 * works on the season's record loaded there.
 */
#include "tests/features/ranking/rank_fixture.h"

#include "content/domain/code/config_code.h"
#include "content/images/folder.h"
#include "core/data/model.h"
#include "features/stage/model/music.h"
#include "net/api/rank_api.h"
#include "runtime/time/clock.h"
#include "tests/support/sheet_rows.h"

namespace Program::Model::Service::Content {

namespace {

using namespace Domain::Asset;
namespace ConfigCode = Domain::Code::ConfigCode;

using Testing::SheetRows::Coded;
using Testing::SheetRows::ConfigRow;
using Testing::SheetRows::OpenStore;
using Testing::SheetRows::Plain;

// One code for each grade from 0 to 26, so the position in the list is the grade: base 1000 gives
// 1000 to 1026.
List<int64_t> GradeCodes(int64_t base) {
    List<int64_t> codes;
    for (int grade = 0; grade < 27; ++grade) codes.Add(base + grade);
    return codes;
}

}

RankSheets RankSheets::Make() {
    RankSheets sheets;
    const int64_t now = Clock::UnixMs();
    // Code and grade can be worked out from each other: 1005 is grade 5 of the first set, 2005 the
    // same grade of the second. The tests tell the running balance period by this.
    for (const int64_t base : {1000, 2000}) {
        for (int grade = 0; grade < 27; ++grade) {
            const auto balance = Coded<RankModeBalanceData>(base + grade);
            balance->grade = grade;
            // Equal weights, so each of the two has a share of 50 / (50 + 50) = 0.5.
            balance->noteTypeProb1 = 50;
            balance->noteTypeProb3 = 50;
            balance->music1 = 501;
            balance->music2 = 502;
            sheets.balances.Add(balance);
        }
    }
    for (const int64_t code : {501, 502}) {
        const auto song = Coded<MusicData>(code);
        sheets.songs.Add(song);
    }
    const auto first = Coded<RankModeData>(FirstSeason);
    // The test begins one day into a season of seven. That is inside the first balance period of
    // three days, and three more days lead into the second.
    first->startAt = now - MsPerDay;
    first->endAt = now + 6 * MsPerDay;
    first->balance1 = GradeCodes(1000);
    first->balancePeriodDays1 = 3;
    first->balance2 = GradeCodes(2000);
    // Three and seven days are more than the season has; the last period ends with the season, so
    // it really runs from day three to day seven.
    first->balancePeriodDays2 = 7;
    const auto second = Coded<RankModeData>(SecondSeason);
    // No gap between the seasons: the second begins at the very time the first ends.
    second->startAt = first->endAt;
    second->endAt = second->startAt + 7 * MsPerDay;
    second->balance1 = GradeCodes(1000);
    second->balancePeriodDays1 = 7;
    sheets.seasons = {first, second};

    // Code, first place, last place, item and quantity. Both ends of a band belong to it: place 3
    // is in the second band, place 4 in the third, and place 11 in none.
    const std::tuple<int64_t, int32_t, int32_t, int64_t, int32_t> places[] = {
        {1, 1, 1, SampleSheets::Cash, FirstPlaceCash}, {2, 2, 3, SampleSheets::Cash, 50}, {3, 4, 10, SampleSheets::Gold, 300}};
    for (const auto& [code, min, max, item, quantity] : places) {
        const auto row = Coded<RankModeRewardData>(code);
        row->min = min;
        row->max = max;
        row->reward1 = item;
        row->quantity1 = quantity;
        sheets.placeRewards.Add(row);
    }
    for (int grade = 0; grade < 27; ++grade) {
        const auto row = Coded<RankModeGradeRewardData>(100 + grade);
        row->grade = grade;
        row->reward1 = SampleSheets::Gold;
        // The quantity differs by grade, so a reward in the mailbox shows which grade it was paid
        // for: grade 5 gives 105.
        row->quantity1 = GradeRewardGold + grade;
        sheets.gradeRewards.Add(row);
    }
    for (const int64_t code : {1, 2}) {
        const auto ghost = Coded<GhostUserData>(code);
        ghost->nickname = 90000000 + code;
        sheets.ghosts.Add(ghost);
    }
    return sheets;
}

SampleSheets RankSheets::WithSampleSheets() {
    SampleSheets sample = SampleSheets::Make();
    const RankSheets sheets = Make();
    // With a condition of 3 and a bonus of 2, the third win in a row is worth two points.
    sample.config.AddRange({ConfigRow(ConfigCode::RANK_MODE_STREAK_WIN_BOOST, StreakWinCondition),
                            ConfigRow(ConfigCode::RANK_MODE_STREAK_WIN_BOOST_POINT, StreakWinBonus),
                            ConfigRow(ConfigCode::RANK_LIST_SIZE, ListSize),
                            ConfigRow(ConfigCode::RANK_MODE_TOP_GRADE_INIT, TopGradeInit)});
    sample.extraSheets = {{"rankmodedata", Plain(sheets.seasons)},
                          {"rankmodebalancedata", Plain(sheets.balances)},
                          {"rankmoderewarddata", Plain(sheets.placeRewards)},
                          {"rankmodegraderewarddata", Plain(sheets.gradeRewards)},
                          {"ghostuserdata", Plain(sheets.ghosts)}};
    return sample;
}

void RankSheets::Open() const {
    OpenStore(seasons);
    OpenStore(balances);
    OpenStore(placeRewards);
    OpenStore(gradeRewards);
    OpenStore(ghosts);
    OpenStore(songs);
}

// The base class is built before the member rankSheets, so it is given a static function that
// makes its own rows. The stores are filled first, then the models are opened.
RankTest::RankTest() : ClockedPlayerTest(&RankSheets::WithSampleSheets) {
    rankSheets.Open();
    Folder::Open();
    Music::Open();
    RankModeBalance::Open();
    RankMode::Open();
    RankModeReward::Open();
    RankModeGradeReward::Open();
    Rank::Open();
    RankStatistics::Open();
    RankCellTrend::Open();
    RankSession::Open();
    GhostUser::Open();
}

void RankTest::NewRankedPlayer(const std::string& nickname) {
    NewPlayer(nickname);
    SyncTime();
    // The cache holds the session of an unfinished match, so it is loaded before HttpForceLose
    // looks for one to settle.
    Rank::Cache().Load();
    ASSERT_EQ(Run(&Rank::HttpForceLose), Rank::HttpResult::OK);
    ASSERT_EQ(Run(&Rank::HttpGetPastRankStatus), Rank::HttpResult::OK);
    ASSERT_EQ(Run(&Rank::HttpGetCurrentRankSeason), Rank::HttpResult::OK);
    ASSERT_EQ(Run(&Rank::HttpGetMyRank), Rank::HttpResult::OK);
}

Rank::HttpResult RankTest::PlayMatch(int32_t score) {
    const Rank::HttpResult started = Run(&Rank::HttpStart);
    if (started != Rank::HttpResult::OK) return started;
    const auto [result] =
        Await<Rank::HttpResult>([score](Rank::ResultCallback done) { Rank::HttpComplete(score, 0, done); });
    // The completion leaves the earned points pending on the record. UpdatePoint moves them into
    // grade and points, and without it the record would lag behind the server's standing.
    if (result == Rank::HttpResult::OK) Rank::OnGoingData()->UpdatePoint();
    return result;
}

// Asks the API directly and leaves the client's record alone, so a test can compare the two.
Ref<Domain::Entity::RankStatusEntity> RankTest::ServerStanding() {
    const auto reply = MakeRef<Server::Reply<Ref<Domain::Entity::RankStatusEntity>>>();
    Api::Http::Rank::GetRankStatus(reply->Typed());
    return Server::ClientTest::Await(reply)->value;
}

}
