/*
 * Runs the streaming season's logic for a test player on the fixture's rows: which page opens
 * after a play, the points a play earns, the player's own fan row, and the start data of a play. A
 * test first makes its player and then initializes the season, and asks for the ongoing season
 * after that. Picks go out with a callback, which Await turns into a result to check. The season
 * object is shared state: the page choice and the fan helper read what a pick or a setter has left
 * in it.
 */
#include <gtest/gtest.h>

#include "content/domain/asset/gimmick_data.h"
#include "features/season/screens/briefing/raduv_briefing.h"
#include "features/season/screens/helpers/raduv_rank_helpers.h"
#include "features/season/screens/page/raduv.h"
#include "features/season/screens/result/raduv_result.h"
#include "features/stage/model/play_rules.h"
#include "play/session/game_start_data.h"
#include "tests/features/season/season_fixture.h"
#include "tests/support/sheet_rows.h"

namespace Program::Model::Service::Content {
namespace {

using Domain::Type::DifficultType;
using Presents::RaduvPage::LoadStep;
using Presents::RaduvPage::State;
using Sheets = SeasonSheets;
using Style = View::Content::Raduv::UserRank::RankValueStyle;

/// The fan helper's own row, as the popup would ask for it.
class OwnRowProbe : public Presents::Helper::RaduvUserRankHelper {
public:
    using RaduvUserRankHelper::InitMyViewData;
};

TEST_F(SeasonTest, AfterAPlayTheBriefingOpensOnlyWhileTheSeasonHasItsPick) {
    NewSeasonPlayer("브리핑");
    ASSERT_EQ(Run(&Raduv::HttpInitialize), Raduv::HttpResult::OK);
    const Ref<RaduvSeason> today = Raduv::OnGoingSeason();
    ASSERT_TRUE(today);
    // No pick yet, as after a withdrawn one or a new day: the song selection, whatever was asked.
    EXPECT_EQ(LoadStep::NextPage(true, today), State::Selecting);
    // A missing season is valid input and leads to the selection, even when the briefing is asked
    // for.
    EXPECT_EQ(LoadStep::NextPage(true, nullptr), State::Selecting);
    const auto [picked] = Await<Raduv::HttpResult>([](Raduv::ResultCallback done) {
        Raduv::HttpPick(Sheets::FirstArtist, Sheets::SongA, done);
    });
    ASSERT_EQ(picked, Raduv::HttpResult::OK);
    // today was taken before the pick, so the pick has to reach that same object for the briefing
    // to open. With false the selection comes even though a pick exists.
    EXPECT_EQ(LoadStep::NextPage(true, today), State::Briefing);
    EXPECT_EQ(LoadStep::NextPage(false, today), State::Selecting);
}

TEST_F(SeasonTest, APlayEarnsItsDifficultyAndScorePointsAndTheOwnFanRowShowsItsPlace) {
    NewSeasonPlayer("응원단");
    ASSERT_EQ(Run(&Raduv::HttpInitialize), Raduv::HttpResult::OK);
    // The list holds the difficulty's points, the score's points and their sum: Normal gives 2 and
    // 25'000 gives 2, together 4. A score of 9'999 earns nothing, so Hard's 3 stands alone, and a
    // false first argument leaves the list empty whatever the score.
    EXPECT_EQ(Presents::RaduvResult::PointValues(true, DifficultType::Normal, 25'000), (List<uint32_t>{2, 2, 4}));
    EXPECT_EQ(Presents::RaduvResult::PointValues(true, DifficultType::Hard, 9'999), (List<uint32_t>{3, 0, 3}));
    EXPECT_TRUE(Presents::RaduvResult::PointValues(false, DifficultType::Hard, 90'000).IsEmpty());

    const auto [picked] = Await<Raduv::HttpResult>([](Raduv::ResultCallback done) {
        Raduv::HttpPick(Sheets::FirstArtist, Sheets::SongA, done);
    });
    ASSERT_EQ(picked, Raduv::HttpResult::OK);
    const Ref<RaduvSeason> today = Raduv::OnGoingSeason();
    struct Case {
        double rank;
        int32_t point;
        Style style;
        double shown;
    };
    // A share beyond the top list shows as a whole percentage; no place or no points as nothing.
    const Case cases[] = {{0.042, 300, Style::Percent, 4}, {7, 300, Style::Number, 7}, {-1, 300, Style::None, 0},
                          {0.5, 0, Style::None, 0}};
    for (const Case& each : cases) {
        today->SetRank(each.rank);
        // AddPoint takes a difference, so this sets the points outright whatever the case before
        // left: going from 300 to 0 adds -300.
        today->AddPoint(each.point - today->Point());
        // The helper is handed no values; it finds the rank and points in the ongoing season
        // changed above. A new one for each case keeps no row from the case before.
        const auto helper = MakeRef<OwnRowProbe>();
        helper->InitMyViewData();
        ASSERT_TRUE(helper->MyData()) << each.rank;
        EXPECT_EQ(helper->MyData()->RankStyle, each.style) << each.rank;
        // The rank of a row styled None is not compared, so the zeros given for those cases claim
        // nothing.
        if (each.style != Style::None) EXPECT_EQ(helper->MyData()->Rank(), each.shown) << each.rank;
        EXPECT_TRUE(helper->MyData()->IsMine());
        EXPECT_EQ(helper->MyData()->Point, each.point);
    }
}

// A balance row names its gimmick group by code: the play takes that group's gimmicks, none for 0, and a code that names
// no group stops the start.
TEST_F(SeasonTest, AStreamingPlayTakesTheGimmicksItsBalanceRowNames) {
    using Testing::SheetRows::Coded;
    using Testing::SheetRows::OpenStore;
    NewSeasonPlayer("깜짝상자");
    ASSERT_EQ(Run(&Raduv::HttpInitialize), Raduv::HttpResult::OK);
    // Gimmick 7 is named in the group's second later slot, so it must come out at later[1] while
    // the first slots stay empty. The rows are in their stores before Gimmick and GimmickGroup
    // open.
    OpenStore<Domain::Asset::GimmickData>({Coded<Domain::Asset::GimmickData>(7, [](Domain::Asset::GimmickData& row) {
        row.type = Domain::Type::GimmickType::Boom;
        row.prob = 0.25;
    })});
    OpenStore<Domain::Asset::GimmickGroupData>(
        {Coded<Domain::Asset::GimmickGroupData>(40, [](Domain::Asset::GimmickGroupData& row) { row.laterGimmick2 = 7; })});
    Gimmick::Open();
    GimmickGroup::Open();
    // Writes the code into every balance row, so the outcome does not hang on the difficulty
    // chosen. The fixture put these same row objects in the store, so the next start sees the
    // change without a reopening.
    const auto startWith = [this](int32_t useGimmick) {
        for (const auto& row : seasonSheets.streamingBalances) row->useGimmick = useGimmick;
        return Presents::RaduvPage::Briefing::CreateGameInfoData();
    };

    const Ref<InGame::PlayGameInfo> plain = startWith(0);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->gimmickGroup);
    const Ref<InGame::PlayGameInfo> boom = startWith(40);
    ASSERT_TRUE(boom && boom->gimmickGroup);
    EXPECT_EQ(boom->gimmickGroup->code, 40);
    EXPECT_FALSE(boom->gimmickGroup->early[0] || boom->gimmickGroup->later[0]);
    ASSERT_TRUE(boom->gimmickGroup->later[1]);
    EXPECT_EQ(boom->gimmickGroup->later[1]->type, Domain::Type::GimmickType::Boom);
    EXPECT_DOUBLE_EQ(boom->gimmickGroup->later[1]->prob, 0.25);
    // The start data itself is missing here, whereas for 0 it exists and just its group is empty.
    EXPECT_FALSE(startWith(41));

    // The fixture does not open these two services, so the test that opened them also closes them,
    // the group first.
    GimmickGroup::Close();
    Gimmick::Close();
}

}
}
